/*
 * Exercises CollectionManager from loading to lookup: packaged and live sources, a change of
 * teaching culture, and loads that fail. Its state is static and outlives a test, so tests choose
 * their source and initialise or unload before looking at anything. A packaged load finishes
 * within the call, whereas a live load is a Transient that advances as frames are stepped. A
 * culture change rereads from the source last loaded and updates the objects already held.
 */
#include "curriculum/CurriculumLocale.h"
#include "curriculum/objects/ProgressionObjects.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "framework/flow/Transient.h"
#include "teacher/curriculum/CollectionManager.h"
#include "teacher/curriculum/CurriculumCourse.h"

#include "support/curriculum/Collections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Client::Teacher;
namespace Data = Orvane::Curriculum::Data;
namespace Objects = Orvane::Curriculum::Data::Objects;

namespace {
using Wrenfold::Testing::ReadText;

void UsePackagedFiles() { Wrenfold::Testing::UsePackagedCurriculum(WF_CURRICULUM_DIR); }

// Returns the first word with this name in the collection held now, or an empty reference, so the
// result reflects the latest load.
Engine::Ref<Objects::CurriculumWord> WordNamed(const std::string& name) {
    for (const auto& object : CollectionManager::CurriculumWordCollection())
        if (object->Name == name)
            return Engine::Cast<Objects::CurriculumWord>(object);
    return {};
}

// Steps frames until the load has ended, whether it succeeded or not; callers check IsInitialized
// to tell which. The limit of 100 turns a stuck load into a failure and leaves room for one file a
// frame. A failed ASSERT leaves this helper alone, and the calling test carries on.
void RunUntilDone(const Engine::Ref<Tech::Flow::Transient>& load) {
    for (int frame = 0; frame < 100 && !Tech::Flow::Transient::IsNullOrDeleted(load); ++frame)
        Tech::Flow::Transient::StepAll();
    ASSERT_TRUE(Tech::Flow::Transient::IsNullOrDeleted(load));
}
} // namespace

TEST(CollectionManager, TheHomeAndClassroomCollectionsBuildTheirObjects) {
    UsePackagedFiles();
    CollectionManager::Initialize(Collection::GameWorld, std::nullopt);
    EXPECT_TRUE(CollectionManager::IsInitialized());
    EXPECT_GE(CollectionManager::CurriculumWordCollection().size(), 250u);
    auto world = CollectionManager::CurriculumObjects().Get<Objects::WorldProgressionData>(
        Data::DocumentID("4757634c-e6fa-4170-88eb-74548321b52a"));
    ASSERT_TRUE(world);
    size_t levels = 0;
    for (const auto& course : world->ProgressionCourses)
        for (const auto& level : course->ProgressionLevels) {
            ++levels;
            // An element whose document could not be turned into an object would show up here as
            // an empty reference.
            for (const auto& element : level->ProgressionElements)
                EXPECT_TRUE(element) << level->Name;
        }
    EXPECT_EQ(levels, 11u);
    // The game world collection builds no courses; the classroom load below does.
    EXPECT_TRUE(CollectionManager::CourseCollection().empty());

    CollectionManager::Initialize(Collection::Classroom, std::nullopt);
    auto courses = CollectionManager::CourseCollection();
    ASSERT_EQ(courses.size(), 4u);
    for (const auto& course : courses) {
        EXPECT_FALSE(course->Levels.empty()) << course->DisplayName;
        for (const auto& level : course->Levels)
            for (const auto& lesson : level->Lessons)
                for (const auto& activity : lesson->DigitalActivities)
                    if (activity->RequiresDataSource())
                        EXPECT_TRUE(activity->ActivityDataContract->DatasourceValid())
                            << lesson->FullDisplayName;
    }
    EXPECT_EQ(courses[0]->Levels[0]->Lessons[1]->DisplayName, "Lesson 2");
}

TEST(CollectionManager, AWordIsFoundByItsIdentityOrByWhatItSaysAndNothingElseIs) {
    UsePackagedFiles();
    CollectionManager::Initialize(Collection::GameWorld, std::nullopt);
    const auto words = CollectionManager::CurriculumWordCollection();
    ASSERT_GE(words.size(), 2u);
    // Compares pointers at both ends of the collection, so the lookup must return the held object
    // itself and not an equal copy.
    for (const auto& word : {words.front(), words.back()})
        EXPECT_EQ(CollectionManager::FindCurriculumWord(word->ID).Get(), word.Get()) << word->Name;
    // Another kind of object with that identity, an unknown identity and none at all find no word.
    EXPECT_FALSE(
        CollectionManager::FindCurriculumWord(Data::DocumentID("4757634c-e6fa-4170-88eb-74548321b52a")));
    EXPECT_FALSE(CollectionManager::FindCurriculumWord(Data::DocumentID("not a word")));
    EXPECT_FALSE(CollectionManager::FindCurriculumWord(Data::DocumentID()));
    const std::string name = words.back()->Name;
    auto named = CollectionManager::FindCurriculumWord(
        [&](const Objects::CurriculumWord& word) { return word.Name == name; });
    // Compared with the first word of that name, not with words.back(), because an earlier word
    // could share the name.
    EXPECT_EQ(named.Get(), WordNamed(name).Get());
    EXPECT_FALSE(CollectionManager::FindCurriculumWord([](const Objects::CurriculumWord&) { return false; }));
}

TEST(CollectionManager, ATeachingCultureChangeRetextsTheObjectsAlreadyHeld) {
    UsePackagedFiles();
    CollectionManager::Initialize(Collection::GameWorld, std::nullopt);
    auto colour = WordNamed("colour");
    ASSERT_TRUE(colour);
    EXPECT_EQ(*colour->Text(), "colour");
    int raised = 0;
    CollectionManager::OnTeachingCultureContentLoaded().Add([&] { ++raised; });
    Data::CurriculumLocale::SetTeachingCulture(Data::TeachingCulture::EnglishUs);
    EXPECT_EQ(*colour->Text(), "color");
    // Still the same object: the reload changes its text in place, so references taken before the
    // change stay usable.
    EXPECT_EQ(colour, WordNamed("colour"));
    EXPECT_EQ(raised, 1);
    // A second load leaves one subscription: a change reloads once.
    CollectionManager::Initialize(Collection::GameWorld, std::nullopt);
    Data::CurriculumLocale::SetTeachingCulture(Data::TeachingCulture::EnglishUk);
    // Two subscriptions would have raised the event twice for this change and given 3.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(*WordNamed("colour")->Text(), "colour");
}

TEST(CollectionManager, AfterALiveLoadACultureChangeRereadsTheLiveFiles) {
    UsePackagedFiles();
    auto folder = std::filesystem::temp_directory_path() / "wrenfold-live-curriculum";
    // Clears what an interrupted earlier run may have left behind.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [member, key] : CollectionManager::CurriculaJsonMap()) {
        std::string text =
            ReadText(std::filesystem::path(WF_CURRICULUM_DIR) / CollectionManager::FileName(key));
        if (key == Client::Assets::Curriculum::WordCollection) {
            // The live curriculum spells one word its own way and adds a word of its own.
            auto at = text.find("\"EnglishUs\": \"color\"");
            ASSERT_NE(at, std::string::npos);
            // 20 is the length of the text searched for, quotes included: 11 for the key, 2 for
            // colon and space, 7 for the value.
            text.replace(at, 20, "\"EnglishUs\": \"colors\"");
            // The file ends with a line break and "]", so inserting two characters before the end
            // lands after the last document, which is why the new text begins with a comma.
            text.insert(text.size() - 2,
                        ",\n  {\"$type\": \"Word, Orvane\", \"Text\": {\"EnglishUk\": \"kite surfing\"}, "
                        "\"ID\": \"live-only\", \"Name\": \"live-only\"}");
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the load. Binary mode keeps line breaks as they are.
        std::ofstream(folder / CollectionManager::FileName(key), std::ios::binary) << text;
    }
    // Drops objects left from an earlier load, so what is found afterwards comes from the live
    // folder.
    CollectionManager::Unload();
    RunUntilDone(CollectionManager::InitializeFromDataPath(folder, Collection::GameWorld, std::nullopt));
    ASSERT_TRUE(CollectionManager::IsInitialized());
    Data::CurriculumLocale::SetTeachingCulture(Data::TeachingCulture::EnglishUs);
    // The packaged file would give "color"; the extra letter proves that the culture change reread
    // the live folder.
    EXPECT_EQ(*WordNamed("colour")->Text(), "colors");
    // This word has no EnglishUs text, so its EnglishUk text answers.
    EXPECT_EQ(*WordNamed("live-only")->Text(), "kite surfing");
    std::filesystem::remove_all(folder);
}

TEST(CollectionManager, ACultureChangeDuringALiveLoadLeavesEveryFileInTheLoad) {
    UsePackagedFiles();
    auto folder = std::filesystem::temp_directory_path() / "wrenfold-live-curriculum-reload";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [member, key] : CollectionManager::CurriculaJsonMap())
        std::ofstream(folder / CollectionManager::FileName(key), std::ios::binary)
            << ReadText(std::filesystem::path(WF_CURRICULUM_DIR) / CollectionManager::FileName(key));
    CollectionManager::Initialize(Collection::GameWorld, std::nullopt);
    // The live files are copies of the packaged ones, so this count is what the interrupted load
    // must reach, with nothing lost or doubled.
    const size_t words = CollectionManager::CurriculumWordCollection().size();
    auto load = CollectionManager::InitializeFromDataPath(folder, Collection::GameWorld, std::nullopt);
    // The load reads a file a frame; the reload runs between two of them.
    Tech::Flow::Transient::StepAll();
    Data::CurriculumLocale::SetTeachingCulture(Data::TeachingCulture::EnglishUs);
    RunUntilDone(load);
    ASSERT_TRUE(CollectionManager::IsInitialized());
    EXPECT_EQ(CollectionManager::CurriculumWordCollection().size(), words);
    EXPECT_TRUE(WordNamed("colour"));
    // The culture is static too, so it is put back for later tests.
    Data::CurriculumLocale::SetTeachingCulture(Data::TeachingCulture::EnglishUk);
    std::filesystem::remove_all(folder);
}

TEST(CollectionManager, AMissingLiveFileEndsTheLoadUnfinished) {
    std::vector<std::string> errors;
    // Keeps errors alone, so messages of other severities do not disturb the count below.
    Engine::Diagnostics::SetSink([&](Engine::Severity severity, std::string_view, std::string_view message) {
        if (severity == Engine::Severity::Error)
            errors.emplace_back(message);
    });
    auto folder = std::filesystem::temp_directory_path() / "wrenfold-missing-curriculum";
    std::filesystem::remove_all(folder);
    // The folder exists but stays empty, so the very first file is already missing.
    std::filesystem::create_directories(folder);
    CollectionManager::Unload();
    RunUntilDone(CollectionManager::InitializeFromDataPath(folder, Collection::GameWorld, std::nullopt));
    // Removed before the assertions: the sink refers to the local errors list, and a failing
    // ASSERT would leave the test with the sink still set.
    Engine::Diagnostics::SetSink(nullptr);
    EXPECT_FALSE(CollectionManager::IsInitialized());
    EXPECT_EQ(CollectionManager::CurriculumObjects().Count(), 0u);
    // A single error shows that the load stops at the first missing file instead of trying the
    // others.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("couldn't load Live Curriculum file: " +
                                      (folder / "datasources.json").string()))
        << errors[0];
    std::filesystem::remove_all(folder);
}

TEST(CollectionManager, ThePackagedCollectionsComeFromTheAssetStore) {
    Engine::AssetStore::Mount(std::filesystem::path(WF_CURRICULUM_DIR).parent_path());
    CollectionManager::Initialize(Collection::GameWorld, std::nullopt);
    EXPECT_TRUE(CollectionManager::IsInitialized());
    EXPECT_GE(CollectionManager::CurriculumWordCollection().size(), 250u);
    // Once the objects are built, the store's count for the word collection is 0, so the manager
    // does not hold on to the asset.
    EXPECT_EQ(Engine::AssetStore::Count(
                  CollectionManager::AssetAddress(Client::Assets::Curriculum::WordCollection)),
              0);
    // Undoes the mount, which would otherwise stay in place for later tests.
    Engine::AssetStore::Reset();
}

TEST(CollectionManager, OneCollectionIsRetrievedAsItsDocumentsAndADamagedOneEndsTheLoad) {
    UsePackagedFiles();
    auto words = CollectionManager::LoadAsyncAndRetrieve(Client::Assets::Curriculum::WordCollection);
    // No frame is stepped between the call and this check.
    ASSERT_TRUE(words->Available()) << "the packaged collection answers in the call";
    size_t wordDocuments = 0;
    // A cast that fails adds 0, so documents of other types in the collection are not counted.
    for (const auto& document : words->Value())
        wordDocuments += Engine::Cast<Data::Documents::CurriculumWordDocument>(document) ? 1 : 0;
    EXPECT_GE(wordDocuments, 250u);

    // Cuts the word collection off in the middle of a document and gives valid empty arrays for
    // the rest, so the words are the sole cause of failure.
    CollectionManager::SetPackagedSource([](Client::Assets::Curriculum key) -> std::string {
        return key == Client::Assets::Curriculum::WordCollection ? "[{\"$type\": " : "[]";
    });
    EXPECT_ANY_THROW(CollectionManager::LoadAsyncAndRetrieve(Client::Assets::Curriculum::WordCollection));
    EXPECT_ANY_THROW(CollectionManager::Initialize(Collection::GameWorld, std::nullopt));
    // A load that throws leaves the manager uninitialised and without any words, not half filled.
    EXPECT_FALSE(CollectionManager::IsInitialized());
    EXPECT_TRUE(CollectionManager::CurriculumWordCollection().empty());
}
