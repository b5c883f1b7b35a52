#include "teacher/curriculum/CurriculumLibraryCategory.h"
#include "teacher/platform/LessonScheduler.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using namespace Client::Teacher;
using Client::Teacher::Platform::LessonScheduler;
using Client::Teacher::Platform::PlainTime;
namespace Models = Orvane::Wrenfold::Classroom::API::Models::Shared;

PlainTime At(int y, unsigned m, unsigned d, int hour = 0) {
    return sys_days(year(y) / month(m) / day(d)) + hours(hour);
}
Models::DateTime Written(PlainTime time) { return {system_clock::time_point(time), 0}; }
Models::SchoolTerms Term(PlainTime start, PlainTime end) { return {"Term", Written(start), Written(end)}; }
int Weekday(PlainTime time) { return int(weekday(floor<days>(time)).c_encoding()); }

/// A course of two levels: the first holds `first` lessons and a sub-level of three, the second
/// two lessons, so that a level's own lessons come before its sub-level's.
struct Course {
    explicit Course(int first = 12) : Course_(Engine::New<CurriculumCourse>()) {
        auto makeLevel = [&](const std::string& name, int lessons) {
            auto level = Engine::New<CurriculumLevel>();
            level->ID = Data::DocumentID::NewRandom();
            level->DisplayName = name;
            for (int i = 0; i < lessons; ++i) {
                auto lesson = Engine::New<CurriculumLesson>();
                lesson->ID = Data::DocumentID::NewRandom();
                lesson->FullDisplayName = name + " - lesson " + std::to_string(i + 1);
                level->Lessons.push_back(lesson);
            }
            return level;
        };
        auto one = makeLevel("One", first);
        one->SubLevels.push_back(makeLevel("One and a half", 3));
        Course_->Levels.push_back(Engine::New<Level>(*one, Course_.Get()));
        Course_->Levels.push_back(Engine::New<Level>(*makeLevel("Two", 2), Course_.Get()));
        Packages = LessonScheduler::GetAllLessonLevelPackages(Course_.Get());
    }
    Engine::Ref<ClassroomLesson> Lesson(size_t index) const { return Packages.at(index).Lesson; }
    Engine::Ref<CurriculumCourse> Course_;
    std::vector<LessonScheduler::LessonLevelPackage> Packages;
};

/// A scheduler over plain values: the terms, the history, the starting lessons and the clock.
struct World {
    std::optional<std::vector<Models::SchoolTerms>> Terms;
    std::vector<Models::HistoricalLesson> History;
    std::optional<std::string> StartingLessons;
    PlainTime Now = At(2026, 12, 30, 10);

    LessonScheduler Make() {
        LessonScheduler::Sources sources;
        sources.Terms = [this] { return Terms; };
        sources.History = [this] { return History; };
        sources.StartingLessons = [this] { return StartingLessons; };
        sources.Now = [this] { return Now; };
        return LessonScheduler(sources);
    }
    void Done(const ClassroomLesson& lesson, bool scheduled, PlainTime when) {
        Models::HistoricalLesson entry;
        entry.Id = Engine::Guid::New();
        entry.LessonId = lesson.Guid;
        entry.Scheduled = scheduled;
        entry.StartedAt = Written(when);
        History.push_back(entry);
    }
};

TEST(LessonScheduler, LessonsComeInLevelOrderWithALevelsOwnBeforeItsSubLevels) {
    Course course(2);
    ASSERT_EQ(course.Packages.size(), 7u);
    const std::vector<std::string> levels = {
        "One", "One", "One and a half", "One and a half", "One and a half", "Two", "Two"};
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(course.Packages[i].Level->DisplayName, levels[i]) << i;
    EXPECT_EQ(course.Packages[2].Lesson->FullDisplayName, "One and a half - lesson 1");
}

// A class with no teaching days and a school with no terms, on a Wednesday: today, Friday and
// Monday, one lesson each in the course's order; the class record keeps its empty days.
TEST(LessonScheduler, NoDaysAndNoTermsPlanMondayWednesdayAndFridayFromToday) {
    Course course;
    World world;
    ASSERT_EQ(Weekday(world.Now), 3);
    auto scheduler = world.Make();
    Models::Class cl;
    scheduler.BuildSchedule(cl, course.Course_);
    EXPECT_TRUE(cl.ClassDays.empty()) << "the default days went into the class record";
    ASSERT_GE(scheduler.ScheduledLessons.size(), 4u);
    const PlainTime expected[] = {At(2026, 12, 30, 10), At(2027, 1, 1, 10), At(2027, 1, 4, 10),
                                  At(2027, 1, 6, 10)};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(scheduler.ScheduledLessons[i].LessonDate, expected[i]) << i;
        EXPECT_EQ(scheduler.ScheduledLessons[i].Lesson, course.Lesson(i)) << i;
    }
    // 365 days of three teaching days a week is more than the course: it ends with its last lesson.
    EXPECT_EQ(scheduler.ScheduledLessons.size(), course.Packages.size());
    EXPECT_EQ(scheduler.AvailableDays.size(), 157u);
    EXPECT_EQ(scheduler.NextLesson()->Lesson, course.Lesson(0));
    EXPECT_EQ(scheduler.ScheduledLessons[3].LevelName(), "One");
}

// Only a lesson done as a planned one moves the plan: the 10th done as planned makes the 11th
// the first at the next build, and the 4th upcoming lesson is not "soon".
TEST(LessonScheduler, TheTenthDoneAsPlannedMakesTheEleventhNext) {
    Course course;
    World world;
    Models::Class cl;
    cl.ClassDays = {Models::DayOfWeek::Wednesday};
    world.Done(*course.Lesson(9), false, At(2026, 12, 23, 9));
    auto scheduler = world.Make();
    scheduler.BuildSchedule(cl, course.Course_);
    EXPECT_EQ(scheduler.ScheduledLessons.front().Lesson, course.Lesson(0)) << "an unplanned lesson moved it";

    // Done since the build, it is seen at once: the plan's entries up to it are behind.
    world.Done(*course.Lesson(9), true, At(2026, 12, 28, 9));
    EXPECT_EQ(scheduler.NextLesson()->Lesson, course.Lesson(10));
    EXPECT_EQ(scheduler.ScheduledLessons.front().Lesson, course.Lesson(0))
        << "the plan changed without a build";
    scheduler.BuildSchedule(cl, course.Course_);
    ASSERT_FALSE(scheduler.ScheduledLessons.empty());
    EXPECT_EQ(scheduler.ScheduledLessons.front().Lesson, course.Lesson(10));
    EXPECT_EQ(scheduler.ScheduledLessons.front().LessonDate, world.Now);
    EXPECT_EQ(scheduler.RemainingLessons(), int(course.Packages.size()) - 10);
    EXPECT_TRUE(scheduler.IsScheduledSoon(*course.Lesson(12)));
    EXPECT_FALSE(scheduler.IsScheduledSoon(*course.Lesson(13)));
    EXPECT_FALSE(scheduler.IsScheduledSoon(*course.Lesson(9)));

    // Playing the next planned one is seen at once, without a build.
    world.Done(*course.Lesson(10), true, At(2026, 12, 30, 11));
    EXPECT_EQ(scheduler.NextLesson()->Lesson, course.Lesson(11));
    EXPECT_EQ(scheduler.GetIncompleteCount(scheduler.ScheduledLessons),
              int(scheduler.ScheduledLessons.size()) - 1);
}

// Two terms with a holiday between: while a term runs only the class's days inside a term
// teach; in the holiday the next 365 days do; a moment equal to a term's start is not "running"
// for the teaching days but is the current term.
TEST(LessonScheduler, TermsBoundTheTeachingDays) {
    Course course;
    World world;
    world.Terms = std::vector{Term(At(2026, 9, 1), At(2026, 12, 20)), Term(At(2027, 1, 5), At(2027, 3, 30))};
    Models::Class cl;
    cl.ClassDays = {Models::DayOfWeek::Tuesday};
    struct Case {
        PlainTime now;
        size_t days;
        PlainTime first;
    } cases[] = {
        // 16 Tuesdays from 1 September to 15 December, 13 from 5 January to 30 March.
        {At(2026, 10, 10, 9), 29, At(2026, 10, 13)},
        // Between terms: every Tuesday of the year from now, at now's time of day.
        {At(2026, 12, 28, 9), 52, At(2026, 12, 29, 9)},
        {At(2026, 9, 1), 53, At(2026, 9, 1)},
    };
    for (const auto& c : cases) {
        world.Now = c.now;
        auto scheduler = world.Make();
        scheduler.BuildSchedule(cl, course.Course_);
        EXPECT_EQ(scheduler.AvailableDays.size(), c.days);
        for (auto day : scheduler.AvailableDays)
            EXPECT_FALSE(day > At(2026, 12, 20) && day < At(2027, 1, 5) && c.days == 29)
                << "a holiday Tuesday";
        ASSERT_FALSE(scheduler.ScheduledLessons.empty());
        EXPECT_EQ(scheduler.ScheduledLessons.front().LessonDate, c.first);
    }
    world.Now = At(2026, 9, 1);
    EXPECT_EQ(world.Make().GetCurrentTerm().Start, Written(At(2026, 9, 1)));
}

// A term's bounds hold: a lesson done on its first day, or on its last when it ends at midnight,
// counts as done in the term.
TEST(LessonScheduler, LessonsOnATermsFirstAndLastDayCountInIt) {
    Course course;
    World world;
    world.Terms = std::vector{Term(At(2026, 9, 1), At(2026, 12, 20))};
    world.Now = At(2026, 10, 10, 9);
    world.Done(*course.Lesson(0), true, At(2026, 9, 1));
    world.Done(*course.Lesson(1), true, At(2026, 12, 20, 14));
    world.Done(*course.Lesson(2), true, At(2026, 12, 21, 9));
    world.Done(*course.Lesson(3), false, At(2026, 10, 1, 9));
    auto scheduler = world.Make();
    Models::Class cl;
    scheduler.BuildSchedule(cl, course.Course_);
    EXPECT_EQ(scheduler.GetLessonCompleteForTerm(), 2);
}

TEST(LessonScheduler, TheStartingLessonFlagNamesWhereThePlanBegins) {
    Course course;
    World world;
    Models::Class cl;
    struct Case {
        std::string flag;
        int index;
    } cases[] = {
        {Engine::Guid::New().ToString() + "," + course.Lesson(4)->GetId(), 3},
        {"," + course.Lesson(6)->GetId(), 5},
        {[&] {
             auto id = course.Lesson(4)->GetId();
             for (auto& c : id)
                 c = char(std::toupper(static_cast<unsigned char>(c)));
             return id;
         }(),
         -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        world.StartingLessons = c.flag;
        auto scheduler = world.Make();
        scheduler.BuildSchedule(cl, course.Course_);
        EXPECT_EQ(scheduler.GetIndexOfStartingLesson(), c.index) << c.flag;
        EXPECT_EQ(scheduler.ScheduledLessons.front().Lesson, course.Lesson(size_t(c.index + 1))) << c.flag;
    }
    // A starting lesson further on than the last planned one wins.
    world.StartingLessons = course.Lesson(4)->GetId();
    world.Done(*course.Lesson(1), true, At(2026, 12, 28));
    auto scheduler = world.Make();
    scheduler.BuildSchedule(cl, course.Course_);
    EXPECT_EQ(scheduler.GetIndexOfHighestLesson(), 3);
}

// On a Sunday the week runs from today at 00:00 to the next Sunday at 00:00, both included.
TEST(LessonScheduler, ThisWeekIncludesTheNextSundayAtMidnight) {
    Course course;
    World world;
    world.Now = At(2027, 1, 3);
    ASSERT_EQ(Weekday(world.Now), 0);
    Models::Class cl;
    cl.ClassDays = {Models::DayOfWeek::Sunday, Models::DayOfWeek::Thursday};
    auto scheduler = world.Make();
    scheduler.BuildSchedule(cl, course.Course_);
    const auto week = scheduler.GetLessonsForThisWeek();
    ASSERT_EQ(week.size(), 3u);
    EXPECT_EQ(week.front().LessonDate, At(2027, 1, 3));
    EXPECT_EQ(week.back().LessonDate, At(2027, 1, 10));
}

TEST(LessonScheduler, NoCourseLeavesAnEmptyPlan) {
    World world;
    auto scheduler = world.Make();
    Models::Class cl;
    scheduler.BuildSchedule(cl, Engine::Ref<CurriculumCourse>());
    EXPECT_TRUE(scheduler.ScheduledLessons.empty());
    EXPECT_FALSE(scheduler.NextLesson());
    EXPECT_EQ(scheduler.RemainingLessons(), 0);
}

} // namespace
