#pragma once

#include "services/accounts/FernwickService.h"
#include "services/models/ClassroomModels.h"

#include <deque>

namespace Tech::Fernwick {

namespace Classroom = Orvane::Wrenfold::Classroom::API::Models::Shared;

class ISchoolStore : public Flow::Transient {
public:
    using Flow::Transient::Transient;
    const std::optional<Classroom::School>& School() const { return _school; }
    const std::vector<Classroom::CustomLesson>& CustomLessons() const { return _customLessons; }
    virtual Flow::Routine Initialise() = 0;

protected:
    std::optional<Classroom::School> _school;
    std::vector<Classroom::CustomLesson> _customLessons;
};

class SchoolStore : public ISchoolStore {
public:
    explicit SchoolStore(std::shared_ptr<SecuredHttpClient> client)
        : ISchoolStore("SchoolStore"), _client(std::move(client)) {}
    Flow::Routine Initialise() override;

private:
    std::shared_ptr<SecuredHttpClient> _client;
};

class SchoolStoreOffline : public ISchoolStore {
public:
    SchoolStoreOffline() : ISchoolStore("SchoolStoreOffline") {}
    Flow::Routine Initialise() override;
};

/// One class the teacher selected: its pupils and its recent lessons.
class IClassStore : public Flow::Transient {
public:
    using Flow::Transient::Transient;
    Classroom::Class& Class() { return _class; }
    const std::vector<Classroom::Student>& Enrollment() const { return _enrollment; }
    const std::vector<Classroom::HistoricalLesson>& RecentHistory() const { return _historyQueue; }
    virtual Flow::Routine Initialise() = 0;
    virtual Flow::Routine UpdateCourse(Classroom::Guid courseId) = 0;
    virtual Flow::Routine PostHistory(Classroom::HistoricalLessonComplex entry) = 0;
    virtual Engine::Ref<Flow::Future<APIResultModel<Classroom::HistoricalLessonComplex>>>
    GetHistoryEntry(Classroom::Guid historyId) = 0;
    /// A pupil of the class with the user name and key it signs in with; a class kept without
    /// an account has none to give, and its reply arrives failed.
    virtual Engine::Ref<Flow::Future<APIResultModel<Classroom::StudentAccount>>>
    GetStudentAccount(Classroom::Guid studentId);

protected:
    Classroom::Class _class;
    std::vector<Classroom::Student> _enrollment;
    std::vector<Classroom::HistoricalLesson> _historyQueue;
};

class ClassStore : public IClassStore {
public:
    static constexpr int RecentHistoryLength = 100;
    static constexpr int EnrollmentPageLength = 100;

    ClassStore(std::shared_ptr<SecuredHttpClient> client, Classroom::Class cls);
    Flow::Routine Initialise() override;
    Flow::Routine UpdateCourse(Classroom::Guid courseId) override;
    Flow::Routine PostHistory(Classroom::HistoricalLessonComplex entry) override;
    Engine::Ref<Flow::Future<APIResultModel<Classroom::HistoricalLessonComplex>>>
    GetHistoryEntry(Classroom::Guid historyId) override;
    Engine::Ref<Flow::Future<APIResultModel<Classroom::StudentAccount>>>
    GetStudentAccount(Classroom::Guid studentId) override;

private:
    Flow::Routine FetchHistory();
    void AppendNewestFirst(std::vector<Classroom::HistoricalLesson> entries);
    std::string Path(const std::string& tail = {}) const;
    std::shared_ptr<SecuredHttpClient> _client;
    Engine::Ref<Flow::Coroutine> _historyFetchCoro;
};

class ClassStoreOffline : public IClassStore {
public:
    ClassStoreOffline();
    Flow::Routine Initialise() override;
    Flow::Routine UpdateCourse(Classroom::Guid courseId) override;
    Flow::Routine PostHistory(Classroom::HistoricalLessonComplex entry) override;
    Engine::Ref<Flow::Future<APIResultModel<Classroom::HistoricalLessonComplex>>>
    GetHistoryEntry(Classroom::Guid historyId) override;
};

/// The classroom edition's account service.
class ClassroomService : public FernwickService {
public:
    ClassroomService(std::shared_ptr<SecuredHttpClient> client, LocationData location)
        : FernwickService("ClassroomService", std::move(client), std::move(location)) {}

    std::shared_ptr<std::optional<Classroom::ClassroomUser>> Account =
        std::make_shared<std::optional<Classroom::ClassroomUser>>();
    Engine::Ref<ISchoolStore> School;
    Engine::Ref<IClassStore> SelectedClass;

    /// The identifiers of the courses offered without an account; set by the curriculum side.
    static inline std::vector<std::string> OfflineCourses;

    Flow::Routine InitialiseOnline() override;
    Flow::Routine InitialiseOffline() override;
    Flow::Routine RefreshAccount() override;
    Flow::Routine InitClassroomUser();
    Task<APIResultModel<std::string>> DeleteAccount();
    Engine::Ref<Flow::Transient> SwitchClass(const std::optional<Classroom::Class>& classToSwitch);

private:
    std::vector<Engine::Ref<IClassStore>> _classCache;
    /// The class of a start without an account, replaced by the next such start: the teacher's
    /// screens may leave no class selected, and the store must not outlive its sign-in.
    Engine::Ref<IClassStore> _offlineClass;
};

} // namespace Tech::Fernwick
