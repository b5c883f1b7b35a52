/*
 * Exercises the tools that walk loaded documents: validation, dependency search, structure
 * permutations, filter keys and level walks. Tests that need documents make their own Stores and
 * read a JSON array into it, so links resolve only among that test's documents. Read returns them
 * in array order, which is why the tests pick them out by index.
 */
#include "../TestSupport.h"
#include "curriculum/CurriculumDocuments.h"
#include "curriculum/Errors.h"
#include "curriculum/utility/CurriculumFilters.h"
#include "curriculum/utility/DependencyTools.h"
#include "curriculum/utility/DocumentValidator.h"
#include "curriculum/utility/StructureExtensions.h"

#include <gtest/gtest.h>

using namespace Orvane::Curriculum::Data;
using namespace Orvane::Curriculum::Data::Documents;
using namespace Orvane::Curriculum::Data::Utility;
using namespace CurriculumTests;

TEST(Validator, RequiredValuesAndBrokenLinksAreReported) {
    Stores stores;
    auto documents = stores.Read(R"([
        {"$type": "Lesson, Orvane", "LessonEntries": [], "ID": "empty", "Name": "Empty"},
        {"$type": "Lesson, Orvane", "ID": "absent", "Name": "Absent"},
        {"$type": "Word, Orvane", "ID": "w"},
        {"$type": "WordListDataSource, Orvane", "Words": ["w", "missing"], "ID": "wl", "Name": "List"},
        {"$type": "Grapheme, Orvane", "Symbol": "", "ID": "g"}])");
    std::vector<std::string> errors;
    EXPECT_FALSE(DocumentValidator::Validate(*documents[0], errors));
    // An empty list and an absent one both fail, each with its own message.
    EXPECT_EQ(errors, (std::vector<std::string>{"LessonEntries was an empty list"}));
    errors.clear();
    EXPECT_FALSE(DocumentValidator::Validate(*documents[1], errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"LessonEntries was null"}));
    errors.clear();
    // A word with nothing but an ID is valid and adds no message, so the list needs no clearing
    // before the next call.
    EXPECT_TRUE(DocumentValidator::Validate(*documents[2], errors));
    EXPECT_FALSE(DocumentValidator::Validate(*documents[3], errors));
    // "w" resolves and "missing" doesn't, which gives one error. The message names the document
    // holding the link, not the ID that was sought.
    EXPECT_EQ(errors, (std::vector<std::string>{"Link couldn't be retrieved for List (wl)"}));
    errors.clear();
    EXPECT_FALSE(DocumentValidator::Validate(*documents[4], errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"Symbol string was null or empty"}));
}

TEST(DependencyTools, TheChartHoldsWhatTheRootsReach) {
    Stores stores;
    auto documents = stores.Read(R"([
        {"$type": "Course, Orvane", "Levels": ["level"], "ID": "course"},
        {"$type": "Level, Orvane", "Lessons": ["lesson"], "ID": "level"},
        {"$type": "Lesson, Orvane", "ID": "lesson"},
        {"$type": "Lesson, Orvane", "ID": "lonely"},
        {"$type": "WordListDataSource, Orvane", "Words": ["w"], "ID": "wl"},
        {"$type": "Lesson, Orvane", "LessonEntries": [{"WordListDataSource": "wl"}], "ID": "user"},
        {"$type": "Word, Orvane", "ID": "w"}])");
    Finder finder(Finder::DefaultSearchDepth);
    // The course reaches "lesson" by way of "level". Nothing links to "lonely", so it stays out of
    // the chart even though it is in the store.
    DependencyChart chart(stores.Documents->Documents(), finder);
    EXPECT_TRUE(chart.Contains(*documents[0]));
    EXPECT_TRUE(chart.Contains(*documents[2]));
    EXPECT_FALSE(chart.Contains(*documents[3]));
    // Only direct users count: "wl" links to the word, while the lesson "user" reaches it through
    // "wl" and is left out.
    auto users = DependencyFinder::GetDependencies(*documents[6], stores.Documents->Documents());
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0], documents[4]);
    // The link sits inside a lesson entry, but the lesson that holds the entry is what is
    // reported.
    auto entryUsers = Finder::FindAllReferences(*documents[4], *stores.Documents);
    ASSERT_EQ(entryUsers.size(), 1u);
    EXPECT_EQ(entryUsers[0], documents[5]);

    DocumentProcessor processor;
    std::vector<std::string> seen;
    processor.AddProcessor<LessonDocument>(
        [&](LessonDocument& lesson) { seen.push_back("a:" + lesson.ID.ToString()); });
    // A second processor for the same type is added beside the first and doesn't replace it. Both
    // run on one lesson, in the order added, before the next lesson is taken; documents of other
    // types are passed over.
    processor.AddProcessor<LessonDocument>(
        [&](LessonDocument& lesson) { seen.push_back("b:" + lesson.ID.ToString()); });
    processor.Run(*stores.Documents);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"a:lesson", "b:lesson", "a:lonely", "b:lonely", "a:user", "b:user"}));
}

TEST(StructurePermutations, FillingsFollowTheSlotsInFileOrder) {
    Stores stores;
    auto documents = stores.Read(R"([
        {"$type": "Word, Orvane", "ID": "a"}, {"$type": "Word, Orvane", "ID": "b"}, {"$type": "Word, Orvane", "ID": "c"},
        {"$type": "Structure, Orvane", "InputWords": {"2": ["a", "b"], "1": ["c"]}, "ID": "legacy"},
        {"$type": "SimpleStructure, Orvane", "FocusWords": ["c", "a"], "DerivedFrom": ["legacy"], "ID": "s1"},
        {"$type": "SimpleStructure, Orvane", "FocusWords": ["a", "b", "c"], "DerivedFrom": ["legacy"], "ID": "s2"}])");
    auto legacy = Engine::Cast<LegacyStructureDocument>(documents[3]);
    // Slot "2" stands before slot "1" in the JSON, and that order is kept instead of sorting by
    // number. Two words for the first slot times one for the second give {a, c} and {b, c}.
    auto fillings = StructureExtensions::GetAllPermutations(*legacy);
    ASSERT_EQ(fillings.size(), 2u);
    EXPECT_EQ(fillings[0][0]->ID().ToString(), "a");
    EXPECT_EQ(fillings[1][1]->ID().ToString(), "c");
    // The word order of a simple structure doesn't matter, as s1 lists c before a and is still
    // found. An extra word doesn't rule one out either: s2 has all three.
    auto permutations = StructureExtensions::FindAllSimpleStructurePermutations(*stores.Documents);
    ASSERT_EQ(permutations.size(), 2u);
    EXPECT_EQ(permutations[0].Structure->ID.ToString(), "s1");
    EXPECT_EQ(permutations[1].Structure->ID.ToString(), "s2");
    auto s1 = Engine::Cast<SimpleStructureDocument>(documents[4]);
    // There are two fillings but only s1 is offered, so sorting throws instead of returning a
    // partial result.
    EXPECT_THROW(StructureExtensions::SortStructurePairIntoPermutations(*legacy, {s1}),
                 Engine::InvalidOperationError);
}

TEST(FilterSet, KeysNameTheActivityTypeAndTheElement) {
    CurriculumFilterHashSet set;
    // Add returns whether the key was new, so the same activity and ID give false the second time.
    EXPECT_TRUE(set.Add(VexelActivityType::Flashcards, DocumentID("abc")));
    EXPECT_FALSE(set.Add(VexelActivityType::Flashcards, DocumentID("abc")));
    EXPECT_TRUE(set.Contains(VexelActivityType::Flashcards, DocumentID("abc")));
    // A key is the activity's number, a '#' and the element's ID. The part before the '#' must be
    // a number, so "x#abc" throws.
    EXPECT_EQ(CurriculumFilterHashSet::FromHashSetKey("13#abc"),
              (std::pair<int32_t, std::string>{13, "abc"}));
    EXPECT_THROW(CurriculumFilterHashSet::FromHashSetKey("x#abc"), FormatError);
    // Two empty sets count as matching.
    EXPECT_TRUE(CurriculumFilterHashSet::ContentsMatch(CurriculumFilterHashSet(), CurriculumFilterHashSet()));
}

TEST(LevelWalks, LeafLevelsAndSubLevelLessonsComeFirst) {
    Stores stores;
    auto documents = stores.Read(R"([
        {"$type": "Course, Orvane", "Levels": ["top"], "ID": "course"},
        {"$type": "Level, Orvane", "SubLevels": ["b", "c"], "Lessons": ["a1"], "ID": "top"},
        {"$type": "Level, Orvane", "Lessons": ["b1"], "ID": "b"},
        {"$type": "Level, Orvane", "Lessons": ["c1"], "ID": "c"},
        {"$type": "Lesson, Orvane", "ID": "a1"}, {"$type": "Lesson, Orvane", "ID": "b1"},
        {"$type": "Lesson, Orvane", "ID": "c1"}])");
    auto course = Engine::Cast<CourseDocument>(documents[0]);
    // "top" has sub-levels and is therefore not a leaf, which leaves b and c.
    auto levels = ExtensionMethods::GetAllLevels(*course);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]->ID.ToString(), "b");
    std::vector<std::string> lessons;
    // Unlike the level walk, this one keeps the lessons of "top" itself, placing a1 after those of
    // its sub-levels.
    for (const auto& lesson : ExtensionMethods::GetAllLessons(*course))
        lessons.push_back(lesson->ID.ToString());
    EXPECT_EQ(lessons, (std::vector<std::string>{"b1", "c1", "a1"}));
}
