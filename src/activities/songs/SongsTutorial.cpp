/*
 * Queues at most one monkey introduction for the song about to be sung and runs it as a coroutine.
 * The tutorial's constructor offers the activity's beat to three variants, and the one that
 * recognises the beat and its show adds itself. The shared base then drives the whole course in
 * Begin: load the script, greet, wait for the board, watch the picks, point at Play. The variants
 * only supply how the board is found and how its arrival is noticed. Pressing Play early sets one
 * skip flag, which Begin reads between its steps. End records the introduction as given and lets
 * go of the overlay.
 */
#include "activities/songs/SongsTutorial.h"

#include "activities/songs/LegacySongActivityBeat.h"
#include "activities/songs/SongActivityBeat.h"
#include "activities/songs/SongsActivity.h"
#include "activities/songs/legacy/SelectionUI.h"
#include "activities/songs/legacy/SongsSequence.h"
#include "activities/songs/new/SongPlayer.h"

#include "activities/ActivitySequence.h"
#include "activities/TutorialHand.h"
#include "activities/common/ActivityFlags.h"
#include "assets/Common.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Client::Activities::Songs {

using Tech::Flow::Routine;
using Flags = Common::ActivityFlags;
using Tech::Fernwick::InGameFlags;

namespace {

// Ids of the script's lines, in the order Begin says them.
constexpr int LineGreeting = 1, LineBoard = 2, LineFirstPick = 3, LinePlay = 4;

// A weak reference can still yield an object that has been deleted, so a plain null test is not
// enough; this check treats both cases as gone.
constexpr auto Alive = &Tech::Flow::Transient::IsNotNullAndNotDeleted;

// Accepts null, so a board's Play object can be passed straight in without a check by the caller.
Engine::UI::Button* ButtonOf(Engine::SceneObject* object) {
    return object ? object->GetComponent<Engine::UI::Button>() : nullptr;
}

} // namespace

// The activity's beat must already be set when this runs: each variant casts it to the type it
// knows, and a null beat matches none, leaving the tutorial without an introduction.
SongsTutorial::SongsTutorial(SongsActivity& activity) : UITutorialSpots(activity), _activity(&activity) {
    // Only one introduction is ever queued: each variant adds nothing once another has.
    MonkeyIntroducesSongsActivityHello::TryAdd(*this, activity);
    MonkeyIntroducesSongsActivitySequence::TryAdd(*this, activity);
    MonkeyIntroducesSongsActivityTimeline::TryAdd(*this, activity);
}

// ---- The introduction every kind of song shares ----

SongsBaseTutorial::SongsBaseTutorial(SongsTutorial& tutorial, SongsActivity& activity)
    : TutorialMonkeySequence(tutorial, activity), _activity(&activity) {
    // The overlay is held from the moment the introduction is queued: the song may start, and
    // the overlay would come up, before the monkey has loaded.
    _overlayBlocker = tutorial.NewTransient("Songs monkey");
    // The blocker is not taken out of this list later; End deletes the transient itself.
    if (auto* sequence = activity.ActivitySequence.Get())
        sequence->CommonUIBlockers.push_back(_overlayBlocker);
}

// Looks the board up afresh on each call, because it can disappear while Begin is waiting.
Engine::SceneObject* SongsBaseTutorial::PlayButton() const {
    auto* picker = Picker();
    return picker ? picker->PlayButtonObject() : nullptr;
}

// Drops any earlier handler first, so at most one is attached. If Play has already been pressed no
// further click need come, so the skip is set at once instead of listening for one.
void SongsBaseTutorial::SkipOnPlay(Legacy::SelectionUI& picker) {
    RemoveSkipHandler();
    if (picker.DidPressPlay()) {
        _isSkipped = true;
        return;
    }
    auto* button = ButtonOf(picker.PlayButtonObject());
    if (!button)
        return;
    // The handler holds the tutorial weakly, so a button that outlives it neither keeps it alive
    // nor calls into a dead object.
    Engine::Weak<SongsBaseTutorial> self(this);
    // The board is remembered with the handler so that removal goes to the same button, whatever
    // Picker() returns by then.
    _skipPicker = Engine::Weak<Legacy::SelectionUI>(&picker);
    _skipHandler = button->OnClick.Add([self] {
        if (auto* tutorial = self.Get())
            tutorial->SkipTheRest();
    });
}

// May be called repeatedly, and is: by SkipOnPlay, Begin and End. When the board has gone there is
// no button to detach from, and the handler is simply forgotten.
void SongsBaseTutorial::RemoveSkipHandler() {
    if (auto* picker = _skipPicker.Get(); _skipHandler && Alive(picker))
        if (auto* button = ButtonOf(picker->PlayButtonObject()))
            button->OnClick.Remove(_skipHandler);
    _skipHandler = {};
    _skipPicker = {};
}

// A negative entry is an empty place, while index 0 is a real pick: {2, -1, 0, -1} counts as 2.
int SongsBaseTutorial::ChosenCount() const {
    auto* picker = Picker();
    if (!picker)
        return 0;
    return int(
        std::count_if(picker->ChosenItems.begin(), picker->ChosenItems.end(), [](int i) { return i >= 0; }));
}

// The id is recorded before the line is spoken, so LinesSaid includes a line that is still being
// said.
Routine SongsBaseTutorial::SayLine(int32_t id) {
    if (auto* tutorial = dynamic_cast<SongsTutorial*>(Tutorial()))
        tutorial->LinesSaid.push_back(id);
    co_yield Say(_script, {id}, false, false);
}

// Runs the introduction step by step. Anything can change during a wait, so the skip flag and the
// board are checked again after it, and no raw board pointer is carried across a yield. Setting
// the flag does not interrupt a line by itself; it keeps the following ones from starting.
Routine SongsBaseTutorial::Begin() {
    co_yield TutorialMonkeySequence::Begin();
    if (auto* game = Game(); game && MonkeyTutorial)
        if (auto* sequence = game->ActivitySequence.Get())
            sequence->CommonUIBlockers.push_back(MonkeyTutorial);
    if (auto* game = Game()) {
        auto [loading, script] =
            Tutorial::MonkeyScriptData::LoadJSON(Client::Assets::Common::Data::SongMonkeyScript, *game);
        // The script is kept before its loading is awaited; an empty loading handle means there is
        // nothing to wait for.
        _script = script;
        if (loading)
            co_yield loading;
    }
    // Comes before the greeting because the board may appear while that line is spoken, and a
    // listener attached afterwards would miss it.
    SetUp();
    co_yield SayLine(LineGreeting);
    co_yield WaitForPicker();
    PickerShown();
    if (!_isSkipped)
        co_yield SayLine(LineBoard);
    AwaitingInput();
    // Checks once per step. A board that goes away ends the wait too, otherwise this loop would
    // never finish.
    while (!_isSkipped && Picker() && ChosenCount() == 0)
        co_yield nullptr;
    if (!_isSkipped)
        co_yield SayLine(LineFirstPick);
    // Waits until every place is filled, and falls through at once if the child filled them during
    // the previous line.
    while (!_isSkipped && Picker() && ChosenCount() < Legacy::SelectionUI::NumChosenSlots)
        co_yield nullptr;
    // From here on a press of Play is the expected answer, not a skip, so the handler that would
    // set the flag has to come off first.
    RemoveSkipHandler();
    ReceivedInput();
    auto* play = PlayButton();
    auto* tutorial = Tutorial();
    // With nothing left to point at, or the child already past this point, the monkey leaves
    // without the last line.
    if (_isSkipped || !play || !tutorial) {
        co_yield MonkeyExits(true);
        co_return;
    }
    tutorial->MakeMeOnTopOfEverything();
    Engine::Ref<Tech::Flow::Transient> gesture;
    if (tutorial->Hand)
        gesture = tutorial->Hand->Gesture2D(GestureType::Tapping, *play, nullptr, true);
    // Without a hand, or when it gives no gesture, a plain transient takes its place, so the
    // barrier below still has something that the press can end.
    if (!gesture)
        gesture = tutorial->NewTransient("Songs Play");
    // The monkey leaves once the line is said and Play is pressed, whichever comes last.
    Engine::Subscription pressed;
    if (auto* button = ButtonOf(play))
        pressed = button->OnClick.Add([weak = Engine::Weak<Tech::Flow::Transient>(gesture.Get())] {
            if (auto* g = weak.Get(); Alive(g))
                g->Delete();
        });
    // Covers a press made before the handler above was attached, for which no click would arrive
    // and the barrier would stay open.
    if (auto* picker = Picker(); picker && picker->DidPressPlay())
        gesture->Delete();
    // The strong reference keeps this sequence alive for as long as the barrier holds the line's
    // routine.
    Engine::Ref<SongsBaseTutorial> self(this);
    auto both =
        tutorial->NewBarrier(std::function<Routine()>([self] { return self->SayLine(LinePlay); }), gesture);
    co_yield both;
    // The button is looked up again since the board may have gone during the barrier; then there
    // is nothing to detach.
    if (auto* button = ButtonOf(PlayButton()); button && pressed)
        button->OnClick.Remove(pressed);
    co_yield MonkeyExits(true);
}

// Does not look at the skip flag, so an introduction that was cut short counts as given too. With
// AlwaysShowTutorial the flag is left untouched. The overlay blocker goes last, after the base
// class has finished its own ending.
Routine SongsBaseTutorial::End() {
    if (!AlwaysShowTutorial())
        MonkeyIntroducesSongsActivityHello::SetToDone();
    RemoveSkipHandler();
    co_yield TutorialMonkeySequence::End();
    if (Alive(_overlayBlocker.Get()))
        _overlayBlocker->Delete();
}

// ---- The hello show ----

MonkeyIntroducesSongsActivityHello::MonkeyIntroducesSongsActivityHello(SongsTutorial& tutorial,
                                                                       SongsActivity& activity,
                                                                       LegacySongActivityBeat& beat,
                                                                       Legacy::HelloShow& show)
    : SongsBaseTutorial(tutorial, activity), _activityBeat(&beat), _helloShow(&show) {}

// One flag serves all three variants: 0 means not yet introduced, and SetToDone writes 1. An
// introduction given with one kind of song therefore counts for the others.
bool MonkeyIntroducesSongsActivityHello::IsEligible() {
    return Flags::Get(InGameFlags::SongsActivity_PlayerHasCompleted_MonkeyIntroducesSongsActivity) == 0;
}

void MonkeyIntroducesSongsActivityHello::SetToDone() {
    Flags::Set(InGameFlags::SongsActivity_PlayerHasCompleted_MonkeyIntroducesSongsActivity, 1);
}

// Returns true only when it queued itself. A beat of another type, or a show that is not a
// HelloShow, leaves the field to the next variant.
bool MonkeyIntroducesSongsActivityHello::TryAdd(SongsTutorial& tutorial, SongsActivity& activity) {
    if (tutorial.SequenceCount() >= 1)
        return false;
    auto* beat = dynamic_cast<LegacySongActivityBeat*>(activity.ActivityBeat.Get());
    auto* show = beat ? dynamic_cast<Legacy::HelloShow*>(beat->Show.Get()) : nullptr;
    if (!show || !ApplyTutorialForceSetting(IsEligible()))
        return false;
    tutorial.AddSequence(Engine::New<MonkeyIntroducesSongsActivityHello>(tutorial, activity, *beat, *show));
    return true;
}

// Compares states by their numeric value, so ShowState must stay declared in the order the show
// passes through it. A show that is gone or deleted ends the wait as well, so Begin is not held up
// by it.
Routine MonkeyIntroducesSongsActivityHello::WaitStateUntil(Legacy::HelloShow::ShowState state) {
    // A later state counts too: the show may have moved on while the first line was said.
    while (auto* show = _helloShow.Get()) {
        if (show->IsDeleted() || int(show->State) >= int(state))
            co_return;
        co_yield nullptr;
    }
}

Routine MonkeyIntroducesSongsActivityHello::WaitForPicker() {
    co_yield WaitStateUntil(Legacy::HelloShow::ShowState::AfterPictureShown);
}

void MonkeyIntroducesSongsActivityHello::PickerShown() {
    if (auto* picker = Picker())
        SkipOnPlay(*picker);
}

// The show is checked for deletion before its board is read, and the board is checked in turn.
Legacy::SelectionUI* MonkeyIntroducesSongsActivityHello::Picker() const {
    auto* show = _helloShow.Get();
    auto* picker = show && !show->IsDeleted() ? show->SelectionUI.Get() : nullptr;
    return Alive(picker) ? picker : nullptr;
}

// ---- The document shows ----

MonkeyIntroducesSongsActivitySequence::MonkeyIntroducesSongsActivitySequence(SongsTutorial& tutorial,
                                                                             SongsActivity& activity,
                                                                             LegacySongActivityBeat& beat,
                                                                             Legacy::SongsSequence& show)
    : SongsBaseTutorial(tutorial, activity), _activityBeat(&beat), _songsSequence(&show) {}

// Looks at the same beat type as the hello variant; the type of the beat's show tells the two
// apart.
bool MonkeyIntroducesSongsActivitySequence::TryAdd(SongsTutorial& tutorial, SongsActivity& activity) {
    if (tutorial.SequenceCount() >= 1)
        return false;
    auto* beat = dynamic_cast<LegacySongActivityBeat*>(activity.ActivityBeat.Get());
    auto* show = beat ? dynamic_cast<Legacy::SongsSequence*>(beat->Show.Get()) : nullptr;
    if (!show || !ApplyTutorialForceSetting(MonkeyIntroducesSongsActivityHello::IsEligible()))
        return false;
    tutorial.AddSequence(
        Engine::New<MonkeyIntroducesSongsActivitySequence>(tutorial, activity, *beat, *show));
    return true;
}

// Returns a transient that the first matching event deletes. The name must always match, while an
// empty action or time accepts any value. A given time is compared exactly, so 12.5 matches only
// an event reported at 12.5. Returns null when the tutorial or the show is gone, which callers
// must check before waiting.
Engine::Ref<Tech::Flow::Transient> MonkeyIntroducesSongsActivitySequence::CreateWait(
    std::string objName, std::optional<Legacy::ActionNodeType> action, std::optional<float> time) {
    auto* tutorial = Tutorial();
    auto* show = _songsSequence.Get();
    if (!tutorial || !Alive(show))
        return {};
    auto wait = tutorial->NewTransient("Songs wait for " + objName);
    Engine::Weak<Tech::Flow::Transient> weak(wait.Get());
    auto subscription =
        show->OnSequence.Add([weak, objName, action, time](float at, const std::string& name,
                                                           Legacy::ActionNodeType type, const std::string&) {
            auto* waiting = weak.Get();
            if (!Alive(waiting) || name != objName || (action && type != *action) || (time && at != *time))
                return;
            waiting->Delete();
        });
    Engine::Weak<Legacy::SongsSequence> from(show);
    // Tied to the wait's deletion, whatever caused it, so finished waits leave no listeners behind
    // on the show.
    wait->Deleted.Add([from, subscription](Tech::Flow::Transient&) {
        if (auto* sequence = from.Get())
            sequence->OnSequence.Remove(subscription);
    });
    return wait;
}

void MonkeyIntroducesSongsActivitySequence::SetUp() {
    _waitForSelectionUI =
        CreateWait(std::string(SelectionUIKey), Legacy::ActionNodeType::Instantiate, std::nullopt);
}

Routine MonkeyIntroducesSongsActivitySequence::WaitForPicker() {
    if (_waitForSelectionUI)
        co_yield _waitForSelectionUI;
}

// Started as a coroutine of its own, so that Begin goes on to the next line without waiting the
// extra step for the buttons.
void MonkeyIntroducesSongsActivitySequence::PickerShown() {
    if (auto* game = Game())
        game->NewCoroutine(&MonkeyIntroducesSongsActivitySequence::AddPlayButtonListener, this);
}

// Holds itself strongly across the yield but the board only weakly: if the board disappears in
// that step, no handler is attached.
Routine MonkeyIntroducesSongsActivitySequence::AddPlayButtonListener() {
    Engine::Ref<MonkeyIntroducesSongsActivitySequence> self(this);
    Engine::Weak<Legacy::SelectionUI> picker(Picker());
    // The board binds its buttons as it comes up.
    co_yield nullptr;
    if (auto* found = picker.Get(); Alive(found))
        SkipOnPlay(*found);
}

// Finds the board by its name in the show; an object of another type under that name yields null,
// the same as no board.
Legacy::SelectionUI* MonkeyIntroducesSongsActivitySequence::Picker() const {
    auto* show = _songsSequence.Get();
    auto* picker = Alive(show)
                       ? dynamic_cast<Legacy::SelectionUI*>(show->GetPhysical(std::string(SelectionUIKey)))
                       : nullptr;
    return Alive(picker) ? picker : nullptr;
}

// ---- The baked songs ----

MonkeyIntroducesSongsActivityTimeline::MonkeyIntroducesSongsActivityTimeline(SongsTutorial& tutorial,
                                                                             SongsActivity& activity,
                                                                             NewSongActivityBeat& beat)
    : SongsBaseTutorial(tutorial, activity), _activityBeat(&beat) {
    // Subscribes at construction instead of in SetUp, so a board shown before Begin gets that far
    // is still noticed. It reads _activityBeat, which the initialiser list has set by now.
    _waitForSelectionUIShowsUp = CreateWaitForSelectionUI();
}

bool MonkeyIntroducesSongsActivityTimeline::TryAdd(SongsTutorial& tutorial, SongsActivity& activity) {
    if (tutorial.SequenceCount() >= 1)
        return false;
    auto* beat = dynamic_cast<NewSongActivityBeat*>(activity.ActivityBeat.Get());
    if (!beat || !ApplyTutorialForceSetting(MonkeyIntroducesSongsActivityHello::IsEligible()))
        return false;
    tutorial.AddSequence(Engine::New<MonkeyIntroducesSongsActivityTimeline>(tutorial, activity, *beat));
    return true;
}

// The returned transient is deleted when the beat reports the board. Null without a tutorial or
// beat, in which case WaitForPicker ends at once.
Engine::Ref<Tech::Flow::Transient> MonkeyIntroducesSongsActivityTimeline::CreateWaitForSelectionUI() {
    auto* tutorial = Tutorial();
    auto* beat = _activityBeat.Get();
    if (!tutorial || !beat)
        return {};
    auto wait = tutorial->NewTransient("Songs wait for the board");
    Engine::Weak<Tech::Flow::Transient> weak(wait.Get());
    auto subscription = beat->PickerShown.Add([weak] {
        if (auto* waiting = weak.Get(); Alive(waiting))
            waiting->Delete();
    });
    wait->Deleted.Add(
        [subscription, shown = Engine::Weak<NewSongActivityBeat>(beat)](Tech::Flow::Transient&) {
            if (auto* song = shown.Get())
                song->PickerShown.Remove(subscription);
        });
    return wait;
}

// If the board is already up, a press of Play during the greeting counts as a skip.
void MonkeyIntroducesSongsActivityTimeline::SetUp() {
    if (auto* picker = Picker())
        SkipOnPlay(*picker);
}

Routine MonkeyIntroducesSongsActivityTimeline::WaitForPicker() {
    if (_waitForSelectionUIShowsUp)
        co_yield _waitForSelectionUIShowsUp;
}

// Follows beat, player and board, and any missing link gives null, which Begin takes as the board
// being gone.
Legacy::SelectionUI* MonkeyIntroducesSongsActivityTimeline::Picker() const {
    auto* beat = _activityBeat.Get();
    auto* player = Alive(beat) ? beat->Player() : nullptr;
    auto* picker = player ? player->SelectionUI.Get() : nullptr;
    return Alive(picker) ? picker : nullptr;
}

} // namespace Client::Activities::Songs
