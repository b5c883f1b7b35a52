/*
 * Drives the static CollectionManager from flags to built objects. A Collection value expands into
 * members with asset keys, the keys lead to file names, and a source callback supplies the JSON
 * that becomes objects in CurriculumObjects. The tests also cover the type lookups used by a
 * reload, the report of a failed synchronous load, and a second Initialize that is given a list of
 * document IDs. The source, the loaded objects and the diagnostics sink are static state, so what
 * a test installs outlives the call that installed it.
 */
#include "curriculum/CurriculumDocuments.h"
#include "engine/core/Diagnostics.h"
#include "teacher/curriculum/CollectionManager.h"

#include <gtest/gtest.h>

using namespace Client::Teacher;
namespace Data = Orvane::Curriculum::Data;

// The comparison covers the order as well as the set. Classroom is one name for seventeen files,
// so a new member flag must be added here at the place its value gives it.
TEST(Collections, FlagsExpandToTheirFilesInAscendingOrder) {
    std::vector<std::string> files;
    for (const auto& [member, key] : CollectionManager::Expand(Collection::Classroom))
        files.push_back(CollectionManager::FileName(key));
    EXPECT_EQ(files,
              (std::vector<std::string>{
                  "lessoncollection.json", "datasources.json", "activitycollection.json",
                  "levelcollection.json", "coursecollection.json", "sentencecollection.json",
                  "iconcollection.json", "librarycollection.json", "librarycategorycollection.json",
                  "libraryresourceentrycollection.json", "graphemecollection.json", "phonemecollection.json",
                  "wordcollection.json", "clozestructurecollection.json", "phoniccollection.json",
                  "exclusionlistcollection.json", "simplestructurecollection.json"}));
    EXPECT_EQ(CollectionManager::Expand(Collection::GameWorld).size(), 12u);
    // Image and speech flags have no JSON file behind them, so even their combination expands to
    // nothing.
    EXPECT_TRUE(CollectionManager::Expand(Collection::CurriculumImageAssets | Collection::Speech).empty());
    // The source throws as soon as it is asked for a file. The audio flag should give it nothing
    // to fetch, and Initialize must still end in the initialised state.
    CollectionManager::SetPackagedSource(
        [](Client::Assets::Curriculum) -> std::string { throw Engine::Error("no file should be read"); });
    CollectionManager::Initialize(Collection::CurriculumAudioAssets, std::nullopt);
    EXPECT_TRUE(CollectionManager::IsInitialized());
}

TEST(Collections, TheReloadAcceptsOnlyWordsAndStructures) {
    EXPECT_EQ(CollectionManager::GetCollectionAssetKey(typeid(Data::Documents::CurriculumWordDocument)),
              Client::Assets::Curriculum::WordCollection);
    // The message is part of what is checked, hence the try block in place of EXPECT_THROW. FAIL
    // catches the case where the lookup returns normally.
    try {
        CollectionManager::GetCollectionAssetKey(typeid(Data::Documents::LessonDocument));
        FAIL();
    } catch (const Engine::InvalidArgumentError& error) {
        EXPECT_EQ(
            std::string(error.what()),
            "Can't process Orvane::Curriculum::Data::Documents::LessonDocument as it does not have a mapped "
            "collection in GetCollectionAssetKey");
    }
    EXPECT_THROW(CollectionManager::GetCurriculumObjectInitializer(typeid(int)),
                 Engine::InvalidArgumentError);
}

TEST(Collections, ASynchronousLoadNamesTheCollectionThatFailed) {
    std::vector<std::string> errors;
    // The sink holds a reference to the local vector, so it has to be removed before this test
    // returns.
    Engine::Diagnostics::SetSink([&](Engine::Severity severity, std::string_view, std::string_view message) {
        if (severity == Engine::Severity::Error)
            errors.emplace_back(message);
    });
    EXPECT_THROW(CollectionManager::InitializeNonAsync(Collection::Words | Collection::Icons,
                                                       [](Collection member) -> std::string {
                                                           // The words record carries a number where a type
                                                           // name belongs, which makes that collection fail to
                                                           // build. The single logged error must then name
                                                           // Words and not Icons.
                                                           return member == Collection::Words
                                                                      ? "[{\"$type\": 3}]"
                                                                      : "";
                                                       }),
                 Engine::Error);
    Engine::Diagnostics::SetSink(nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"Failed to load Words"});
    EXPECT_FALSE(CollectionManager::IsInitialized());
}

TEST(Collections, AdditionalContentRebuildsOnlyDataSources) {
    CollectionManager::SetPackagedSource([](Client::Assets::Curriculum key) -> std::string {
        if (key == Client::Assets::Curriculum::DataSources)
            return R"([{"$type": "TopicDataSource, Orvane", "ID": "topic"}])";
        if (key == Client::Assets::Curriculum::WordCollection)
            return R"([{"$type": "Word, Orvane", "ID": "word"}])";
        // The other collections of GameWorld get an empty array, which parses and adds no objects.
        return "[]";
    });
    CollectionManager::Initialize(Collection::GameWorld, std::nullopt);
    auto topic = CollectionManager::CurriculumObjects().Find(Data::DocumentID("topic"));
    auto word = CollectionManager::CurriculumObjects().Find(Data::DocumentID("word"));
    // The list mixes an ID from the data sources, one from the words and one that no file holds.
    // The unknown ID must not make the call fail.
    CollectionManager::Initialize(Collection::GameWorld,
                                  std::vector<std::string>{"topic", "word", "nothing"});
    auto topicAgain = CollectionManager::CurriculumObjects().Find(Data::DocumentID("topic"));
    ASSERT_TRUE(topicAgain);
    // The references are compared by identity: the same ID must now lead to a newly built object.
    EXPECT_NE(topicAgain, topic);
    EXPECT_TRUE(CollectionManager::CurriculumObjects().Find(Data::DocumentID("word")));
}
