#pragma once
#include "curriculum/DocumentLinkCollection.h"
#include "curriculum/Language.h"
#include "framework/flow/Future.h"
#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"
#include "teacher/curriculum/Collection.h"
#include "teacher/curriculum/CurriculumObjectConstructors.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <typeinfo>

namespace Orvane::Curriculum::Data::Objects {
class CurriculumWord;
}

namespace Client::Teacher {

class CurriculumCourse;

/// The one owner of the curriculum loaded at run time, in both editions: it reads the
/// collections, builds their run-time objects into CurriculumObjects and, when the teaching
/// culture changes, re-initialises the culture-bound objects in place.
class CollectionManager {
public:
    using Documents = std::vector<Engine::Ref<Data::ICurriculumDocument>>;
    /// Gives the text of a packaged collection; throws when the asset cannot be read.
    using CollectionSource = std::function<std::string(Assets::Curriculum key)>;

    static Data::DocumentLinkCollection& CurriculumObjects();
    static bool IsInitialized();
    static Engine::Event<>& OnTeachingCultureContentLoaded();
    /// The single-bit members that have a packaged asset.
    static const std::vector<std::pair<Collection, Assets::Curriculum>>& CurriculaJsonMap();
    /// The requested members in ascending order that have a packaged asset.
    static std::vector<std::pair<Collection, Assets::Curriculum>> Expand(Collection collections);

    /// Where the packaged collections are read from; by default the asset store.
    static void SetPackagedSource(CollectionSource source);
    /// The asset address of a packaged collection: "Curriculum/" and its lower-case file name.
    static std::string AssetAddress(Assets::Curriculum key);
    static std::string FileName(Assets::Curriculum key);

    /// Empties the objects, then loads the packaged collections side by side (a LoadAsync for
    /// each) and builds their objects; with the packaged source answering at once, the load
    /// finishes in the call.
    static Engine::Ref<Tech::Flow::Transient>
    Initialize(Collection collections, std::optional<std::vector<std::string>> additionalContent);
    /// The same from a folder of collection files, one file a frame. A file that cannot be read
    /// logs "couldn't load Live Curriculum file: " and the path and ends the load unfinished.
    static Engine::Ref<Tech::Flow::Transient>
    InitializeFromDataPath(std::filesystem::path dataPath, Collection collections,
                           std::optional<std::vector<std::string>> additionalContent);
    /// Loads at once; a text that fails to read logs "Failed to load {0}" and is thrown on.
    static void InitializeNonAsync(Collection collections);
    static void InitializeNonAsync(Collection collections,
                                   const std::function<std::string(Collection)>& synchronousLoad);
    /// Re-initialises the words and structures from the source the curriculum was loaded
    /// from, then raises OnTeachingCultureContentLoaded.
    static void ChangeTeachingCulture(Data::TeachingCulture culture);
    static void Unload();
    static void Clear();

    /// Waits for LoadAsyncAndRetrieve of that key.
    static Tech::Flow::Routine LoadAsync(Assets::Curriculum textAssetKey);
    /// The documents of the packaged collection with that key, parsed into the document
    /// reader's current collection. A collection that cannot be read or parsed throws.
    static Engine::Ref<Tech::Flow::Future<Documents>> LoadAsyncAndRetrieve(Assets::Curriculum textAssetKey);
    static std::string LoadJsonCollectionNonAsync(Assets::Curriculum curriculumFileType);
    static Assets::Curriculum GetCollectionAssetKey(const std::type_info& type);
    using Initializer = std::function<void(Engine::Object&, const Data::ICurriculumDocument&)>;
    static const Initializer& GetCurriculumObjectInitializer(const std::type_info& documentType);

    static void InitializeCurriculumObjects(const Data::DocumentLinkCollection& documentLinkCollection);
    static void InitializeAdditionalObjects(const Documents& documents);

    /// The words and courses among the objects, in the collection's order.
    static std::vector<Engine::Ref<Data::Objects::CurriculumObject>> CurriculumWordCollection();
    /// The loaded word of that identity, found in the objects' index; none when no word has it.
    static Engine::Ref<Data::Objects::CurriculumWord> FindCurriculumWord(const Data::DocumentID& id);
    /// The first loaded word, in the collection's order, that `matches`; none when no word does.
    static Engine::Ref<Data::Objects::CurriculumWord>
    FindCurriculumWord(const std::function<bool(const Data::Objects::CurriculumWord&)>& matches);
    static std::vector<Engine::Ref<CurriculumCourse>> CourseCollection();
};

} // namespace Client::Teacher
