/*
 * Checks the helpers that turn lesson data into display text and file paths: times, duration
 * labels, lists of materials, search ranking and collection file names. Apart from the labels,
 * which are written into a text component, the helpers return their result, so most checks are
 * plain comparisons. The fixture loads the two duration texts used by the labels and resets static
 * state after each test.
 */
#include "teacher/platform/Formatters.h"

#include "app/localisation/LocalisationManager.h"
#include "app/widgets/TeacherDashboardText.h"

#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Client::Teacher;
using namespace Client::Teacher::Platform;
using namespace std::chrono_literals;

class Formatters : public ::testing::Test {
protected:
    void SetUp() override {
        Client::Localisation::LocalisationManager::Load(
            "DIYLessons/LessonEdit/Activity/TimeEstimate,\"{0} min\"\n"
            "DIYLessons/LessonEdit/Activity/TimeEstimateMinute,\"1 min\"\n");
    }
    void TearDown() override { Engine::StaticReset::ResetAll(); }
};

TEST_F(Formatters, TimesAreWholeMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char *format, *minutes, *secondsOnly;
    };
    // Minutes are cut, not rounded, so 119 seconds give 1:59 and a minutes text of "1". There is
    // no hours part: 3600 seconds are written 60:00. Seconds are padded to two digits, as 5
    // becomes "05".
    for (const auto& c :
         {Case{125, "2:05", "2", "05"}, Case{59, "0:59", "0", "59"}, Case{3600, "60:00", "60", "00"},
          Case{5, "0:05", "0", "05"}, Case{119, "1:59", "1", "59"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeFormatter::Format(c.seconds), c.format);
        EXPECT_EQ(TimeFormatter::GetMinutesOnly(c.seconds), c.minutes);
        EXPECT_EQ(TimeFormatter::GetSecondsOnly(c.seconds), c.secondsOnly);
    }
}

// Under a minute no duration is written, and the data's name stands alone; one minute takes
// the singular text, more the plural with their number.
TEST_F(Formatters, DurationLabelsFollowTheWholeMinutes) {
    // The label is a component and needs a scene object to own it; a detached one will do. The
    // reference taken below stays valid only as long as this owner lives.
    auto owner = Engine::SceneObject::CreateDetached("label");
    owner->AddComponent<Engine::UI::RectTransform>();
    auto& text = owner->AddComponent<Client::UiExtensions::TeacherDashboardText>();
    ClassroomActivity activity;
    struct Case {
        std::chrono::milliseconds duration;
        const char* label;
    };
    // 110 seconds hold one whole minute and take the singular text, while 59 seconds hold none and
    // leave the label empty.
    for (const auto& c : {Case{59s, ""}, Case{110s, "1 min"}, Case{120s, "2 min"}, Case{0s, ""}}) {
        activity.Duration = c.duration;
        TPUIExtensions::SetDurationText(activity, text);
        EXPECT_EQ(text.GetText(), c.label);
        TPUIExtensions::SetDurationAndUnitNameText(activity, text);
        // The activity has no name set, so a label with a duration ends in the separator. Without
        // a duration the separator must go too, and the same text component is reused to show that
        // old text is replaced.
        EXPECT_EQ(text.GetText(), std::string(c.label) + (*c.label ? " | " : ""));
    }
}

// The lesson's cards are named where an activity lists a card key, and only when some entry
// is that key exactly; other entries stay as they are.
TEST_F(Formatters, CardKeysBecomeTheLessonsCards) {
    CurriculumLesson document;
    document.ID = Data::DocumentID::NewRandom();
    // The lesson keeps its cards as lines of text, and a card key is replaced by the whole line,
    // heading included.
    document.Materials = "Vocab Flashcards: cat, dog\nPhonemes: s, a, t";
    ClassroomLesson lesson(document, nullptr, nullptr, "Lesson 1");
    ClassroomActivity activity;
    activity.Materials = {"@Flashcards", "a ball"};
    EXPECT_EQ(ResourcesFormatter::GetActivityResourcesForLevel(lesson, activity, "; "),
              "Vocab Flashcards: cat, dog; a ball");
    // PhonicsCards stands alone as the second entry, so it is replaced there and also inside the
    // first. @Flashcards occurs only within a sentence, so it is left as written.
    activity.Materials = {"the @Flashcards and PhonicsCards", "PhonicsCards"};
    EXPECT_EQ(ResourcesFormatter::GetActivityResourcesForLevel(lesson, activity, "|"),
              "the @Flashcards and Phonemes: s, a, t|Phonemes: s, a, t");
    // Here the second entry is exactly @Flashcards, and that is enough for the key inside the
    // first entry to be replaced as well.
    activity.Materials = {"the @Flashcards", "@Flashcards"};
    EXPECT_EQ(ResourcesFormatter::GetActivityResourcesForLevel(lesson, activity, "|"),
              "the Vocab Flashcards: cat, dog|Vocab Flashcards: cat, dog");
}

struct Item : ISearchable {
    // In the initialisers the name outside the brackets is the field and the one inside is the
    // parameter, which hides the field of the same name.
    Item(std::string key, std::vector<std::string> terms) : key(std::move(key)), terms(std::move(terms)) {}
    std::string Key() const override { return key; }
    std::vector<std::string> SupplementaryTerms() const override { return terms; }
    std::string key;
    std::vector<std::string> terms;
};

// Key-only search keeps the key matches in their order; a full search ranks each matching term
// 10 and a matching key 50, lowest first, and drops what matches nowhere.
TEST_F(Formatters, SearchRanksKeysAndTermsAndDropsTheRest) {
    Item catKey("Cat Chase", {}), termsOnly("Dog", {"a CAT", "cats"}), none("Bird", {"sky"}),
        both("Catch", {"cat"});
    // The list holds plain pointers to the locals above, and results are compared by address, so
    // the items must outlive every search.
    const std::vector<const ISearchable*> items{&catKey, &termsOnly, &none, &both};
    // Matching ignores case and accepts part of a word: "cat" is found in both "Cat Chase" and
    // "Catch". Dog is left out because its terms do not count here.
    EXPECT_EQ(Search::ByString(items, "cat", true), (std::vector<const ISearchable*>{&catKey, &both}));
    // The ranks are 20 for Dog with two matching terms, 50 for Cat Chase with its key, and 60 for
    // Catch with its key and one term. Bird scores nothing and is dropped.
    EXPECT_EQ(Search::ByString(items, "cat", false),
              (std::vector<const ISearchable*>{&termsOnly, &catKey, &both}));
    EXPECT_EQ(Search::GetRank(termsOnly, "cat", false), 20);
    EXPECT_EQ(Search::GetRank(both, "cat", false), 60);
    // The pattern is matched whole, untrimmed.
    EXPECT_TRUE(Search::ByString(items, " cat", true).empty());
    // An empty pattern filters nothing out, so all four items remain.
    EXPECT_EQ(Search::ByString(items, "", true).size(), 4u);
}

TEST_F(Formatters, CollectionFileNamesJoinTheirParts) {
    using Type = ImporterPathUtility::DataType;
    using Tech::Localisation::Language;
    // A collection file is named by its data type and then its language, with the extension added.
    EXPECT_EQ(ImporterPathUtility::GetCollectionFileName(Type::Units, Language::English),
              "UnitsEnglish.bytes");
    EXPECT_EQ(ImporterPathUtility::GetVexelPath(Type::Lessons, Language::Chinese),
              "TeacherPlatform/LessonsChinese.bytes");
    EXPECT_TRUE(ImporterPathUtility::GetToolsPath("dir", Type::Lessons).ends_with("LessonsLessons.bytes"));
    EXPECT_EQ(ImporterPathUtility::GetReportsPath("out", Type::CustomLevels), "out/CustomLevels.bytes");
    EXPECT_EQ(ImporterPathUtility::GetReportsPathForLoading(Type::ActivityVariations),
              "ActivityVariations.bytes");
    // The last folder of the given path, Tools, gives way to Resources/TeacherPlatform, where the
    // collection file is placed.
    EXPECT_EQ(ImporterPathUtility::GetEditorPath("/work/VexelProject/Assets/Tools", Type::Levels,
                                                 Language::Korean, false),
              "/work/VexelProject/Assets/Resources/TeacherPlatform/LevelsKorean.bytes");
    // With the flag set, the last four folders (c, d, bin and Debug) are cut off, and the path is
    // rebuilt from /a/b with backslashes. The two placeholders for type and language are left
    // unfilled.
    EXPECT_EQ(ImporterPathUtility::EditorPath("/a/b/c/d/bin/Debug", true),
              "\\a\\b\\VexelProject\\Assets\\Resources\\TeacherPlatform\\{0}{1}.bytes");
}

} // namespace
