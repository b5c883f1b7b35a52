/*
 * Loads curriculum collections, turns their documents into run-time objects and keeps those
 * objects in one process-wide state. A load points the shared document reader at a fresh store,
 * parses each requested collection into it, and then builds the objects from that store in one go.
 * The text comes from a folder, an installed source or the asset store, and the state remembers
 * which, so that a change of teaching culture can read the same source again. That change updates
 * words and simple structures in place, and then tells the listeners. PointReader has to run
 * before a collection is parsed, since parsing fills whichever store the reader points at.
 */
#include "teacher/curriculum/CollectionManager.h"

#include "curriculum/CurriculumDocumentLoader.h"
#include "curriculum/CurriculumLocale.h"
#include "curriculum/objects/CurriculumObjects.h"
#include "curriculum/objects/StructureObjects.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"
#include "teacher/curriculum/CurriculumCourse.h"

#include <typeindex>

namespace Client::Teacher {

using Assets::Curriculum;
using Data::CurriculumDocumentLoader;
namespace Docs = Data::Documents;
namespace Obj = Data::Objects;

namespace {
// Gives the dynamic type of the object. Comparisons with it are exact, so an object of a derived
// class does not match its base.
const std::type_info& TypeOf(const Engine::Object& object) { return typeid(object); }

struct State {
    // Emptied in place and never replaced, so a reference obtained from CurriculumObjects() stays
    // valid across loads.
    Engine::Ref<Data::DocumentLinkCollection> objects =
        Engine::New<Data::DocumentLinkCollection>("curriculum objects");
    bool initialized = false;
    Engine::Event<> contentLoaded;
    Engine::Subscription cultureSubscription;
    // While this is empty, PackagedText reads from the asset store.
    CollectionManager::CollectionSource packaged;
    /// The folder the curriculum was last loaded from; none for the packaged files.
    std::optional<std::filesystem::path> dataPath;
};

// The state is created on first use, and the second static makes sure that its reset is registered
// just once.
State& GetState() {
    static State state;
    static const bool registered = [] {
        Engine::StaticReset::Register("CollectionManager", [] {
            State& s = GetState();
            s.objects->Clear();
            s.initialized = false;
            s.contentLoaded.Clear();
            // The handler lives in the culture set, not in this state, so it has to be removed
            // there before the subscription is forgotten.
            Data::CurriculumLocale::TeachingCultureSet().Remove(s.cultureSubscription);
            s.cultureSubscription = {};
            s.packaged = nullptr;
            s.dataPath.reset();
        });
        return true;
    }();
    (void)registered;
    return state;
}

std::string ReadFile(const std::filesystem::path& path) {
    auto content = Engine::ReadFileBytes(path);
    if (!content)
        throw Engine::Error("The file " + path.string() + " cannot be opened");
    return std::move(*content);
}

// An installed source takes precedence over the asset store. On the asset store path the text is
// copied into a string first, because the asset is released before the function returns.
std::string PackagedText(Curriculum key) {
    if (GetState().packaged)
        return GetState().packaged(key);
    auto asset = Engine::AssetStore::Load<Engine::TextAsset>(CollectionManager::AssetAddress(key));
    std::string text = asset->Text();
    Engine::AssetStore::Release(CollectionManager::AssetAddress(key));
    return text;
}

/// The text of a collection from wherever the curriculum was loaded from.
std::string SourceText(Curriculum key) {
    if (GetState().dataPath)
        return ReadFile(*GetState().dataPath / CollectionManager::FileName(key));
    return PackagedText(key);
}

// The reader is shared by all loads. Whoever calls this last decides where the following
// CreateCollection calls put their documents.
void PointReader(const Engine::Ref<Data::DocumentLinkCollection>& documents, bool autoRegister) {
    CurriculumDocumentLoader::Initialize(documents, GetState().objects, autoRegister);
}

// Removes the earlier handler before adding a new one. Without that, a second load would leave two
// handlers, and each culture change would reload everything twice.
void Subscribe() {
    State& state = GetState();
    Data::CurriculumLocale::TeachingCultureSet().Remove(state.cultureSubscription);
    state.cultureSubscription = Data::CurriculumLocale::TeachingCultureSet().Add(
        [](Data::TeachingCulture culture) { CollectionManager::ChangeTeachingCulture(culture); });
}

// Last step of both routine-based loads. Without a list of additional ids the second pass is
// skipped, and an id that matches no document is ignored.
void Finish(const Data::DocumentLinkCollection& documents,
            const std::optional<std::vector<std::string>>& additional) {
    CollectionManager::InitializeCurriculumObjects(documents);
    if (additional) {
        CollectionManager::Documents chosen;
        documents.ForEach([&](const Engine::Ref<Data::ICurriculumDocument>& document) {
            for (const auto& id : *additional)
                if (document->GetID() == Data::DocumentID(id)) {
                    // The break keeps a document from being chosen twice when its id is listed
                    // twice.
                    chosen.push_back(document);
                    break;
                }
        });
        CollectionManager::InitializeAdditionalObjects(chosen);
    }
    // Set after both passes, so an error thrown while building objects does not mark the
    // curriculum as initialised.
    GetState().initialized = true;
}

// The parameters are taken by value because the coroutine outlives the call that creates it, and
// references could dangle after the first yield.
Tech::Flow::Routine LoadFromDataPath(std::filesystem::path dataPath, Collection collections,
                                     std::optional<std::vector<std::string>> additionalContent) {
    auto documents = Engine::New<Data::DocumentLinkCollection>("documents");
    for (const auto& [member, key] : CollectionManager::Expand(collections)) {
        std::filesystem::path path = dataPath / CollectionManager::FileName(key);
        try {
            // A culture reload between two files points the reader at its own store: each
            // file is read into this load's store again.
            std::string text = ReadFile(path);
            PointReader(documents, true);
            CurriculumDocumentLoader::CreateCollection(text);
        } catch (const std::exception& error) {
            Engine::Diagnostics::Report(Engine::Severity::Error, "CollectionManager",
                                        "couldn't load Live Curriculum file: " + path.string() + " (" +
                                            error.what() + ")");
            // Ends the load before Finish: documents already parsed are dropped with the local
            // store, no objects are built, and dataPath keeps its earlier value.
            co_return;
        }
        // Yields after the last file as well, so the objects are built on a later resume than the
        // one that read that file.
        co_yield nullptr;
    }
    // Recorded once every file has been read. From here on, culture reloads take their text from
    // this folder.
    GetState().dataPath = dataPath;
    Finish(*documents, additionalContent);
}

Engine::Ref<Tech::Flow::Transient> Start(std::function<Tech::Flow::Routine()> routine, std::string name) {
    return Engine::New<Tech::Flow::Coroutine>(std::move(routine), std::move(name), true);
}

// Starts one LoadAsync for each requested collection, all filling the same document store, and
// builds the objects once the barrier lets it go on.
Tech::Flow::Routine LoadPackaged(Collection collections,
                                 std::optional<std::vector<std::string>> additionalContent) {
    auto documents = Engine::New<Data::DocumentLinkCollection>("documents");
    // Every collection starts at once; a load that has ended already joins nothing.
    auto loads = Engine::New<Tech::Flow::Barrier>();
    try {
        for (const auto& [member, key] : CollectionManager::Expand(collections))
            loads->Add(Start(
                [key, documents] {
                    // Runs as each load starts, so the reader points at this load's store even if
                    // something else has moved it since the previous one.
                    PointReader(documents, true);
                    return CollectionManager::LoadAsync(key);
                },
                "CollectionManager.LoadAsync"));
    } catch (...) {
        loads->Delete(); // a collection that cannot be read ends the load with its error
        throw;
    }
    // If every load ended while it was being started, the barrier has nothing to wait for. It is
    // then deleted, and the routine carries on in the same call.
    if (loads->Any())
        co_yield loads;
    else
        loads->Delete();
    // Makes later culture reloads read the packaged text, even if an earlier load came from a
    // folder.
    GetState().dataPath.reset();
    Finish(*documents, additionalContent);
}
} // namespace

Data::DocumentLinkCollection& CollectionManager::CurriculumObjects() { return *GetState().objects; }
bool CollectionManager::IsInitialized() { return GetState().initialized; }
Engine::Event<>& CollectionManager::OnTeachingCultureContentLoaded() { return GetState().contentLoaded; }
// Passing an empty function brings back reading from the asset store.
void CollectionManager::SetPackagedSource(CollectionSource source) {
    GetState().packaged = std::move(source);
}

// The rows ascend by flag value, and Expand keeps their order, so this table also sets the order
// in which collections are loaded. CurriculumImageAssets, CurriculumAudioAssets and Speech have no
// row and therefore load no file here.
const std::vector<std::pair<Collection, Curriculum>>& CollectionManager::CurriculaJsonMap() {
    static const std::vector<std::pair<Collection, Curriculum>> map = {
        {Collection::Lessons, Curriculum::LessonCollection},
        {Collection::DataSources, Curriculum::DataSources},
        {Collection::Activities, Curriculum::ActivityCollection},
        {Collection::Levels, Curriculum::LevelCollection},
        {Collection::Courses, Curriculum::CourseCollection},
        {Collection::Sentences, Curriculum::SentenceCollection},
        {Collection::Icons, Curriculum::IconCollection},
        {Collection::Library, Curriculum::LibraryCollection},
        {Collection::LibraryCategories, Curriculum::LibraryCategoryCollection},
        {Collection::LibraryResourceEntries, Curriculum::LibraryResourceEntryCollection},
        {Collection::Graphemes, Curriculum::GraphemeCollection},
        {Collection::Phonemes, Curriculum::PhonemeCollection},
        {Collection::Words, Curriculum::WordCollection},
        {Collection::ClozeStructures, Curriculum::ClozeStructureCollection},
        {Collection::Progression, Curriculum::ProgressionCollection},
        {Collection::Phonics, Curriculum::PhonicCollection},
        {Collection::Exclusions, Curriculum::ExclusionListCollection},
        {Collection::SimpleStructures, Curriculum::SimpleStructureCollection},
    };
    return map;
}

// A row is taken when all its bits are in the request. For 5, the tests against 1 and 4 succeed
// and the one against 2 fails, which gives Lessons and Activities. Zero gives an empty list, and
// All gives every row.
std::vector<std::pair<Collection, Curriculum>> CollectionManager::Expand(Collection collections) {
    std::vector<std::pair<Collection, Curriculum>> result;
    auto value = static_cast<int32_t>(collections);
    for (const auto& entry : CurriculaJsonMap()) {
        auto bits = static_cast<int32_t>(entry.first);
        if ((value & bits) == bits)
            result.push_back(entry);
    }
    return result;
}

// WordCollection becomes "wordcollection.json". Folder files and packaged assets share this name.
std::string CollectionManager::FileName(Curriculum key) {
    std::string name = Engine::EnumName(key);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + ".json";
}

std::string CollectionManager::AssetAddress(Curriculum key) { return "Curriculum/" + FileName(key); }

Engine::Ref<Tech::Flow::Transient>
CollectionManager::Initialize(Collection collections,
                              std::optional<std::vector<std::string>> additionalContent) {
    // Happens in the call itself, before the routine starts, so the previous objects are gone even
    // if the load then fails.
    GetState().objects->Clear();
    Subscribe();
    // Captures copies, since the routine may still be running after this call has returned.
    return Start([collections, additionalContent] { return LoadPackaged(collections, additionalContent); },
                 "CollectionManager.Initialize");
}

Engine::Ref<Tech::Flow::Transient>
CollectionManager::InitializeFromDataPath(std::filesystem::path dataPath, Collection collections,
                                          std::optional<std::vector<std::string>> additionalContent) {
    GetState().objects->Clear();
    Subscribe();
    return Start([dataPath, collections,
                  additionalContent]() { return LoadFromDataPath(dataPath, collections, additionalContent); },
                 "CollectionManager.InitializeFromDataPath");
}

// Supplies the packaged text as the loader for the other overload. A member without a row in the
// map yields an empty text, which that overload skips.
void CollectionManager::InitializeNonAsync(Collection collections) {
    InitializeNonAsync(collections, [](Collection member) -> std::string {
        for (const auto& [m, key] : CurriculaJsonMap())
            if (m == member)
                return LoadJsonCollectionNonAsync(key);
        return {};
    });
}

// Runs to its end inside the call. Unlike Initialize, it neither empties the objects first nor
// subscribes to culture changes.
void CollectionManager::InitializeNonAsync(Collection collections,
                                           const std::function<std::string(Collection)>& synchronousLoad) {
    auto documents = Engine::New<Data::DocumentLinkCollection>("documents");
    // Pointing the reader once is enough here because the loop never yields between collections,
    // unlike LoadFromDataPath.
    PointReader(documents, true);
    for (const auto& [member, key] : Expand(collections)) {
        std::string text = synchronousLoad(member);
        if (text.empty())
            continue;
        try {
            CurriculumDocumentLoader::CreateCollection(text);
        } catch (...) {
            Engine::Diagnostics::Report(Engine::Severity::Error, "CollectionManager",
                                        Engine::Format("Failed to load {0}", Engine::EnumName(member)));
            // Rethrown before any object is built, so one unreadable collection stops the whole
            // load and not just its own part.
            throw;
        }
    }
    InitializeCurriculumObjects(*documents);
    GetState().initialized = true;
}

// Yields only while the future still exists. One that is already deleted lets the routine end
// without waiting.
Tech::Flow::Routine CollectionManager::LoadAsync(Curriculum textAssetKey) {
    auto documents = LoadAsyncAndRetrieve(textAssetKey);
    if (!documents->IsDeleted())
        co_yield documents;
}

Engine::Ref<Tech::Flow::Future<CollectionManager::Documents>>
CollectionManager::LoadAsyncAndRetrieve(Curriculum textAssetKey) {
    // Reading and parsing come before the future is created, so an error reaches the caller
    // directly and leaves no future without a value. The documents also land in the store that the
    // caller chose through PointReader.
    Documents parsed = CurriculumDocumentLoader::CreateCollection(PackagedText(textAssetKey));
    auto documents = Engine::New<Tech::Flow::Future<Documents>>("CollectionManager.LoadAsyncAndRetrieve");
    documents->SetValue(std::move(parsed));
    return documents;
}

std::string CollectionManager::LoadJsonCollectionNonAsync(Curriculum curriculumFileType) {
    return PackagedText(curriculumFileType);
}

// The keys are of mixed kinds: words are looked up by their document type, simple structures by
// their object type. GetCurriculumObjectInitializer uses the same two keys, and
// ChangeTeachingCulture passes one key to both, so they must change together.
Curriculum CollectionManager::GetCollectionAssetKey(const std::type_info& type) {
    if (type == typeid(Docs::CurriculumWordDocument))
        return Curriculum::WordCollection;
    if (type == typeid(Obj::CurriculumSimpleStructure))
        return Curriculum::SimpleStructureCollection;
    throw Engine::InvalidArgumentError("Can't process " + Engine::FullTypeName(type) +
                                       " as it does not have a mapped collection in GetCollectionAssetKey");
}

// Returns references to function-local statics, which stay valid after the call. The casts inside
// are unchecked, so the caller must pass an object and a document of the matching types. The
// culture is read when the initializer runs, not when it is fetched.
const CollectionManager::Initializer&
CollectionManager::GetCurriculumObjectInitializer(const std::type_info& documentType) {
    static const Initializer word = [](Engine::Object& object, const Data::ICurriculumDocument& document) {
        static_cast<Obj::CurriculumWord&>(object).Initialize(
            static_cast<const Docs::CurriculumWordDocument&>(document),
            Data::CurriculumLocale::CurrentTeachingCulture());
    };
    static const Initializer structure = [](Engine::Object& object,
                                            const Data::ICurriculumDocument& document) {
        static_cast<Obj::CurriculumSimpleStructure&>(object).Initialize(
            static_cast<const Docs::SimpleStructureDocument&>(document),
            Data::CurriculumLocale::CurrentTeachingCulture());
    };
    if (documentType == typeid(Docs::CurriculumWordDocument))
        return word;
    if (documentType == typeid(Obj::CurriculumSimpleStructure))
        return structure;
    throw Engine::InvalidArgumentError("An initializer hasn't been set up for the type " +
                                       Engine::FullTypeName(documentType));
}

// The argument is not used, because the initializers ask CurriculumLocale for the current culture.
// Objects are first sorted into two groups, then each group's collection is parsed again and its
// objects are matched to the new documents by ID.
void CollectionManager::ChangeTeachingCulture(Data::TeachingCulture) {
    struct Group {
        // keyType selects the asset and the initializer, while documentType is what a reloaded
        // document must be. They are the same for words but differ for simple structures.
        const std::type_info* keyType;
        const std::type_info* documentType;
        std::vector<Engine::Ref<Obj::CurriculumObject>> objects;
    };
    std::vector<Group> groups = {
        {&typeid(Docs::CurriculumWordDocument), &typeid(Docs::CurriculumWordDocument), {}},
        {&typeid(Obj::CurriculumSimpleStructure), &typeid(Docs::SimpleStructureDocument), {}}};
    GetState().objects->ForEach([&](const Engine::Ref<Data::ICurriculumDocument>& entry) {
        const std::type_info& type = TypeOf(*entry);
        auto object = Engine::Cast<Obj::CurriculumObject>(entry);
        if (type == typeid(Obj::CurriculumWord))
            groups[0].objects.push_back(object);
        else if (type == typeid(Obj::CurriculumSimpleStructure))
            groups[1].objects.push_back(object);
    });
    // The reloaded documents go to a store of their own, so a word's plural still resolves
    // and nothing of the loaded curriculum is replaced.
    auto reload = Engine::New<Data::DocumentLinkCollection>("reload");
    PointReader(reload, true);
    for (const Group& group : groups) {
        // A group without objects costs no read, so after Unload a culture change parses nothing.
        if (group.objects.empty())
            continue;
        const Initializer& initializer = GetCurriculumObjectInitializer(*group.keyType);
        std::string text = SourceText(GetCollectionAssetKey(*group.keyType));
        CurriculumDocumentLoader::CreateCollection(text);
        for (const auto& object : group.objects) {
            auto document = reload->Find(object->ID);
            // A live-only object missing from the reloaded collection keeps its texts.
            if (!document || TypeOf(*document) != *group.documentType)
                continue;
            // Updates the existing object, so references held elsewhere see the new texts. The
            // type test above is what makes the casts in the initializer valid.
            initializer(*object, *document);
        }
    }
    // Raised once, after both groups. An error while reading or parsing leaves the function
    // earlier, and listeners are then not told.
    if (!GetState().contentLoaded.Empty())
        GetState().contentLoaded.Raise();
}

// Drops the objects but keeps the culture subscription, the packaged source and the remembered
// folder.
void CollectionManager::Unload() {
    GetState().initialized = false;
    GetState().objects->Clear();
}

void CollectionManager::Clear() {
    GetState().objects->Clear();
    GetState().initialized = false;
}

// Works in two passes: every Create runs before the first Initialize, so an Initialize can count
// on all the constructors having run, whatever the order of the documents. Documents whose exact
// type is not in the table are passed over.
void CollectionManager::InitializeCurriculumObjects(
    const Data::DocumentLinkCollection& documentLinkCollection) {
    ConstructorTable table = CurriculumObjectContructors::All();
    std::vector<std::unique_ptr<IDelayedInitializer>> initializers;
    // The table is the outer loop, so its order decides and not that of the documents. With types
    // A, B in the table and documents b1, a1 in the store, a1 is created before b1.
    for (const auto& [type, constructor] : table)
        documentLinkCollection.ForEach([&](const Engine::Ref<Data::ICurriculumDocument>& document) {
            if (std::type_index(TypeOf(*document)) == type)
                initializers.push_back(constructor->Create(document, *GetState().objects));
        });
    for (auto& initializer : initializers)
        initializer->Initialize();
}

// Uses the same two passes with the data source constructors alone. Here the order is that of the
// given documents, and one without a constructor is skipped.
void CollectionManager::InitializeAdditionalObjects(const Documents& documents) {
    ConstructorTable table = CurriculumObjectContructors::Datasources();
    std::vector<std::unique_ptr<IDelayedInitializer>> initializers;
    for (const auto& document : documents)
        if (auto* constructor = table.Find(std::type_index(TypeOf(*document))))
            initializers.push_back((*constructor)->Create(document, *GetState().objects));
    for (auto& initializer : initializers)
        initializer->Initialize();
}

std::vector<Engine::Ref<Obj::CurriculumObject>> CollectionManager::CurriculumWordCollection() {
    std::vector<Engine::Ref<Obj::CurriculumObject>> words;
    GetState().objects->ForEach([&](const Engine::Ref<Data::ICurriculumDocument>& entry) {
        // The cast gives null for entries of other kinds, and this test filters them out.
        if (auto word = Engine::Cast<Obj::CurriculumWord>(entry))
            words.push_back(word);
    });
    return words;
}

// Gives null both for an unknown id and for an id that belongs to something other than a word.
Engine::Ref<Obj::CurriculumWord> CollectionManager::FindCurriculumWord(const Data::DocumentID& id) {
    return Engine::Cast<Obj::CurriculumWord>(GetState().objects->Find(id));
}

Engine::Ref<Obj::CurriculumWord>
CollectionManager::FindCurriculumWord(const std::function<bool(const Obj::CurriculumWord&)>& matches) {
    // Iterates directly so that it can return at the first match. The null test comes first, so
    // `matches` is called for words alone.
    for (const auto& entry : GetState().objects->Documents())
        if (auto word = Engine::Cast<Obj::CurriculumWord>(entry); word && matches(*word))
            return word;
    return {};
}

// Builds a new list on each call by going through all the objects, so a caller that needs it
// repeatedly does better to keep the result.
std::vector<Engine::Ref<CurriculumCourse>> CollectionManager::CourseCollection() {
    std::vector<Engine::Ref<CurriculumCourse>> courses;
    GetState().objects->ForEach([&](const Engine::Ref<Data::ICurriculumDocument>& entry) {
        if (auto course = Engine::Cast<CurriculumCourse>(entry))
            courses.push_back(course);
    });
    return courses;
}

} // namespace Client::Teacher
