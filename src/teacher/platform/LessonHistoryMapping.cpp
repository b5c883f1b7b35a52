/*
 * Finds the curriculum lesson that a lesson history entry stands for. It first settles which
 * courses to search, the entry's own or the teacher's, and then walks their levels comparing
 * lesson ids as text. The overloads without a course list fetch the teacher's courses themselves
 * and hand over to the ones that take a list.
 */
#include "teacher/platform/LessonHistoryMapping.h"

#include "teacher/curriculum/CollectionManager.h"
#include "teacher/platform/UserCourseData.h"

namespace Client::Teacher {

using Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLesson;

std::vector<Engine::Ref<CurriculumCourse>> LessonExtensions::GetPotentialCoursesForHistoricalLesson(
    const HistoricalLesson& historicalLesson,
    const std::vector<Engine::Ref<CurriculumCourse>>& teacherCourses) {
    // An entry that names a course never falls back to the teacher's courses, even when the
    // curriculum lacks that id.
    if (historicalLesson.CourseId) {
        // Get logs an id the curriculum does not know.
        if (auto course = CollectionManager::CurriculumObjects().Get<CurriculumCourse>(
                Data::DocumentID(*historicalLesson.CourseId)))
            return {course};
        return {};
    }
    return teacherCourses;
}

std::vector<Engine::Ref<CurriculumCourse>>
LessonExtensions::GetPotentialCoursesForHistoricalLesson(const HistoricalLesson& historicalLesson) {
    // The teacher's courses are gathered only for an entry without a course id; with one, the
    // other overload ignores the list.
    return GetPotentialCoursesForHistoricalLesson(
        historicalLesson, historicalLesson.CourseId ? std::vector<Engine::Ref<CurriculumCourse>>()
                                                    : Platform::UserCourseData::GetAllUserCourses());
}

Engine::Ref<ClassroomLesson>
LessonExtensions::ToClassroomLesson(const HistoricalLesson& historicalLesson,
                                    const std::vector<Engine::Ref<CurriculumCourse>>& teacherCourses) {
    if (!historicalLesson.LessonId)
        return nullptr;
    const std::string id = historicalLesson.LessonId->ToString();
    for (const auto& course : GetPotentialCoursesForHistoricalLesson(historicalLesson, teacherCourses)) {
        if (!course)
            continue;
        for (const auto& level : GetAllLevels(*course))
            for (const auto& lesson : level->Lessons)
                if (lesson && lesson->Id.Value() == id)
                    return lesson;
    }
    return nullptr;
}

Engine::Ref<ClassroomLesson> LessonExtensions::ToClassroomLesson(const HistoricalLesson& historicalLesson) {
    // Tested here as well, so that no courses are gathered for an entry that cannot match.
    if (!historicalLesson.LessonId)
        return nullptr;
    return ToClassroomLesson(historicalLesson, historicalLesson.CourseId
                                                   ? std::vector<Engine::Ref<CurriculumCourse>>()
                                                   : Platform::UserCourseData::GetAllUserCourses());
}

} // namespace Client::Teacher
