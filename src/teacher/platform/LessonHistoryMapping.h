#pragma once

#include "teacher/curriculum/CurriculumCourse.h"

#include "services/models/ClassroomModels.h"

#include <vector>

namespace Client::Teacher {

namespace LessonExtensions {
/// The courses in which to look for the lesson a history entry records: the entry's own course
/// alone when it names one (an id the curriculum does not know is logged by the curriculum and
/// gives none), otherwise the teacher's courses in their order.
std::vector<Engine::Ref<CurriculumCourse>> GetPotentialCoursesForHistoricalLesson(
    const Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLesson& historicalLesson);
/// As above, with the teacher's courses given.
std::vector<Engine::Ref<CurriculumCourse>> GetPotentialCoursesForHistoricalLesson(
    const Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLesson& historicalLesson,
    const std::vector<Engine::Ref<CurriculumCourse>>& teacherCourses);
/// The lesson of the curriculum that a history entry records, looked for level by level in the
/// courses above; its first occurrence wins. None without a lesson id or when the lesson is no
/// longer in those courses. Ids are compared exactly, in their lower-case form.
Engine::Ref<ClassroomLesson>
ToClassroomLesson(const Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLesson& historicalLesson);
Engine::Ref<ClassroomLesson>
ToClassroomLesson(const Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLesson& historicalLesson,
                  const std::vector<Engine::Ref<CurriculumCourse>>& teacherCourses);
} // namespace LessonExtensions

/// The lessons of a course as the platform's screens walk them: a level's own lessons after
/// those of its sub-levels.
namespace TeacherPlatformExtensions {
using LessonExtensions::GetAllLessons;
} // namespace TeacherPlatformExtensions

} // namespace Client::Teacher
