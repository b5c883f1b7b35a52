#pragma once

#include "teacher/curriculum/CurriculumCourse.h"

#include "services/models/ClassroomModels.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Client::Teacher::Platform {

/// The teacher's choice between the blended and the digital form of lessons.
enum class CurriculumChoice : uint8_t { Undefined = 0, Blended = 1, Digital = 2, Forced = 4 };
inline CurriculumChoice operator|(CurriculumChoice a, CurriculumChoice b) {
    return CurriculumChoice(uint8_t(a) | uint8_t(b));
}
inline bool HasChoice(CurriculumChoice value, CurriculumChoice flag) {
    return (uint8_t(value) & uint8_t(flag)) != 0;
}

/// The courses the system refers to by id.
struct StaticCourseData {
    static const Data::DocumentID& BlendedLessons();
    static const Data::DocumentID& DigitalLessons();
    static const Data::DocumentID& PhonicsCourse();
    static const Data::DocumentID& TopicsReinforcements();
    /// What a guest may use, in this order.
    static std::vector<Data::DocumentID> OfflineCourses();
    static std::vector<Data::DocumentID> CoursesToExcludeFromScheduler();
};

/// Which courses a teacher may use: the account's "Courses" flag, read live against the loaded
/// curriculum.
struct UserCourseData {
    /// The ids of the flag, split at every comma with nothing trimmed; none without the flag.
    static std::vector<Data::DocumentID> GetUserCourseIDs();
    /// The loaded course of each id in order, duplicates kept; an id without one is logged.
    static std::vector<Engine::Ref<CurriculumCourse>> GetAllUserCourses();
    static bool HasPreferredCourse(const Orvane::Wrenfold::Classroom::API::Models::Shared::Class& classData);
    static Engine::Ref<CurriculumCourse>
    GetPreferredCourse(const Orvane::Wrenfold::Classroom::API::Models::Shared::Class& classData);
    /// The course of the link's "courseId" alone, or the flag's courses less those kept off the
    /// plan, each once.
    static std::vector<Engine::Ref<CurriculumCourse>> GetCoursesThatUserCanSchedule();
    /// The class's own course, else the one the teacher's choice of form names, else the first
    /// that can be planned; with none, the digital lessons of the whole curriculum.
    static Engine::Ref<CurriculumCourse>
    GetDefaultCourse(const Orvane::Wrenfold::Classroom::API::Models::Shared::Class* classData,
                     CurriculumChoice choice);
};

} // namespace Client::Teacher::Platform
