/*
 * Checks the monkey's script lines from text to list and back: loading JSON, parsing and writing
 * audio parameters per language, validating an authored line, and writing a file that the loader
 * reads again. The fixture registers the sound catalogue and bank events before each test and
 * builds the JSON text and authoring buffers that the tests vary. Problems surface in three ways:
 * exceptions for broken content, an error text with an empty result from validation, and warnings
 * for what is tolerated. The last test runs the loader over the script files in the content
 * folder.
 */
#include "activities/tutorial/MonkeyScriptData.h"

#include "audio/BankEventsRegistry.h"
#include "audio/FMODTypes.h"

#include "SoundKeys.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Client::Activities::Tutorial;
using Lines = MonkeyScriptData::Lines;

namespace {

class MonkeyScripts : public testing::Test {
protected:
    void SetUp() override {
        Client::FMOD::RegisterSoundCatalogue();
        Client::FMOD::Generated::BankEvents::RegisterBankEvents();
    }
    // The id goes in as given, so 7 becomes a JSON number and "8" with its quotes a JSON string.
    // Parameters pass through dump, which quotes them and escapes line breaks that would otherwise
    // make the JSON invalid.
    static std::string Line(const std::string& id, const std::string& audio = "Fishing_1LUW_MI",
                            const std::string& parameters = "") {
        return R"({"ID": )" + id + R"(, "LearningCategory": "L", "TutorialCategory": "T", "Audio": ")" +
               audio + R"(", "AudioParameter": )" + nlohmann::json(parameters).dump() +
               R"(, "Animation": "OverlayLeftIdleTalk", "Other": 1})";
    }
    // Fields other than the audio and the exclusion get fixed values, so a case stands out by the
    // one thing it changes.
    static MonkeyScriptData::Buffer Buffer(std::string audio, std::string exclude = "") {
        return {1,  "ListenUnderstandWord", "Fishing",         std::move(audio),
                "", "OverlayLeftIdleTalk",  std::move(exclude)};
    }
};

} // namespace

TEST_F(MonkeyScripts, LinesReadByNumberOrTextAndTheFirstOfTwoEqualIdsWins) {
    Lines lines;
    MonkeyScriptData::Load("[" + Line("7") + "," + Line("\"8\"", "Fishing_2LUW_AD") + "," +
                               Line("7", "Fishing_3LUW_AI") + "]",
                           lines);
    // All three entries stay in the list, the repeated ID included; the lookup for 7 stops at the
    // first of them.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].ID, 8);
    EXPECT_EQ(MonkeyScriptData::GetDataByID(lines, 7)->Audio, "Fishing_1LUW_MI");
    EXPECT_EQ(MonkeyScriptData::GetDataByID(lines, 9), nullptr);

    // Text that is not JSON leaves the list as it was; content that breaks the rules throws.
    MonkeyScriptData::Load("not json", lines);
    EXPECT_EQ(lines.size(), 3u);
    // This entry has an ID but none of the other keys; the next one is complete, yet its ID of
    // 40000 is refused.
    EXPECT_ANY_THROW(MonkeyScriptData::Load(R"([{"ID": 1}])", lines));
    EXPECT_ANY_THROW(MonkeyScriptData::Load("[" + Line("40000") + "]", lines));
}

TEST_F(MonkeyScripts, ParameterTextsReadAndWriteBack) {
    std::vector<std::string> warnings;
    // Mood is not a parameter of this event, so it is dropped with a warning while Gender beside
    // it is kept: English ends with one pair, not two. The blank line between the languages is
    // skipped.
    auto map = MonkeyScriptData::ParseStringToFMODEventParameters(
        "English:Gender=PlayerGender,Mood=PlayerGender\n\nChinese:Gender=ActivityNPCGender",
        "MindfulBreathing_end", &warnings);
    ASSERT_EQ(map.size(), 2u);
    ASSERT_EQ(map[Language::English].size(), 1u);
    EXPECT_EQ(map[Language::English][0].first->Key, "Gender");
    EXPECT_EQ(map[Language::Chinese][0].second, ParameterValue::ActivityNPCGender);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Parameter 'Mood' doesn't exist for FMODEvent 'MindfulBreathing_end'."}));

    auto two = MonkeyScriptData::ParseStringToFMODEventParameters(
        "English:Gender=PlayerGender,language_Selection=ActivityVariation", "MindfulBreathing_end", nullptr);
    // Writing ends a language's entry with a line break, even the last one, so the result is one
    // character longer than the text that was parsed.
    EXPECT_EQ(MonkeyScriptData::ParseFMODEventParametersToString(two),
              "English:Gender=PlayerGender,language_Selection=ActivityVariation\n");
    EXPECT_EQ(MonkeyScriptData::ParseFMODEventParametersToString({}), "");
    EXPECT_TRUE(MonkeyScriptData::ParseStringToFMODEventParameters("", "Fishing_1LUW_MI", nullptr).empty());

    // In order: no colon after the language, an unknown language, a parameter without a value, an
    // unknown value, a language given twice, and EnglishUs, which is refused as well.
    for (const char* broken :
         {"English Gender=PlayerGender", "Klingon:Gender=PlayerGender", "English:Gender",
          "English:Gender=Nobody", "English:Gender=PlayerGender\nEnglish:Gender=PlayerGender",
          "EnglishUs:Gender=PlayerGender"})
        EXPECT_ANY_THROW(
            MonkeyScriptData::ParseStringToFMODEventParameters(broken, "MindfulBreathing_end", nullptr))
            << broken;
}

TEST_F(MonkeyScripts, TheAuthoringCheckReportsTheFirstFaultOfALine) {
    struct Case {
        MonkeyScriptData::Buffer buffer;
        std::string error;
    };
    auto noId = Buffer("Fishing_1LUW_MI");
    noId.ID = 0;
    auto noCategory = Buffer("Fishing_1LUW_MI");
    noCategory.LearningCategory = "";
    auto badAnimation = Buffer("Fishing_1LUW_MI");
    badAnimation.Animation = "Overlay Left Dance";
    const std::vector<Case> cases{
        {noId, "Invalid ID (0), it should be numeric value and higher than 0"},
        {noCategory, "Invalid LearningCategory ()"},
        {Buffer(""), "Invalid Audio ()"},
        // Korean lacks this line: the languages before it in the table have passed by then.
        {Buffer("General_GW_40GF_AC_2"),
         "Invalid Audio (General_GW_40GF_AC_2) FMODEvent doesn't exist, but it is expected!"},
        {badAnimation, "Invalid Animation (Overlay Left Dance), it doesn't exist in "
                       "MonkeyControllerAnimations, and it is expected!"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(MonkeyScriptData::ValidateAndCreate(c.buffer, "Fishing", error, nullptr));
        EXPECT_EQ(error, c.error);
    }

    std::string error;
    std::vector<std::string> warnings;
    // Outer blanks are trimmed and the inner one becomes an underscore. The same audio fails in
    // the table above; excluding Korean lets it pass, at the price of a warning.
    auto line = MonkeyScriptData::ValidateAndCreate(Buffer("  General_GW 40GF_AC_2 ", "Korean"), "General",
                                                    error, &warnings);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->Audio, "General_GW_40GF_AC_2");
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "General_GW_40GF_AC_2 is excluded for Korean. This may risk the application to missing "
                  "audio issues."}));
}

TEST_F(MonkeyScripts, TheWriterProducesWhatTheReaderReads) {
    auto folder = std::filesystem::temp_directory_path() / "wrenfold-monkey-scripts";
    // A file left by an earlier run could let the read below succeed even if the writer produced
    // nothing.
    std::filesystem::remove_all(folder);
    // ResourceFolder is static and is the root under which WriteJSON puts its file, so it has to
    // be set before the write.
    MonkeyScriptData::ResourceFolder = folder;
    Lines lines(1);
    lines[0].ID = 3;
    lines[0].LearningCategory = "L";
    lines[0].TutorialCategory = "T";
    lines[0].Audio = "MindfulBreathing_end";
    lines[0].AudioParameter = MonkeyScriptData::ParseStringToFMODEventParameters(
        "English:Gender=PlayerGender", "MindfulBreathing_end", nullptr);
    lines[0].Animation = "OverlayBottomIdleTalk";
    MonkeyScriptData::WriteJSON("Mindful Breathing", lines);
    // The blank in the title is dropped for the file name: "Mindful Breathing" gives
    // MindfulBreathingMonkeyScript.json.
    std::ifstream in(folder / "Common/Data/MindfulBreathingMonkeyScript.json");
    std::stringstream text;
    text << in.rdbuf();
    Lines back;
    MonkeyScriptData::Load(text.str(), back);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].ID, 3);
    EXPECT_EQ(MonkeyScriptData::ParseFMODEventParametersToString(back[0].AudioParameter),
              "English:Gender=PlayerGender\n");
    std::filesystem::remove_all(folder);
}

TEST_F(MonkeyScripts, EveryShippedLineNamesAnEnglishVoiceLineAndAMonkeyAnimation) {
    const auto english = MonkeyScriptData::CreateVoiceOverAssetTypes().front();
    // The audio names below are looked up in this table, so another language at the front must
    // stop the test here.
    ASSERT_EQ(english.first, Language::English);
    int count = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(WF_CONTENT_DIR) / "Common/Data")) {
        if (!file.path().string().ends_with("MonkeyScript.json"))
            continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        Lines lines;
        MonkeyScriptData::Load(text.str(), lines);
        // Load leaves the list untouched when the text is not JSON, so an unparsable file shows up
        // as an empty list.
        EXPECT_FALSE(lines.empty()) << file.path();
        for (const auto& line : lines) {
            SCOPED_TRACE(file.path().filename().string() + " line " + std::to_string(line.ID));
            ++count;
            // ASSERT ends the test before the next line can dereference an Audio that holds no
            // value.
            ASSERT_TRUE(line.Audio);
            EXPECT_TRUE(english.second->ValueOf(*line.Audio)) << *line.Audio;
            EXPECT_TRUE(MonkeyScriptData::AnimationOf(line.Animation)) << line.Animation;
            EXPECT_GE(line.ID, 1);
        }
    }
    // Without a lower bound the test would pass even if no file name matched and no line was
    // checked.
    EXPECT_GT(count, 60);
}
