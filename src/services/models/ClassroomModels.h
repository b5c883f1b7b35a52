#pragma once

#include "services/models/SharedModels.h"

namespace Orvane::Wrenfold::Shared::Course {

struct SubjectInfo {
    API::Models::Shared::Guid Id;
    std::optional<std::string> Name, Description;
    std::vector<std::string> Words, GrammaticalStructures;
};
BOOST_DESCRIBE_STRUCT(SubjectInfo, (), (Id, Name, Description, Words, GrammaticalStructures))

struct ActivityInfo {
    std::optional<std::string> Name;
    API::Models::Shared::TimeSpan Duration;
    std::vector<AgeGroup> AgeGroups;
    std::vector<ActivityTag> Tags;
};
BOOST_DESCRIBE_STRUCT(ActivityInfo, (), (Name, Duration, AgeGroups, Tags))

} // namespace Orvane::Wrenfold::Shared::Course

namespace Orvane::Wrenfold::Classroom::API::Models::Shared {

using namespace Orvane::Wrenfold::API::Models::Shared;

namespace Course {
struct Course {
    Guid Id;
    std::optional<std::string> Name;
};
BOOST_DESCRIBE_STRUCT(Course, (), (Id, Name))

struct LessonEntry {
    std::optional<Wrenfold::Shared::Course::SubjectInfo> Subject;
    std::optional<Wrenfold::Shared::Course::ActivityInfo> Activity;
};
BOOST_DESCRIBE_STRUCT(LessonEntry, (), (Subject, Activity))

struct Lesson {
    std::optional<std::string> Name;
    int32_t Index = 0;
    std::vector<LessonEntry> LessonEntries;
};
BOOST_DESCRIBE_STRUCT(Lesson, (), (Name, Index, LessonEntries))
} // namespace Course

struct ClassroomUser : ApplicationUser {
    ClassroomUser() { Role = RoleType::Teacher; }
    Guid SchoolId;
    std::optional<std::string> SchoolName;
    ClassroomFeatureLevel FeatureLevel{};
    bool RequiresSurvey = false;
};
BOOST_DESCRIBE_STRUCT(ClassroomUser, (ApplicationUser), (SchoolId, SchoolName, FeatureLevel, RequiresSurvey))

struct SchoolTerms {
    std::optional<std::string> Name;
    DateTime Start, End;
};
BOOST_DESCRIBE_STRUCT(SchoolTerms, (), (Name, Start, End))

struct Class {
    Guid Id;
    std::optional<std::string> Name;
    AgeGroup AgeGroup = AgeGroup::None;
    PreferedDurationGroup Duration = PreferedDurationGroup::Duration1;
    std::vector<DayOfWeek> ClassDays;
    std::optional<Guid> CourseId;
    std::optional<Course::Lesson> NextScheduledLesson;
};
BOOST_DESCRIBE_STRUCT(Class, (), (Id, Name, AgeGroup, Duration, ClassDays, CourseId, NextScheduledLesson))

struct School {
    Guid Id;
    std::optional<std::string> Name, Description;
    bool CanPrint = false;
    bool CanSync = false;
    std::vector<SchoolTerms> Terms;
    std::vector<Class> Classes;
    std::optional<Guid> SchoolGroupId;
    CurriculumPreference CurriculumPreference = CurriculumPreference::All;
};
BOOST_DESCRIBE_STRUCT(School, (),
                      (Id, Name, Description, CanPrint, CanSync, Terms, Classes, SchoolGroupId,
                       CurriculumPreference))

struct Student {
    Guid Id;
    std::optional<std::string> Name, EnglishName;
    std::optional<Avatar> Avatar;
    std::optional<DateTime> LastSeenAt;
};
BOOST_DESCRIBE_STRUCT(Student, (), (Id, Name, EnglishName, Avatar, LastSeenAt))

struct StudentAccount : Student {
    std::optional<std::string> UserName, PassKey;
};
BOOST_DESCRIBE_STRUCT(StudentAccount, (Student), (UserName, PassKey))

struct CustomLesson {
    Guid Id;
    std::optional<std::string> Name;
    /// A whole lesson document in the curriculum's JSON form.
    std::optional<std::string> Lesson;
};
BOOST_DESCRIBE_STRUCT(CustomLesson, (), (Id, Name, Lesson))

struct HistoricalLesson {
    Guid Id;
    std::optional<Guid> LessonId;
    std::optional<std::string> LessonName;
    std::optional<DateTime> StartedAt;
    std::optional<Guid> TeacherId;
    std::optional<std::string> Teacher;
    int32_t TimeSpent = 0;
    bool Scheduled = false;
    std::optional<Guid> CourseId;
    int32_t LessonIndex = 0;
};
BOOST_DESCRIBE_STRUCT(HistoricalLesson, (),
                      (Id, LessonId, LessonName, StartedAt, TeacherId, Teacher, TimeSpent, Scheduled,
                       CourseId, LessonIndex))

struct HistoricalActivity {
    Guid ActivityId, ActivityDataSourceId;
    int32_t TimeSpent = 0;
};
BOOST_DESCRIBE_STRUCT(HistoricalActivity, (), (ActivityId, ActivityDataSourceId, TimeSpent))

struct RollCallRecord {
    Guid AccountId;
    RollCallStatus Status = RollCallStatus::NotSpecified;
};
BOOST_DESCRIBE_STRUCT(RollCallRecord, (), (AccountId, Status))

struct HistoricalLessonComplex : HistoricalLesson {
    std::vector<RollCallRecord> Roll;
    std::vector<HistoricalActivity> Activities;
    bool CompleteLearningJourney = true;
};
BOOST_DESCRIBE_STRUCT(HistoricalLessonComplex, (HistoricalLesson),
                      (Roll, Activities, CompleteLearningJourney))

struct Note {
    Guid Id;
    std::optional<std::string> Content;
    bool IsPrivate = false;
    DateTime CreatedAt;

    Note() = default;
    Note(Guid id, std::string content, bool isPrivate, DateTime createdAt)
        : Id(id), Content(std::move(content)), IsPrivate(isPrivate), CreatedAt(createdAt) {}
};
BOOST_DESCRIBE_STRUCT(Note, (), (Id, Content, IsPrivate, CreatedAt))

struct SearchResult {
    std::optional<std::string> Name, Type, Key;
};
BOOST_DESCRIBE_STRUCT(SearchResult, (), (Name, Type, Key))

} // namespace Orvane::Wrenfold::Classroom::API::Models::Shared
