/*
 * Turns the account's comma-separated "Courses" flag into loaded course objects and picks the one
 * a class starts with. GetUserCourseIDs parses the flag, and the listing methods match its ids
 * against what CollectionManager holds, so an id without a loaded course drops out.
 * GetDefaultCourse builds on the schedulable list and falls back step by step. Apart from the
 * fixed ids nothing is cached, so a later call sees a changed flag or curriculum.
 */
#include "teacher/platform/UserCourseData.h"

#include "teacher/curriculum/CollectionManager.h"

#include "app/config/DeepLinker.h"
#include "app/config/PlatformConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "services/accounts/Fernwick.h"

#include "engine/core/Diagnostics.h"

#include <algorithm>

namespace Client::Teacher::Platform {

namespace {
Engine::Ref<CurriculumCourse> LoadedCourse(const std::string& id) {
    return Engine::Cast<CurriculumCourse>(CollectionManager::CurriculumObjects().Find(Data::DocumentID(id)));
}
// Null entries are skipped and the first match wins; null means no course has the id.
Engine::Ref<CurriculumCourse> FirstWithId(const std::vector<Engine::Ref<CurriculumCourse>>& courses,
                                          const Data::DocumentID& id) {
    for (const auto& course : courses)
        if (course && course->ID == id)
            return course;
    return nullptr;
}
} // namespace

const Data::DocumentID& StaticCourseData::BlendedLessons() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Data::DocumentID id("7ca63502-389c-4c38-a639-f9901e2700e7");
    return id;
}
const Data::DocumentID& StaticCourseData::DigitalLessons() {
    static const Data::DocumentID id("2c7be439-b128-44a5-ab69-2d5d85a50b4d");
    return id;
}
const Data::DocumentID& StaticCourseData::PhonicsCourse() {
    static const Data::DocumentID id("9382597e-3401-4307-895e-cca9d8ae69b9");
    return id;
}
const Data::DocumentID& StaticCourseData::TopicsReinforcements() {
    static const Data::DocumentID id("d4eaff41-df0e-427a-af25-91b3bae35a6f");
    return id;
}
std::vector<Data::DocumentID> StaticCourseData::OfflineCourses() {
    return {BlendedLessons(), DigitalLessons(), PhonicsCourse(), TopicsReinforcements()};
}
std::vector<Data::DocumentID> StaticCourseData::CoursesToExcludeFromScheduler() {
    return {TopicsReinforcements()};
}

std::vector<Data::DocumentID> UserCourseData::GetUserCourseIDs() {
    auto* service = Tech::Fernwick::Fernwick::ClassroomService();
    // A missing service, missing flags and a missing "Courses" value all give the same empty list,
    // so callers cannot tell them apart.
    if (!service || !service->ProductFlags)
        return {};
    auto value = service->ProductFlags->GetValue("Courses");
    if (!value)
        return {};
    std::vector<Data::DocumentID> ids;
    size_t start = 0;
    while (true) {
        // For "a,b" the first pass finds the comma at 1, takes "a" and sets start to 2; the second
        // finds none, takes "b" and stops. A trailing comma yields one more, empty piece.
        const size_t comma = value->find(',', start);
        ids.emplace_back(
            value->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return ids;
}

std::vector<Engine::Ref<CurriculumCourse>> UserCourseData::GetAllUserCourses() {
    std::vector<Engine::Ref<CurriculumCourse>> courses;
    for (const auto& id : GetUserCourseIDs()) {
        if (auto course = LoadedCourse(id.ToString()))
            courses.push_back(course);
        else
            Engine::Diagnostics::Report(Engine::Severity::Error, "UserCourseData",
                                        "Course ID assigned to user from Fernwick couldn't be located: " +
                                            id.ToString());
    }
    return courses;
}

bool UserCourseData::HasPreferredCourse(
    const Orvane::Wrenfold::Classroom::API::Models::Shared::Class& classData) {
    return classData.CourseId.has_value();
}

Engine::Ref<CurriculumCourse>
UserCourseData::GetPreferredCourse(const Orvane::Wrenfold::Classroom::API::Models::Shared::Class& classData) {
    if (!HasPreferredCourse(classData))
        return nullptr;
    // The class's course must also be among the user's own: a loaded course that the flag does not
    // list gives null here.
    return FirstWithId(GetAllUserCourses(), Data::DocumentID(*classData.CourseId));
}

std::vector<Engine::Ref<CurriculumCourse>> UserCourseData::GetCoursesThatUserCanSchedule() {
    if (Client::Config::WrenfoldApp::Platform) {
        auto& linker = Client::Config::WrenfoldApp::Platform->Factory().GetOrCreateDeepLinker();
        // A linked course is returned without consulting the flag or the exclusions. A link whose
        // id is not loaded falls through to the flag's courses.
        if (auto id = linker.Get("courseId"))
            if (auto course = LoadedCourse(*id))
                return {course};
    }
    const auto excluded = StaticCourseData::CoursesToExcludeFromScheduler();
    const auto all = CollectionManager::CourseCollection();
    std::vector<Data::DocumentID> seen;
    std::vector<Engine::Ref<CurriculumCourse>> courses;
    for (const auto& id : GetUserCourseIDs()) {
        if (std::find(excluded.begin(), excluded.end(), id) != excluded.end() ||
            std::find(seen.begin(), seen.end(), id) != seen.end())
            continue;
        // Marked before the lookup, so a repeated id is looked up once even when it has no course.
        // Here such an id is dropped without a log entry, unlike in GetAllUserCourses.
        seen.push_back(id);
        if (auto course = FirstWithId(all, id))
            courses.push_back(course);
    }
    return courses;
}

Engine::Ref<CurriculumCourse>
UserCourseData::GetDefaultCourse(const Orvane::Wrenfold::Classroom::API::Models::Shared::Class* classData,
                                 CurriculumChoice choice) {
    const auto courses = GetCoursesThatUserCanSchedule();
    if (courses.empty()) {
        Engine::Diagnostics::Report(Engine::Severity::Error, "UserCourseData",
                                    "User has no available courses: " +
                                        (classData ? classData->Name.value_or("") : std::string()));
        // Can still be null, when the digital lessons are not in the collection.
        return FirstWithId(CollectionManager::CourseCollection(), StaticCourseData::DigitalLessons());
    }
    Engine::Ref<CurriculumCourse> course;
    // The class's course outranks the choice and may be one that is excluded from scheduling.
    // Undefined is 0, which HasChoice can never match, hence the equality test. Blended and
    // Digital together (3) take the blended branch; Forced alone (4) reaches the last one.
    if (classData && classData->CourseId)
        course = GetPreferredCourse(*classData);
    else if (choice == CurriculumChoice::Undefined || HasChoice(choice, CurriculumChoice::Blended))
        course = FirstWithId(courses, StaticCourseData::BlendedLessons());
    else if (HasChoice(choice, CurriculumChoice::Digital))
        course = FirstWithId(courses, StaticCourseData::DigitalLessons());
    else
        return courses.front();
    // The early return above guarantees that front() exists.
    return course ? course : courses.front();
}

} // namespace Client::Teacher::Platform
