/*
 * Feeds JSON text to the journey reader and checks the stops, words and refusals that come back.
 * Context builds a fresh word model for each call, and the element entries of a stop are looked up
 * in it. Parse throws on damaged text, while Load, which reads from a path, answers damaged text
 * or a missing file with an empty journey.
 */
#include "LearningFixtures.h"

#include "curriculum/LanguageDocuments.h"

#include "learning/LearningJourneyData.h"

#include "engine/platform/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace LearningTests {
namespace {

using Client::ClientProgression::LearningJourneyAdaptiveLearningContext;
using Client::ClientProgression::LearningJourneyData;

// Gives the word its text in one culture and initializes it for that same culture. "mute" is made
// with plain Word and skips this step, so it has no text to show.
Ref<CurriculumWord> Spoken(const char* text) {
    Orvane::Curriculum::Data::Documents::CurriculumWordDocument document;
    document.Text->SetValue(Orvane::Curriculum::Data::TeachingCulture::EnglishUk, text);
    auto word = Word(text);
    word->Initialize(document, Orvane::Curriculum::Data::TeachingCulture::EnglishUk);
    return word;
}

LearningJourneyAdaptiveLearningContext Context() {
    return {New<ListModel>(std::vector<ProgressionElementRef>{Spoken("cat"), Spoken("dog"), Word("mute")},
                           New<RecordingStore>())};
}

TEST(LearningJourneyData, StopsKeepTheirOrderAndFindTheirWordsInTheModel) {
    auto data = LearningJourneyData::Parse(R"({"Stops": [
        {"Level": 1, "Topic": "Farm animals", "Completed": true,
         "LearningElements": ["0 | cat", "1 | cat", "0 | gone", "0 | mute", "1 | dog"]},
        {"Level": 2, "Topic": "Colours"},
        {"Level": 2, "Topic": "Shapes", "Completed": true}]})",
                                           Context());
    ASSERT_EQ(data.Stops.size(), 3u);
    EXPECT_EQ(data.Stops[0].Topic, "Farm animals");
    // Both categories of one word show the word once; a word the model lacks, or one without
    // text, is left out.
    EXPECT_EQ(data.Stops[0].Words, (std::vector<std::string>{"cat", "dog"}));
    // The second stop leaves out "Completed", which reads as not done.
    EXPECT_EQ(data.Stops[1].Level, 2);
    EXPECT_FALSE(data.Stops[1].Completed);
    // The journey stands at the first stop not done, even with a later one done.
    EXPECT_EQ(data.CurrentStop(), 1u);
    EXPECT_FALSE(data.Complete());
    // With no stops at all nothing is left to do, so an empty object counts as a finished journey.
    EXPECT_TRUE(LearningJourneyData::Parse("{}", Context()).Complete());
}

TEST(LearningJourneyData, WithoutAModelTheStopsStandWithoutWords) {
    auto data =
        LearningJourneyData::Parse(R"({"Stops": [{"Topic": "Toys", "LearningElements": ["0 | cat"]}]})",
                                   LearningJourneyAdaptiveLearningContext{});
    ASSERT_EQ(data.Stops.size(), 1u);
    // The stop names no level, so it falls back to 1.
    EXPECT_EQ(data.Stops[0].Level, 1);
    EXPECT_TRUE(data.Stops[0].Words.empty());
}

TEST(LearningJourneyData, DamagedSavesAreRefusedWithTheReason) {
    struct Case {
        const char* Text;
        const char* Reason;
    };
    // Each reason is a fragment looked for inside the error text. Stops are counted from one
    // there: in the fifth case {} is a valid first stop, and the zero level is reported for stop
    // 2.
    for (const auto& [text, reason] : std::initializer_list<Case>{
             {"{\"Stops\": [", "not JSON"},
             {"[]", "not an object"},
             {R"({"Stops": {}})", "\"Stops\" is not a list"},
             {R"({"Stops": [3]})", "stop 1: it is not an object"},
             {R"({"Stops": [{}, {"Level": 0}]})", "stop 2: \"Level\""},
             {R"({"Stops": [{"Level": "one"}]})", "\"Level\""},
             {R"({"Stops": [{"Topic": 5}]})", "\"Topic\""},
             {R"({"Stops": [{"Completed": "yes"}]})", "\"Completed\""},
             {R"({"Stops": [{"LearningElements": "0 | cat"}]})", "\"LearningElements\""}}) {
        try {
            LearningJourneyData::Parse(text, Context());
            // Reached only when Parse accepts the text. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << text;
        } catch (const Engine::InvalidArgumentError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos)
                << text << ": " << error.what();
        }
    }
}

TEST(LearningJourneyData, AMissingOrDamagedSaveLoadsAsAnEmptyJourney) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("journey-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto path = folder / LearningJourneyData::FileName;
    EXPECT_TRUE(LearningJourneyData::Load(Context(), path).Stops.empty());
    // The temporary stream closes at the end of the statement, so the text is written before Load
    // opens the file. The later write truncates the file first and so replaces this broken text.
    std::ofstream(path) << "{\"Stops\": [{\"Topic\": ";
    EXPECT_TRUE(LearningJourneyData::Load(Context(), path).Stops.empty());
    std::ofstream(path) << R"({"Stops": [{"Topic": "Toys", "Completed": true}]})";
    auto data = LearningJourneyData::Load(Context(), path);
    ASSERT_EQ(data.Stops.size(), 1u);
    EXPECT_TRUE(data.Complete());
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace LearningTests
