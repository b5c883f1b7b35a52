/*
 * Builds small courses in memory and checks the walks over them: listing levels and lessons,
 * searching for a level, finding the level that holds a lesson, and mapping a history entry back
 * to a lesson. The helpers make CurriculumLevel trees first, and MakeCourse then wraps the top
 * ones in Level objects tied to their course. One CurriculumLesson can therefore sit in several
 * levels or courses, and the tests use this to see which place a search picks. The history test
 * registers its courses in static state, which the fixture resets afterwards.
 */
#include "teacher/curriculum/CollectionManager.h"
#include "teacher/curriculum/CurriculumCourse.h"
#include "teacher/curriculum/CurriculumLibraryCategory.h"
#include "teacher/platform/LessonHistoryMapping.h"

#include "engine/core/StaticReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

using namespace Client::Teacher;
namespace Models = Orvane::Wrenfold::Classroom::API::Models::Shared;

// The random ID keeps lessons apart: two places hold the same lesson only when the same object was
// put in both.
Engine::Ref<CurriculumLesson> MakeLesson(const std::string& name) {
    auto lesson = Engine::New<CurriculumLesson>();
    lesson->ID = Data::DocumentID::NewRandom();
    lesson->FullDisplayName = name;
    return lesson;
}

// Sub-levels are passed in ready made, so a tree is written from the inside out. An empty lesson
// list is allowed at any depth.
Engine::Ref<CurriculumLevel> MakeLevel(const std::string& name,
                                       std::vector<Engine::Ref<CurriculumLesson>> lessons,
                                       std::vector<Engine::Ref<CurriculumLevel>> subLevels = {}) {
    auto level = Engine::New<CurriculumLevel>();
    level->ID = Data::DocumentID::NewRandom();
    level->DisplayName = name;
    level->Lessons = std::move(lessons);
    level->SubLevels = std::move(subLevels);
    return level;
}

Engine::Ref<CurriculumCourse> MakeCourse(const std::vector<Engine::Ref<CurriculumLevel>>& levels) {
    auto course = Engine::New<CurriculumCourse>();
    course->ID = Data::DocumentID::NewRandom();
    // Level is constructed from the finished CurriculumLevel and the owning course. That course
    // pointer is how a lesson found later can be traced back to its course.
    for (const auto& level : levels)
        course->Levels.push_back(Engine::New<Level>(*level, course.Get()));
    return course;
}

std::vector<std::string> Names(const std::vector<Engine::Ref<Level>>& levels) {
    std::vector<std::string> names;
    for (const auto& level : levels)
        names.push_back(level->DisplayName);
    return names;
}
std::vector<std::string> Names(const std::vector<Engine::Ref<ClassroomLesson>>& lessons) {
    std::vector<std::string> names;
    for (const auto& lesson : lessons)
        names.push_back(lesson->FullDisplayName);
    return names;
}

class CourseWalk : public ::testing::Test {
protected:
    void TearDown() override { Engine::StaticReset::ResetAll(); }
};

// Levels come each before its sub-levels; lessons of the sub-levels before a level's own.
TEST_F(CourseWalk, LevelsArePreOrderAndALevelsOwnLessonsComeLast) {
    auto course =
        MakeCourse({MakeLevel("A", {MakeLesson("a1"), MakeLesson("a2")},
                              {MakeLevel("B", {MakeLesson("b1")}, {MakeLevel("C", {MakeLesson("c1")})})}),
                    MakeLevel("D", {MakeLesson("d1")})});
    EXPECT_EQ(Names(LessonExtensions::GetAllLevels(*course)), (std::vector<std::string>{"A", "B", "C", "D"}));
    // Traced through the tree: A descends to B, and B to C, so c1 comes out first, then b1 on the
    // way back, then A's own a1 and a2. D follows only when A is complete.
    EXPECT_EQ(Names(LessonExtensions::GetAllLessons(*course)),
              (std::vector<std::string>{"c1", "b1", "a1", "a2", "d1"}));
    // Started from a single level, the walk gives the same order and stops at the end of that
    // level, without d1.
    EXPECT_EQ(Names(TeacherPlatformExtensions::GetAllLessons(*course->Levels[0])),
              (std::vector<std::string>{"c1", "b1", "a1", "a2"}));
}

// The search looks only beneath the top levels, depth first.
TEST_F(CourseWalk, TheLevelSearchNeverTestsTheTopLevels) {
    auto course =
        MakeCourse({MakeLevel("A", {}, {MakeLevel("B", {}, {MakeLevel("C", {})}), MakeLevel("C", {})})});
    auto named = [](const std::string& name) {
        // The name is captured by value because the returned predicate outlives the string passed
        // to named.
        return [name](const Level& level) { return level.DisplayName == name; };
    };
    // A exists in the course, but only at the top, so the search must come back empty.
    EXPECT_EQ(LessonExtensions::SearchForLevel(*course, named("A")), nullptr);
    auto found = LessonExtensions::SearchForLevel(*course, named("C"));
    ASSERT_NE(found, nullptr);
    // The first C met depth first is B's, not A's second sub-level.
    EXPECT_EQ(found, course->Levels[0]->CurriculumSubLevels[0]->CurriculumSubLevels[0]);
}

// Of the direct sub-levels that hold a lesson the last wins; a deeper level only when it comes
// before any of them.
TEST_F(CourseWalk, TheLevelHoldingALessonIsTheLastDirectOneOrAnEarlierDeepOne) {
    auto shared = MakeLesson("shared");
    auto course = MakeCourse(
        {MakeLevel("Top", {},
                   {MakeLevel("First", {shared}), MakeLevel("Deep", {}, {MakeLevel("Deeper", {shared})}),
                    MakeLevel("Last", {shared})})});
    // First matches directly and from then on Deeper cannot win; Last matches directly too and
    // replaces First.
    auto level = LessonExtensions::FindMatchedLevel(*course->Levels[0], *shared);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->DisplayName, "Last");
    // With First gone, Deep is visited before a direct match has been found. Deeper is taken, and
    // Last no longer replaces it.
    auto early = MakeCourse({MakeLevel(
        "Top", {}, {MakeLevel("Deep", {}, {MakeLevel("Deeper", {shared})}), MakeLevel("Last", {shared})})});
    level = LessonExtensions::FindMatchedLevel(*early->Levels[0], *shared);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->DisplayName, "Deeper");
}

// A class's history entry finds the lesson it records: in its own course only when it names
// one, in the teacher's courses in order otherwise; nothing without a lesson id, for a lesson
// no longer taught, or for an id the curriculum writes in capitals.
TEST_F(CourseWalk, AHistoryEntryMapsBackToItsLesson) {
    auto lesson = MakeLesson("taught");
    auto capital = MakeLesson("capital");
    const auto capitalGuid = Engine::Guid::New();
    // The lesson's ID is the same GUID written in capitals, while the GUID kept in an entry turns
    // into the lower-case form. The two are equal as numbers and differ as text.
    std::string upper = capitalGuid.ToString();
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char may hold.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    capital->ID = Data::DocumentID(upper);
    auto first = MakeCourse({MakeLevel("First", {lesson, capital})});
    auto second = MakeCourse({MakeLevel("Second", {}, {MakeLevel("Inner", {lesson})})});
    CollectionManager::CurriculumObjects().Register(first);
    CollectionManager::CurriculumObjects().Register(second);
    // The second course stands first on purpose of order: the lesson is in both, so the result
    // shows which course was tried first.
    const std::vector<Engine::Ref<CurriculumCourse>> teacher{second, first};
    // Lessons are compared by the course they belong to, since both courses hold the same lesson.
    // A null lesson gives a null course.
    const auto inCourse = [](const Engine::Ref<ClassroomLesson>& found) {
        return found ? CourseContextExtensions::GetCourse(found.Get()) : nullptr;
    };

    Models::HistoricalLesson entry;
    // A new entry has no lesson ID, which must give null and not an error.
    EXPECT_EQ(LessonExtensions::ToClassroomLesson(entry, teacher), nullptr);
    entry.LessonId = lesson->ID.ToGuid();
    EXPECT_EQ(inCourse(LessonExtensions::ToClassroomLesson(entry, teacher)), second.Get());
    // Naming a course overrides the list order: the lesson now comes from first, although second
    // is still ahead of it.
    entry.CourseId = first->ID.ToGuid();
    EXPECT_EQ(inCourse(LessonExtensions::ToClassroomLesson(entry, teacher)), first.Get());
    EXPECT_EQ(LessonExtensions::GetPotentialCoursesForHistoricalLesson(entry, teacher).size(), 1u);
    // A course ID that matches none of the teacher's courses leaves no candidates. There is no
    // fall back to the other courses, even though the lesson is taught in both.
    entry.CourseId = Engine::Guid::New();
    EXPECT_TRUE(LessonExtensions::GetPotentialCoursesForHistoricalLesson(entry, teacher).empty());
    EXPECT_EQ(LessonExtensions::ToClassroomLesson(entry, teacher), nullptr);
    // The course ID is cleared so that the null results below come from the lesson ID alone.
    entry.CourseId.reset();
    entry.LessonId = Engine::Guid::New();
    EXPECT_EQ(LessonExtensions::ToClassroomLesson(entry, teacher), nullptr);
    // This GUID does belong to a lesson in first, but the match is made on the text of the ID, so
    // one ending in "AB" is not found by "ab".
    entry.LessonId = capitalGuid;
    EXPECT_EQ(LessonExtensions::ToClassroomLesson(entry, teacher), nullptr);
}

} // namespace
