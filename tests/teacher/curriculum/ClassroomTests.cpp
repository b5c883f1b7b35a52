/*
 * Builds classroom documents from JSON and checks the activities, lessons, levels, library
 * categories and data sources that come out of them. Each test first passes its documents to
 * Build, then fetches objects by their ID with BuiltObject and follows their links to one another.
 * Three of the tests share one set of documents, while the last brings its own. The activity
 * framework, the language and the hidden categories are set through static calls, so they belong
 * to the classes and not to one object. Where a test reads logged errors, its ErrorLines object is
 * made before Build.
 */
#include "curriculum/CurriculumLocale.h"
#include "engine/core/Diagnostics.h"
#include "teacher/curriculum/CollectionManager.h"
#include "teacher/curriculum/CurriculumCourse.h"
#include "teacher/curriculum/CurriculumLibraryCategory.h"

#include "support/ErrorLines.h"
#include "support/curriculum/Collections.h"

#include <gtest/gtest.h>

using namespace Client::Teacher;
namespace Data = Orvane::Curriculum::Data;

namespace {
void Build(const std::string& json) { Wrenfold::Testing::BuildCollection(Collection::Activities, json); }
using Wrenfold::Testing::BuiltObject;

using Wrenfold::Testing::ErrorLines;

// The documents refer to one another by ID, and several hold a case that a test counts on: entries
// without an activity, entries without a data source, a lesson listed twice in one level, and a
// lesson used by both a level and its sublevel. Changing an entry or its place therefore changes
// the expected counts, indexes and lesson numbers below.
const char* const Classroom = R"([
  {"$type": "Icon, Orvane", "ID": "icon", "Name": "Cards"},
  {"$type": "Activity, Orvane", "IsDigitalActivity": true, "RequiredDataSource": "WordList",
   "CodeSafeActivityName": "MemoryMatch", "DisplayName": {"English": "Memory Match"}, "Aim": {"English": "Find pairs."},
   "Materials": {"English": "scissors,glue\npaper"}, "Icon": "icon", "ID": "11111111-0000-4000-8000-000000000001",
   "Name": "Memory Match"},
  {"$type": "Activity, Orvane", "IsDigitalActivity": true, "CodeSafeActivityName": "NoSuchGame", "Icon": "icon",
   "ID": "11111111-0000-4000-8000-000000000002", "Name": "Mystery"},
  {"$type": "Activity, Orvane", "Instructions": {"English": "sit down"}, "Materials": {"English": "  paper,@glue"},
   "Icon": "icon", "ID": "11111111-0000-4000-8000-000000000003", "Name": "Whispers"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "cat"}, "ID": "w-cat"},
  {"$type": "WordListDataSource, Orvane", "Words": ["w-cat"], "ID": "wl", "Name": "Animals"},
  {"$type": "Lesson, Orvane", "Materials": {"English": "Glue\nVocab Flashcards: cat\n Phonemes: no\nPhonemes: c"},
   "LessonEntries": [{"Activity": "11111111-0000-4000-8000-000000000001", "WordListDataSource": "wl"},
                     {"Activity": "11111111-0000-4000-8000-000000000001"},
                     {"Activity": "11111111-0000-4000-8000-000000000003"}, {"WordListDataSource": "wl"}],
   "ID": "22222222-0000-4000-8000-000000000001"},
  {"$type": "Lesson, Orvane", "ID": "22222222-0000-4000-8000-000000000002"},
  {"$type": "Level, Orvane", "DisplayName": {"English": "Sub"}, "Lessons": ["22222222-0000-4000-8000-000000000002"],
   "ID": "33333333-0000-4000-8000-00000000000B", "Name": "Sub"},
  {"$type": "Level, Orvane", "DisplayName": {"English": "Top"}, "Icon": "icon",
   "Lessons": ["22222222-0000-4000-8000-000000000001", "22222222-0000-4000-8000-000000000002",
               "22222222-0000-4000-8000-000000000001"],
   "SubLevels": ["33333333-0000-4000-8000-00000000000B"], "ID": "33333333-0000-4000-8000-00000000000a", "Name": "Top"},
  {"$type": "LibraryCategory, Orvane", "DisplayName": {"English": "Games", "Chinese": "游戏"},
   "CategoryActivityEntries": [{"WordListDataSource": "wl"},
                               {"Activity": "11111111-0000-4000-8000-000000000001", "WordListDataSource": "wl"},
                               {"Activity": "11111111-0000-4000-8000-000000000003"}], "ID": "cat-games"},
  {"$type": "LibraryCategory, Orvane", "DisplayName": {"English": "Hidden"}, "ID": "cat-hidden"},
  {"$type": "Library, Orvane", "Categories": ["cat-games", "cat-hidden"], "ID": "library"},
  {"$type": "Course, Orvane", "DisplayName": {"English": "Course"}, "Levels": ["33333333-0000-4000-8000-00000000000a"],
   "ID": "course"}
])";
} // namespace

TEST(ClassroomActivities, ActivitiesReadTheirDocumentsAndAnUnknownTypeIsNeverPlayed) {
    ErrorLines log;
    Build(Classroom);
    auto memory = BuiltObject<ClassroomActivity>("11111111-0000-4000-8000-000000000001");
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->VexelActivityType, Data::VexelActivityType::MemoryMatch);
    // Commas and line breaks both separate materials: "scissors,glue\npaper" gives three items.
    EXPECT_EQ(memory->Materials, (std::vector<std::string>{"scissors", "glue", "paper"}));
    EXPECT_EQ(memory->DescriptionDefault, "Find pairs.");
    EXPECT_FALSE(memory->IsValid());
    auto mystery = BuiltObject<ClassroomActivity>("11111111-0000-4000-8000-000000000002");
    // "NoSuchGame" matches no game, and the type then reads Mushroom. The type alone thus doesn't
    // reveal an unknown name, which is why IsValid is checked on a copy of this activity further
    // down.
    EXPECT_EQ(mystery->VexelActivityType, Data::VexelActivityType::Mushroom);
    auto copy =
        Engine::New<ClassroomActivity>(*mystery, Engine::New<ActivityDataContract>(nullptr), std::nullopt);
    // The framework is shared by the whole class, so it also applies to copies made before this
    // call. Here the first function names no data type for any game, and the activity is then
    // invalid and Start throws.
    ClassroomActivity::SetFramework({[](Data::VexelActivityType) { return std::optional<std::string>(); },
                                     [](const ClassroomActivity&) { return Engine::Ref<Engine::Object>(); }});
    EXPECT_FALSE(copy->IsValid());
    EXPECT_THROW(copy->Start(), Engine::InvalidOperationError);
    // An entry without a data source gives plain data: a game that takes nothing from its lesson
    // plays from it, and one that wants content does not.
    auto bare =
        Engine::New<ClassroomActivity>(*memory, Engine::New<ActivityDataContract>(nullptr), std::nullopt);
    // The framework's first function now names the kind of data a game takes. With "ActivityData"
    // the bare copy is valid although its data source is null; with "WordListActivityData" the
    // same copy is not. The copy of the unknown game has a contract made the same way and fails in
    // both rounds, so its name decides and not its data.
    for (const char* expected : {"ActivityData", "WordListActivityData"}) {
        ClassroomActivity::SetFramework(
            {[expected](Data::VexelActivityType) { return std::optional<std::string>(expected); },
             [](const ClassroomActivity&) { return Engine::Ref<Engine::Object>(); }});
        // Wrapping in string_view compares the characters; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(bare->IsValid(), std::string_view(expected) == "ActivityData") << expected;
        EXPECT_FALSE(copy->IsValid()) << "a code-safe name that names no game is never played";
    }
    auto whispers = BuiltObject<ClassroomActivity>("11111111-0000-4000-8000-000000000003");
    // "  paper,@glue" becomes "Paper" and "glue": the leading blanks go, the first letter is
    // raised, and the item marked with @ loses the mark and stays in lower case.
    EXPECT_EQ(whispers->GetFormattedDescription(),
              "\n\n<b>Materials</b>\nPaper\nglue\n\n\n<b>Instructions</b>\nSit down");
    EXPECT_EQ(Engine::New<ClassroomActivity>()->Materials.size(), 0u);
    auto named = Engine::New<ClassroomActivity>();
    // A leading digit gets an N in front and the space is dropped, so "5 Alive" gives "N5Alive".
    // In the next name the brackets go too, and the letters keep their case.
    named->Name = "5 Alive";
    EXPECT_EQ(named->GetSafeName(), "N5Alive");
    named->Name = "Pig and Panda Masks (Craft)";
    EXPECT_EQ(named->GetSafeName(), "PigandPandaMasksCraft");
}

TEST(ClassroomLessons, LevelsNumberTheirLessonsAndBindEveryEntry) {
    ErrorLines log;
    Build(Classroom);
    auto course = BuiltObject<CurriculumCourse>("course");
    ASSERT_TRUE(course);
    ASSERT_EQ(course->Levels.size(), 1u);
    auto top = course->Levels[0];
    // The course document has no categories, which leaves the optional unset and not an empty
    // list.
    EXPECT_FALSE(course->Categories.has_value());
    ASSERT_EQ(top->Lessons.size(), 3u);
    // Numbers follow the place in the level and not the document: the third entry repeats the
    // first lesson's ID and is still "Lesson 3".
    EXPECT_EQ(top->Lessons[2]->DisplayName, "Lesson 3");
    ASSERT_EQ(top->CurriculumSubLevels.size(), 1u);
    // This lesson's document stands second in the top level but first in the sublevel, and takes
    // its number from the sublevel.
    EXPECT_EQ(top->CurriculumSubLevels[0]->Lessons[0]->DisplayName, "Lesson 1");
    // The document writes this ID with a capital B; ToString gives lower case.
    EXPECT_EQ(top->CurriculumSubLevels[0]->Id.ToString(), "33333333-0000-4000-8000-00000000000b");
    auto lesson = top->Lessons[0];
    // Of the four entries, the last names a data source but no activity and is left out.
    ASSERT_EQ(lesson->DigitalActivities.size(), 3u);
    EXPECT_EQ(lesson->DigitalActivities[0]->GetFormattedTitle(), "Memory Match");
    EXPECT_TRUE(lesson->DigitalActivities[0]->ActivityDataContract->DatasourceValid());
    // An entry without a data source still gets a contract, one that reports itself invalid and
    // prints as "N/A".
    EXPECT_FALSE(lesson->DigitalActivities[1]->ActivityDataContract->DatasourceValid());
    EXPECT_EQ(lesson->DigitalActivities[1]->ActivityDataContract->ToString(), "N/A");
    EXPECT_EQ(*lesson->GetFlashcards(), "Vocab Flashcards: cat");
    // The line " Phonemes: no" comes first but starts with a blank, so it is passed over for
    // "Phonemes: c".
    EXPECT_EQ(*lesson->GetPhonicCards(), "Phonemes: c");
    EXPECT_FALSE(top->Lessons[1]->HasDigitalOnlyOption());
    // The lesson leads back to the level that directly holds it, here the sublevel and not the top
    // level.
    EXPECT_EQ(CourseContextExtensions::GetLevel(top->CurriculumSubLevels[0]->Lessons[0].Get()),
              top->CurriculumSubLevels[0].Get());
    EXPECT_EQ(CourseContextExtensions::GetCourse(lesson.Get()), course.Get());
    bool required = false, lessonLine = false;
    // Other lines may be logged too, so the whole log is searched. The first message must match in
    // full; the second is sought as a part, because more text may follow "lesson: ".
    for (const auto& line : log.Lines) {
        required =
            required ||
            line == "activity requires \"WordList\" data but it wasn't provided. activity: \"Memory Match\"";
        lessonLine =
            lessonLine ||
            line.find("no activity data specified, but activitiy requires it: Memory Match lesson: ") !=
                std::string::npos;
    }
    EXPECT_TRUE(required);
    EXPECT_TRUE(lessonLine);
}

TEST(LibraryCategories, CategoriesKeepTheirUsableEntriesAndTheAccountHidesSome) {
    Data::CurriculumLocale::SetLanguage(Data::Language::Chinese);
    // The hidden IDs come as one comma-separated string. The comma at the end does no harm:
    // "cat-games" is still kept.
    CurriculumLibraryData::SetHiddenCategorySource([] { return std::string("cat-hidden,"); });
    Build(Classroom);
    auto library = BuiltObject<CurriculumLibraryData>("library");
    ASSERT_EQ(library->Categories.size(), 1u);
    auto games = library->Categories[0];
    EXPECT_EQ(games->DisplayName, "游戏");
    // The analytics name stays English while the display name follows the chosen language.
    EXPECT_EQ(games->AnalyticsName, "Games");
    // The first of the three entries has no activity and is dropped, so the indexes below are one
    // less than in the document.
    ASSERT_EQ(games->Activities.size(), 2u);
    EXPECT_TRUE(games->Activities[0]->ActivityDataContract->DatasourceValid());
    // Unlike a lesson entry, a category entry without a data source leaves the contract null.
    EXPECT_FALSE(games->Activities[1]->ActivityDataContract);
}

TEST(ClassroomDataSources, WordListsWithoutTheirListSayWhichAndStayUsable) {
    ErrorLines log;
    Build(R"([{"$type": "WordListDataSource, Orvane", "ID": "wl", "Name": "Empty"},
              {"$type": "LetsCountDataSource, Orvane", "ID": "lc", "Name": "Count"},
              {"$type": "SoundSortDataSourceDocument, Orvane", "Words": [], "ID": "ss"}])");
    auto list = BuiltObject<Client::Classroom::Curriculum::CurriculumWordList>("wl");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->Words.empty());
    // The sound sort has a word list, though an empty one, and adds no line; the other two have
    // none and log one each. Asserting the count first keeps the indexes below in range.
    ASSERT_EQ(log.Lines.size(), 2u);
    EXPECT_EQ(log.Lines[0], "#CurriculumWordList#[CurriculumWordList] Empty (wl) contains no word list");
    EXPECT_EQ(log.Lines[1], "#CurriculumLetsCount#[CurriculumLetsCount] Count (lc) contains no word list");
    EXPECT_FALSE(BuiltObject<Client::Classroom::Curriculum::CurriculumSoundSort>("ss")->DistractionWords);
    // Without a word list the result is an empty collection, so callers can go through it as
    // usual.
    EXPECT_TRUE(BuiltObject<Client::Classroom::Curriculum::CurriculumLetsCount>("lc")
                    ->GetMasterableElements()
                    .empty());
}
