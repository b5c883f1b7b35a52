/*
 * Plays a list of activities one after another on the shared screen and reports a finished lesson
 * to the class's history. ShowInternal resets the state and starts the PlayLesson coroutine, which
 * yields to PlayActivity for one activity at a time. The buttons steer that coroutine from
 * outside: deleting _tap lets a waiting card go on, _ending breaks the loop, and StopRun quits the
 * game. The run on now sits in a static weak reference shared by all instances, while _starting
 * and _lessonRun let a section tell its own run from one started elsewhere. A record is kept only
 * for a package with a lesson, and is posted when PlayLesson reaches its end.
 */
#include "teacher/platform/PlayLessons.h"

#include "teacher/platform/TeacherPlatform.h"

#include "layouts/TeacherPlatformClassesAndSettings.h"
#include "localisation/Strings.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/rollcall/RollCallActivity.h"
#include "app/widgets/CurriculumBranding.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"

#include "framework/flow/Future.h"

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

namespace Client::Teacher::Platform {

using Tech::Flow::Routine;

namespace {
// Static, because ActivityPlayerInstance is asked without a section at hand; weak, so it does not
// prolong the run.
Engine::Weak<Activities::ActivitySequence>& TheRun() {
    static Engine::Weak<Activities::ActivitySequence> run;
    return run;
}
Engine::UI::UIText* TextAt(Engine::SceneObject& root, std::string_view path) {
    auto* found = root.Find(path);
    return found ? found->GetComponent<Engine::UI::UIText>() : nullptr;
}
Engine::SceneObject* At(Engine::SceneObject& root, std::string_view path) { return root.Find(path); }
// Gives nothing for an id without a value, and otherwise whatever Parse makes of its text; callers
// choose their own fallback.
std::optional<Engine::Guid> GuidOf(const Data::DocumentID& id) {
    return id.HasValue() ? Engine::Guid::Parse(id.ToString()) : std::nullopt;
}
// Store and entry are taken by value so that the coroutine owns both while it is suspended on the
// post.
Tech::Flow::Routine Post(Engine::Ref<Tech::Fernwick::IClassStore> store,
                         Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLessonComplex entry) {
    co_yield store->PostHistory(std::move(entry));
}
} // namespace

Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLessonComplex
PlayLessons::MakeHistoryEntry(const LessonRecord& record) {
    Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLessonComplex entry;
    entry.Id = Engine::Guid::New();
    entry.StartedAt = record.StartedAt;
    entry.TimeSpent = record.TimeSpent;
    entry.Activities = record.Activities;
    entry.Roll = record.Roll;
    // Both must hold: a lesson soon due in the plan with the switch off, or the switch on for an
    // unplanned lesson, gives false.
    entry.Scheduled = record.ScheduledSoon && record.UpdateScheduler;
    entry.CompleteLearningJourney = record.PushLearningDataToStudents;
    // Without a signed-in account the entry is still made, and its teacher fields keep their
    // defaults.
    if (auto* service = Tech::Fernwick::Fernwick::ClassroomService();
        service && service->Account && *service->Account) {
        entry.TeacherId = (*service->Account)->Id;
        entry.Teacher = (*service->Account)->Name;
    }
    // A record without a lesson leaves the lesson, index and course fields untouched.
    if (const auto& lesson = record.Lesson) {
        entry.LessonId = lesson->Guid;
        entry.LessonName = lesson->FullDisplayName.empty() ? lesson->DisplayName : lesson->FullDisplayName;
        // Where the lesson stands: its course, and its place among its level's lessons.
        for (ICourseContext* node = lesson->Parent(); node; node = node->Parent()) {
            // The index is taken from the lesson's direct parent alone, and counts from 0: the
            // third lesson of its level gets 2. The walk then goes on upwards to find the course.
            if (auto* level = dynamic_cast<Level*>(node); level && node == lesson->Parent())
                for (size_t i = 0; i < level->Lessons.size(); ++i)
                    if (level->Lessons[i] == lesson)
                        entry.LessonIndex = int32_t(i);
            if (auto* course = dynamic_cast<CurriculumCourse*>(node))
                entry.CourseId = GuidOf(course->ID);
        }
    }
    return entry;
}

// True means that the post was handed to the class's store, not that it arrived; nothing here
// waits for the reply.
bool PlayLessons::PostToClassHistory(
    const Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLessonComplex& entry) {
    auto* service = Tech::Fernwick::Fernwick::ClassroomService();
    if (!service || !service->SelectedClass || service->SelectedClass->IsDeleted())
        return false;
    // The store owns the post, so it is sent even when the teacher signs out at once.
    Engine::Ref<Tech::Fernwick::IClassStore> store = service->SelectedClass;
    // The lambda captures copies, because the coroutine outlives this call and the caller's entry
    // may be a temporary.
    store->NewCoroutine([store, entry] { return Post(store, entry); });
    return true;
}

Activities::ActivitySequence* PlayLessons::ActivityPlayerInstance() {
    auto* run = TheRun().Get();
    return run && !run->IsDeleted() ? run : nullptr;
}

// Follows a start through its phases: asked for and unanswered, answered but not yet stored in
// _lessonRun, and taken up by PlayActivity. Without the middle check the lesson would briefly
// disown its own game between the answer and the coroutine's next step.
bool PlayLessons::OwnsCurrentRun() const {
    auto* starting = _starting.Get();
    if (starting && !starting->IsDeleted())
        return true;
    if (!Activities::ActivityManager::IsInitialised())
        return false;
    auto* current = Activities::ActivityManager::Instance().Current.Get();
    if (!current)
        return false;
    // The start answered and the lesson has not taken the run up yet.
    if (starting && starting->Available() && starting->Value().Get() == current)
        return true;
    return current == _lessonRun.Get();
}

PlayLessons::PlayLessons(TeacherPlatform& platform, Engine::SceneObject& panel)
    : TeacherPlatformSection(platform, panel, "PlayLessons"), _layout(std::make_unique<Layout>(panel)) {
    auto& info = *_layout->ActivityInfoBar;
    // Looks a card button up by path and binds it to a member function; a path or component that
    // is missing is passed over. The click handler copies the member pointer, since this helper is
    // gone when the click comes.
    auto button = [&](std::string_view path, void (PlayLessons::*tap)()) {
        if (auto* object = At(info, path))
            if (auto* pressed = object->GetComponent<Client::UiExtensions::TeacherDashboardButton>())
                pressed->OnClick.Add(this, [this, tap] { (this->*tap)(); });
    };
    button("Card/PlayActivityButton", &PlayLessons::PlayTapped);
    button("Card/NextActivityButton", &PlayLessons::NextTapped);
    button("Card/EndLessonButton", &PlayLessons::EndTapped);
    _layout->ReturnButton->OnClick.Add(this, [this] { ReturnTapped(); });
    // A game that is slow to load (a stalled network) is left at once for the lesson's next card.
    _layout->CancelLoadingButton->OnClick.Add(this, [this] {
        if (_layout->LoadingScreen->ActiveSelf())
            StopRun();
    });
}

PlayLessons::~PlayLessons() = default;

// Sets everything up for a fresh pass, since the same section can be shown again with another
// package. A lesson's own activities win over the package's list.
Routine PlayLessons::ShowInternal(Engine::Ref<NavigationPackage> package) {
    _package = package;
    _activities = package->Lesson ? package->Lesson->DigitalActivities : package->Activities;
    // A brand without the roll call leaves the lesson's roll call out.
    const bool rollCall = Client::UiExtensions::CurriculumBranding::HasRollCall();
    // Null entries go too, and are tested first because the rest of the condition dereferences the
    // activity. The total on the card follows from what is left: five activities of which one roll
    // call is dropped count as "1 / 4" onwards.
    std::erase_if(_activities, [rollCall](const auto& activity) {
        return !activity || (!rollCall && activity->HasActivityType &&
                             activity->VexelActivityType == Data::VexelActivityType::RollCall);
    });
    _index = 0;
    _played = 0;
    _atEnd = false;
    _ending = false;
    _layout->EndScreenSceneNode->SetActive(false);
    _layout->LoadingScreen->SetActive(false);
    // Stays empty for a package without a lesson, and with that PlayActivity records no times and
    // PlayLesson posts nothing.
    _record.reset();
    if (package->Lesson) {
        _record.emplace();
        _record->Lesson = package->Lesson;
        _record->StartedAt = {
            Engine::Clock::UtcNow(),
            Orvane::Wrenfold::Classroom::API::Models::Shared::DateTime::NowLocal().OffsetMinutes};
        // Asked before the lesson counts as done, so that the lesson itself is still ahead.
        auto& platform = Platform();
        _record->ScheduledSoon = TeacherPlatform::CurrentClass() && platform.LessonScheduler &&
                                 platform.LessonScheduler->IsScheduledSoon(*package->Lesson);
        // Copied now, so a later change of the platform's settings does not alter what this lesson
        // reports.
        _record->UpdateScheduler = platform.DataSyncSettings.UpdateScheduler;
        _record->PushLearningDataToStudents = platform.DataSyncSettings.PushLearningDataToStudents;
        _lessonStart = Engine::Clock::Seconds();
    }
    // The old routine must go before a new one starts, or two would drive the same cards, index
    // and run.
    if (_lessonRoutine && !_lessonRoutine->IsDeleted())
        _lessonRoutine->Delete();
    _starting = {};
    _lessonRoutine = NewCoroutine(&PlayLessons::PlayLesson, this);
    co_return;
}

// Leaving the section drops the lesson's routine before it can reach its end, so a lesson left
// this way is not posted to the history. The camera and banner are put back here because the
// routine that would have done it is gone.
void PlayLessons::Hide() {
    StopRun();
    _starting = {};
    if (_lessonRoutine && !_lessonRoutine->IsDeleted())
        _lessonRoutine->Delete();
    if (_displayLock && !_displayLock->IsDeleted())
        _displayLock->Delete();
    if (auto* platform = TeacherPlatform::Instance()) {
        platform->DisplayGameCamera(false);
        if (platform->Banner)
            platform->Banner->Display(Banner::DisplayType::Banner, nullptr, true);
    }
    TeacherPlatformSection::Hide();
}

// Play and next exclude each other: a playable activity offers only play, any other only next. The
// card counts from 1 while _index counts from 0, so index 2 of 6 reads "3 / 6".
void PlayLessons::ShowCard(const ClassroomActivity& activity, bool playable) {
    auto& info = *_layout->ActivityInfoBar;
    info.SetActive(true);
    if (auto* text = TextAt(info, "Card/Progress"))
        text->SetText(std::to_string(_index + 1) + " / " + std::to_string(_activities.size()));
    if (auto* text = TextAt(info, "Card/ActivityTitle"))
        text->SetText(activity.GetFormattedTitle());
    if (auto* text = TextAt(info, "Card/ActivityAim"))
        text->SetText(activity.GetFormattedDescription());
    // The aim already lists the materials under their own heading.
    if (auto* text = TextAt(info, "Card/ActivityMaterials"))
        text->SetText({});
    if (auto* play = At(info, "Card/PlayActivityButton"))
        play->SetActive(playable);
    if (auto* next = At(info, "Card/NextActivityButton"))
        next->SetActive(!playable);
}

// PlayActivity waits on _tap, and its deletion is the signal to go on. A tap made while the game
// still loads is kept the same way, as a _tap already deleted; further taps find it deleted and do
// nothing.
void PlayLessons::PlayTapped() {
    if (_tap && !_tap->IsDeleted())
        _tap->Delete();
}

// A card waits on one signal, whichever button it shows.
void PlayLessons::NextTapped() { PlayTapped(); }

void PlayLessons::EndTapped() {
    // Set before the run is stopped and the tap released, so the routine finds it whichever of the
    // two wakes it. The lesson then goes to its end screen, and its record is posted with the
    // activities so far.
    _ending = true;
    StopRun();
    PlayTapped();
}

// Does nothing until the end screen is up. With a breadcrumb history the current entry is loaded
// again; with none the default section opens.
void PlayLessons::ReturnTapped() {
    if (!_atEnd)
        return;
    if (auto* platform = TeacherPlatform::Instance()) {
        auto& crumbs = platform->Navigation->BreadCrumbs;
        if (!crumbs || crumbs->History().empty())
            platform->OpenDefaultSection(true);
        else
            crumbs->ReloadCurrent({});
    }
}

// Can be called with no run on. _lessonRun is left alone on purpose, so that OwnsCurrentRun still
// knows the run while it is being taken down.
void PlayLessons::StopRun() {
    if (auto* run = ActivityPlayerInstance())
        run->Quit();
    TheRun() = {};
    if (auto* platform = TeacherPlatform::Instance())
        platform->DrawOverSharedCanvas(false);
}

Routine PlayLessons::PlayLesson() {
    // The member _index is the loop counter, so ShowCard and CurrentIndex see the activity being
    // played. Yielding to PlayActivity keeps the activities strictly in turn.
    for (_index = 0; _index < _activities.size() && !_ending; ++_index)
        co_yield PlayActivity(_activities[_index]);
    _layout->ActivityInfoBar->SetActive(false);
    _layout->LoadingScreen->SetActive(false);
    _layout->EndScreenSceneNode->SetActive(true);
    _atEnd = true;
    if (_record) {
        // Whole seconds, with the fraction cut off: 754.9 becomes 754.
        _record->TimeSpent = int32_t(Engine::Clock::Seconds() - _lessonStart);
        PostToClassHistory(MakeHistoryEntry(*_record));
        // Cleared once posted, so nothing more can be added to it or sent twice.
        _record.reset();
    }
}

Routine PlayLessons::PlayActivity(Engine::Ref<ClassroomActivity> activity) {
    auto& platform = Platform();
    const double shown = Engine::Clock::Seconds();
    // Called once on each way out of this routine that does not throw. The time runs from the
    // card's appearance, so reading and loading count: shown at 10.0 and left at 95.7 gives 85. An
    // id that is missing or cannot be parsed is recorded as a default Guid.
    auto recordTime = [this, activity, shown] {
        if (!_record)
            return;
        Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalActivity played;
        played.ActivityId = GuidOf(activity->ID).value_or(Engine::Guid());
        if (activity->ActivityDataContract)
            if (auto source = activity->ActivityDataContract->DatasourceID())
                played.ActivityDataSourceId = GuidOf(*source).value_or(Engine::Guid());
        played.TimeSpent = int32_t(Engine::Clock::Seconds() - shown);
        _record->Activities.push_back(played);
    };
    const bool playable = activity->IsDigitalActivity && activity->IsValid();
    ShowCard(*activity, playable);
    // Made before the game is started, so a tap during loading has something to delete.
    _tap = Engine::New<Tech::Flow::Transient>("teacher's tap");
    _tap->DependsOn(this);
    if (!playable) {
        co_yield _tap;
        recordTime();
        co_return;
    }
    // The game loads while the teacher reads its card, beneath it: what it puts on the shared
    // canvas meanwhile (a fade, its first page) waits under the card; the tap makes it ready.
    platform.DrawOverSharedCanvas(true);
    auto started =
        Engine::Cast<Tech::Flow::Future<Engine::Ref<Activities::ActivitySequence>>>(activity->Start());
    if (!started)
        throw Engine::InvalidOperationError("The activity " + activity->Name + " did not start");
    // Noted before the wait, so OwnsCurrentRun is true from the moment the start is asked for.
    _starting = Engine::Weak<Tech::Flow::Future<Engine::Ref<Activities::ActivitySequence>>>(started.Get());
    co_yield started;
    // The wait can end without a value; the activity is then skipped with its time recorded, and
    // the lesson goes on to the next one.
    if (!started->Available()) {
        StopRun();
        recordTime();
        co_return;
    }
    Engine::Ref<Activities::ActivitySequence> run = started->Value();
    TheRun() = Engine::Weak<Activities::ActivitySequence>(run.Get());
    _lessonRun = TheRun();
    co_yield _tap;
    // The lesson may have been ended, or the run may have gone, while the card was still up; the
    // game is then never made ready.
    if (_ending || run->IsDeleted()) {
        StopRun();
        recordTime();
        co_return;
    }
    _layout->ActivityInfoBar->SetActive(false);
    _layout->LoadingScreen->SetActive(true);
    platform.Banner->Display(Banner::DisplayType::Hidden, nullptr, false);
    run->SetReady();
    // Waits frame by frame until the game reports its start. Cancelling deletes the run and ending
    // sets _ending, so either gets the lesson out of a load that never finishes.
    while (!run->IsDeleted() && !run->HasStarted && !_ending)
        co_yield nullptr;
    _layout->LoadingScreen->SetActive(false);
    platform.DisplayGameCamera(true);
    platform.DrawOverSharedCanvas(false);
    while (!run->IsDeleted() && !_ending)
        co_yield nullptr;
    // The strong reference in run keeps the object readable after its deletion, so the roll can be
    // collected here, before StopRun.
    if (auto* roll = dynamic_cast<Activities::RollCall::RollCallActivity*>(run->MainLoop.Get());
        roll && _record)
        _record->Roll = roll->Records();
    StopRun();
    platform.DisplayGameCamera(false);
    platform.Banner->Display(Banner::DisplayType::Banner, nullptr, true);
    ++_played;
    recordTime();
}

} // namespace Client::Teacher::Platform
