#include "services/accounts/ClassroomService.h"

#include "services/accounts/TaskExtensions.h"
#include "services/client/SecuredHttpClient.h"

#include <algorithm>

namespace Tech::Fernwick {

using Engine::New;
using Engine::Ref;
using Orvane::Tech::Fernwick::ParameterBuilder;
using Orvane::Tech::Fernwick::SortType;
using Orvane::Wrenfold::API::Models::Shared::PagedListWrapper;

Flow::Routine SchoolStore::Initialise() {
    auto school = TaskExtensions::AsFuture(_client->Get<Classroom::School>("school/"));
    co_yield school;
    if (school->Value().Success())
        _school = school->Value().Result;
    // Emptied before loading, so a repeated start does not list the lessons twice. The school
    // above is replaced only by a successful reply.
    _customLessons.clear();
    int pageCount = 0;
    // The page count is unknown until the first reply, so page 0 is asked for unconditionally. A
    // PageCount of 3 gives pages 0, 1 and 2; if page 0 fails, the count stays 0 and the loop ends.
    // A later page that fails is skipped and the next one is still requested.
    for (int page = 0; page == 0 || page < pageCount; ++page) {
        auto reply = TaskExtensions::AsFuture(_client->Get<PagedListWrapper<Classroom::CustomLesson>>(
            "customlesson/",
            ParameterBuilder().AsPaged(page, 100).WithSort("Name", SortType::Ascending).BuildParams()));
        co_yield reply;
        if (reply->Value().Success() && reply->Value().Result) {
            pageCount = reply->Value().Result->PageCount;
            const auto& lessons = reply->Value().Result->Result;
            _customLessons.insert(_customLessons.end(), lessons.begin(), lessons.end());
        }
    }
}

Flow::Routine SchoolStoreOffline::Initialise() {
    Classroom::School school;
    school.Name = "Offline School";
    school.Description = "An Offline School";
    _school = school;
    co_return;
}

ClassStore::ClassStore(std::shared_ptr<SecuredHttpClient> client, Classroom::Class cls)
    : IClassStore("ClassStore"), _client(std::move(client)) {
    _class = std::move(cls);
}

// An empty tail gives "classes/<id>" with no trailing slash; "History" gives
// "classes/<id>/History".
std::string ClassStore::Path(const std::string& tail) const {
    return "classes/" + _class.Id.ToString() + (tail.empty() ? "" : "/" + tail);
}

// Sorts one page of entries and adds it behind what the queue already holds. The queue as a whole
// stays in order only because the server is asked for descending pages and they are appended in
// page order.
void ClassStore::AppendNewestFirst(std::vector<Classroom::HistoricalLesson> entries) {
    // Newest first, entries without a start time last, ties in reply order.
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices rather than entries, so that the original position is at hand to settle ties;
    // std::sort alone does not keep equal elements in order. Start times of none, 9:00, 10:00 and
    // 9:00 give the order 2, 1, 3, 0.
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        const auto& a = entries[x].StartedAt;
        const auto& b = entries[y].StartedAt;
        if (a.has_value() != b.has_value())
            return a.has_value();
        // Both sides have a time or both lack one here, so testing a alone is enough before
        // reading b.
        if (a && a->Utc != b->Utc)
            return a->Utc > b->Utc;
        return x < y;
    });
    for (size_t i : order)
        _historyQueue.push_back(entries[i]);
}

// Run this once per store: history and enrolment are appended to without being cleared.
// SwitchClass keeps to that by starting a store only when it creates it.
Flow::Routine ClassStore::Initialise() {
    auto history = TaskExtensions::AsFuture(_client->Get<PagedListWrapper<Classroom::HistoricalLesson>>(
        Path("History"), ParameterBuilder()
                             .AsPaged(0, RecentHistoryLength)
                             .WithSort("StartedAt", SortType::Descending)
                             .BuildParams()));
    co_yield history;
    if (history->Value().Success() && history->Value().Result) {
        AppendNewestFirst(history->Value().Result->Result);
        // Not yielded on, so the class becomes usable after the first 100 lessons while older ones
        // load in the background. RecentHistory can therefore still grow after this routine ends.
        if (history->Value().Result->PageCount > 1)
            _historyFetchCoro = NewCoroutine(&ClassStore::FetchHistory, this);
    }
    int pageCount = 0;
    for (int page = 0;; ++page) {
        auto reply = TaskExtensions::AsFuture(_client->Get<PagedListWrapper<Classroom::Student>>(
            Path("Enrollment"), ParameterBuilder()
                                    .AsPaged(page, EnrollmentPageLength)
                                    .WithSort("FullName", SortType::Ascending)
                                    .BuildParams()));
        co_yield reply;
        if (reply->Value().Success() && reply->Value().Result) {
            pageCount = reply->Value().Result->PageCount;
            const auto& students = reply->Value().Result->Result;
            _enrollment.insert(_enrollment.end(), students.begin(), students.end());
        }
        // Tested after the request, so page 0 is fetched whatever the count. With 250 pupils at
        // 100 a page, the loop stops after page 2, as 2 + 1 >= 3; a failed first page leaves the
        // count at 0 and also stops it.
        if (page + 1 >= pageCount)
            break;
    }
}

Flow::Routine ClassStore::FetchHistory() {
    int pageCount = 0;
    // Starts at 1 because Initialise has already taken page 0. Page length and sort must match
    // that first request, or entries would be repeated or missed between pages.
    for (int page = 1;; ++page) {
        auto reply = TaskExtensions::AsFuture(_client->Get<PagedListWrapper<Classroom::HistoricalLesson>>(
            Path("History"), ParameterBuilder()
                                 .AsPaged(page, RecentHistoryLength)
                                 .WithSort("StartedAt", SortType::Descending)
                                 .BuildParams()));
        co_yield reply;
        if (reply->Value().Success() && reply->Value().Result) {
            pageCount = reply->Value().Result->PageCount;
            AppendNewestFirst(reply->Value().Result->Result);
        }
        if (page + 1 >= pageCount)
            break;
    }
}

Flow::Routine ClassStore::UpdateCourse(Classroom::Guid courseId) {
    // Set before the post, because the whole class record is the request body.
    _class.CourseId = courseId;
    auto reply = TaskExtensions::AsFuture(_client->Post<std::string>(Path(), _class));
    co_yield reply;
}

Flow::Routine ClassStore::PostHistory(Classroom::HistoricalLessonComplex entry) {
    auto reply = TaskExtensions::AsFuture(_client->Post<Classroom::HistoricalLesson>(Path("History"), entry));
    co_yield reply;
    // Queues the record the server sends back, not the posted entry, so a failed post leaves the
    // history unchanged.
    if (reply->Value().Success() && reply->Value().Result)
        _historyQueue.push_back(*reply->Value().Result);
}

Ref<Flow::Future<APIResultModel<Classroom::HistoricalLessonComplex>>>
ClassStore::GetHistoryEntry(Classroom::Guid historyId) {
    return TaskExtensions::AsFuture(
        _client->Get<Classroom::HistoricalLessonComplex>(Path("History/" + historyId.ToString())));
}

Ref<Flow::Future<APIResultModel<Classroom::StudentAccount>>>
ClassStore::GetStudentAccount(Classroom::Guid studentId) {
    // Asked for under "students/" rather than through Path, so the class id is not part of the
    // request.
    return TaskExtensions::AsFuture(_client->Get<Classroom::StudentAccount>(
        "students/" + studentId.ToString(), ParameterBuilder().With("withPassKey", true).BuildParams()));
}

Ref<Flow::Future<APIResultModel<Classroom::StudentAccount>>> IClassStore::GetStudentAccount(Classroom::Guid) {
    auto future = New<Flow::Future<APIResultModel<Classroom::StudentAccount>>>("");
    // The value is set before the future is returned, so the caller reads a failed reply as it
    // would one from the network.
    future->SetValue(
        APIResultModel<Classroom::StudentAccount>::Failed("This class keeps no pupils' accounts"));
    return future;
}

ClassStoreOffline::ClassStoreOffline() : IClassStore("ClassStoreOffline") {
    _class.Name = "My Class";
    _class.Id = Classroom::Guid::New();
}

Flow::Routine ClassStoreOffline::Initialise() { co_return; }

Flow::Routine ClassStoreOffline::UpdateCourse(Classroom::Guid courseId) {
    _class.CourseId = courseId;
    co_return;
}

Flow::Routine ClassStoreOffline::PostHistory(Classroom::HistoricalLessonComplex) { co_return; }

Ref<Flow::Future<APIResultModel<Classroom::HistoricalLessonComplex>>>
ClassStoreOffline::GetHistoryEntry(Classroom::Guid) {
    auto future = New<Flow::Future<APIResultModel<Classroom::HistoricalLessonComplex>>>("");
    // Returned already deleted and without a value, unlike the failed reply of GetStudentAccount;
    // callers must not count on a result being there.
    future->Delete();
    return future;
}

Flow::Routine ClassroomService::InitClassroomUser() { return FetchUser("classroomuser/", Account); }

Flow::Routine ClassroomService::InitialiseOnline() {
    Analytics = std::make_shared<Tech::Fernwick::Analytics>(_client);
    co_yield InitClassroomUser();
    co_yield StartStore(School, New<SchoolStore>(_client));
    // Pending flags of an earlier sign-in are sent first, since StartStore deletes that store on
    // the next step.
    if (FlagStore && !FlagStore->IsDeleted())
        co_yield FlagStore->Flush();
    co_yield StartStore(FlagStore, New<InGameFlagStore>(_client));
    // FetchUser creates the flags only when the read succeeds. This covers a first start whose
    // read failed, so later code finds an object to ask.
    if (!ProductFlags)
        ProductFlags.emplace(nullptr);
    Initialized = true;
}

Flow::Routine ClassroomService::InitialiseOffline() {
    *Account = Classroom::ClassroomUser{};
    // The pointer shares ownership of Account but points at the Flags map inside it, so flag
    // changes land in the record and keep it alive. Account must hold a user before that address
    // is taken.
    ProductFlags.emplace(std::shared_ptr<ProductFlags::Map>(Account, &(*Account)->Flags));
    std::string courses;
    // Joins the identifiers with commas and no leading one: "A" and "B" become "A,B".
    for (const auto& id : OfflineCourses)
        courses += (courses.empty() ? "" : ",") + id;
    ProductFlags->SetFlag("Courses", courses);
    for (const char* flag : {"Levels", "Topics", "Phonics", "Resources", "Sidebar", "LessonOverview",
                             "RollCall", "OneTouchStart", "MyLessons"})
        ProductFlags->SetFlag(flag, std::nullopt);
    Analytics = std::make_shared<AnalyticsOffline>();
    co_yield StartStore(School, New<SchoolStoreOffline>());
    // Started in its own slot because StartStore deletes what the slot held; using SelectedClass
    // could delete a store that is still in the class cache.
    co_yield StartStore(_offlineClass, New<ClassStoreOffline>());
    SelectedClass = _offlineClass;
    co_yield StartStore(FlagStore, New<InGameFlagMemoryStore>());
    FinishGuestStart();
}

// Rereads the user record and, on success, rebuilds the product flags over it; the school, class
// and flag stores stay as they are.
Flow::Routine ClassroomService::RefreshAccount() { co_yield InitClassroomUser(); }

Task<APIResultModel<std::string>> ClassroomService::DeleteAccount() {
    return _client->Delete<std::string>("classroomuser/");
}

// Returns something to wait on: the start-up of a new store, or an already deleted transient when
// nothing needs loading.
Ref<Flow::Transient> ClassroomService::SwitchClass(const std::optional<Classroom::Class>& classToSwitch) {
    if (!classToSwitch) {
        SelectedClass = nullptr;
        return Flow::Transient::DeletedTransient();
    }
    for (const auto& store : _classCache) {
        // Matched by id alone, so a cached store keeps its own class record and lists, and the
        // other fields of the argument are ignored.
        if (store->Class().Id == classToSwitch->Id) {
            SelectedClass = store;
            return Flow::Transient::DeletedTransient();
        }
    }
    Ref<ClassStore> store = SetDependant(New<ClassStore>(_client, *classToSwitch));
    // Selected and cached before loading starts, so a second switch to this class finds the store
    // instead of making another. Its lists may still be empty at this point.
    SelectedClass = store;
    _classCache.push_back(store);
    return NewCoroutine(&ClassStore::Initialise, store.Get());
}

} // namespace Tech::Fernwick
