#pragma once

#include "teacher/curriculum/CurriculumCourse.h"
#include "teacher/platform/UserCourseData.h"

#include "services/models/ClassroomModels.h"

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Client::Teacher::Platform {

namespace ClassroomModels = Orvane::Wrenfold::Classroom::API::Models::Shared;

/// A local date and time as a wall clock shows it; term dates and lesson starts are compared
/// in this form, as written, with no change of time zone.
using PlainTime = std::chrono::sys_seconds;

/// One entry of a class's plan: a lesson on one teaching day.
struct ScheduledLesson {
    ScheduledLesson(Engine::Ref<ClassroomLesson> lesson, PlainTime lessonDate,
                    Engine::Ref<Teacher::Level> level)
        : Lesson(std::move(lesson)), LessonDate(lessonDate), Level(std::move(level)) {}

    Engine::Ref<ClassroomLesson> Lesson;
    PlainTime LessonDate;
    Engine::Ref<Teacher::Level> Level;

    /// Whether `history` has the lesson done as a planned one.
    bool IsComplete(const std::vector<ClassroomModels::HistoricalLesson>& history) const;
    std::string LevelName() const;
    std::string ToFormattedString() const;
};

/// Lays a class's course out over its teaching days, one lesson a day from today on, carrying
/// on after the last lesson the class did as a planned one. The plan lives in memory only and
/// is made anew by each build; what was done comes from the class's history, read live.
class LessonScheduler {
public:
    struct LessonLevelPackage {
        LessonLevelPackage(Engine::Ref<ClassroomLesson> lesson, Engine::Ref<Teacher::Level> level)
            : Level(std::move(level)), Lesson(std::move(lesson)) {}
        Engine::Ref<Teacher::Level> Level;
        Engine::Ref<ClassroomLesson> Lesson;
    };

    /// What the plan is made from. Each reads the classroom service by default; a test puts its own.
    struct Sources {
        std::function<std::optional<std::vector<ClassroomModels::SchoolTerms>>()> Terms;
        std::function<std::vector<ClassroomModels::HistoricalLesson>()> History;
        std::function<std::optional<std::string>()> StartingLessons;
        std::function<PlainTime()> Now;
        std::function<CurriculumChoice()> Choice;
        /// Records a class's course as the class store does: at once, then posted.
        std::function<void(const Engine::Ref<CurriculumCourse>&)> UpdateCourse;
    };

    LessonScheduler();
    explicit LessonScheduler(Sources sources);

    static constexpr std::array<ClassroomModels::DayOfWeek, 3> DefaultDaysOfWeek = {
        ClassroomModels::DayOfWeek::Monday, ClassroomModels::DayOfWeek::Wednesday,
        ClassroomModels::DayOfWeek::Friday};
    static constexpr size_t SoonCount = 3;

    std::vector<ScheduledLesson> ScheduledLessons;
    std::vector<PlainTime> AvailableDays;
    Engine::Ref<CurriculumCourse> ScheduledCourse;

    /// Builds the plan of `cl` for its default course.
    void BuildSchedule(const ClassroomModels::Class& cl);
    void BuildSchedule(const ClassroomModels::Class& cl, Engine::Ref<CurriculumCourse> selectedCourse);
    /// Makes `course` the class's course, and rebuilds the plan for it when asked.
    void SetSelectedCourse(const Engine::Ref<CurriculumCourse>& course,
                           const ClassroomModels::Class& classData, bool buildSchedule);

    std::optional<ScheduledLesson> NextLesson() const;
    /// The plan after its last entry that was done, by date.
    std::vector<ScheduledLesson> GetOrderedSchedule() const;
    bool IsScheduledSoon(const ClassroomLesson& lesson) const;
    bool IsComplete(const ScheduledLesson& lesson) const { return lesson.IsComplete(_sources.History()); }
    /// From this week's Sunday at 00:00 to the next one's, both included.
    std::vector<ScheduledLesson> GetLessonsForThisWeek() const;
    std::vector<ScheduledLesson> GetAllBetweenDates(PlainTime start, PlainTime end) const;
    /// The term running now, or a made-up year around today.
    ClassroomModels::SchoolTerms GetCurrentTerm() const;
    int AvailableDaysCountInCurrentTerm() const;
    int TotalLessonsInTerms() const;
    int RemainingLessons() const;
    int GetLessonCompleteForTerm() const;
    int GetIncompleteCount(const std::vector<ScheduledLesson>& lessons) const;
    int GetIndexOfStartingLesson() const;
    int GetIndexOfHighestLesson() const;
    std::optional<ClassroomModels::HistoricalLesson> GetLastScheduled() const;

    static std::vector<LessonLevelPackage> GetAllLessonLevelPackages(const CurriculumCourse* course);
    static bool LessonPackagesContainHistoricalLesson(const std::vector<LessonLevelPackage>& packages,
                                                      const ClassroomModels::HistoricalLesson& lesson);
    static bool LessonPackageMatchesHistoricalLesson(const LessonLevelPackage& package,
                                                     const ClassroomModels::HistoricalLesson& lesson);
    /// The teaching days: the days of the week asked for (Monday, Wednesday and Friday for none)
    /// within the terms while one runs, otherwise within the next 365 days from `now`.
    static std::vector<PlainTime>
    GetDaysAvailable(std::vector<ClassroomModels::DayOfWeek> daysAvailable,
                     const std::optional<std::vector<ClassroomModels::SchoolTerms>>& terms, PlainTime now);

    /// A time from the service as a plain local time.
    static PlainTime Plain(const ClassroomModels::DateTime& time);
    static PlainTime Today(PlainTime now);
    static PlainTime LocalNow();

private:
    Sources _sources;
    std::vector<LessonLevelPackage> _allPossibleLessons;
};

} // namespace Client::Teacher::Platform
