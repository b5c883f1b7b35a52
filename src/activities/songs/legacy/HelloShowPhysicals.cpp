/*
 * Builds the hello show's street and moves its kids between windows and stage. Buildings owns the
 * kids and passes them between WindowKid, which records who holds which window, and MainKid, which
 * handles the one kid on stage with its answers and props. Both are filled once the street has its
 * scene node and emptied by a callback on its deletion. Kids, windows and routines are mostly held
 * weakly and checked again after a wait, since they may be deleted meanwhile. The stage side
 * decides the mirroring, and with it the props' scale and rotation.
 */
#include "activities/songs/legacy/HelloShowPhysicals.h"

#include "activities/songs/legacy/SongsData.h"
#include "animations/Activities/Songs/Hello/Physicals/Building/DoorController.h"
#include "animations/Activities/Songs/Hello/Physicals/MainKidAnimation/MainKidContainerController.h"
#include "animations/World/Physicals/Actors/Player/StudentHelloSongAnimController.h"
#include "assets/Activities.h"
#include "assets/World.h"
#include "layouts/SortItSongsAndShadows.h"
#include "layouts/WorldPhysicals.h"

#include "app/animation/AnimationUtility.h"
#include "world/actors/ActorController.h"
#include "world/data/ActorNames.h"
#include "world/students/Student.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Future.h"
#include "framework/general/Rand.h"
#include "framework/general/StringUtility.h"
#include "framework/scene/PhysicalGeneric.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::Songs::Legacy {

namespace {

using Tech::General::StringUtility;
using Side = HelloShowConst::BuildingSide;
using ParameterType = HelloShowConst::ParameterType;
using KidAnim = Animations::World::Physicals::Actors::Player::StudentHelloSongAnimController::
    StudentHelloSongAnimControllerAnimations;
using DoorAnim =
    Animations::Activities::Songs::Hello::Physicals::Building::DoorController::DoorControllerAnimations;
using ContainerAnim = Animations::Activities::Songs::Hello::Physicals::MainKidAnimation::
    MainKidContainerController::MainKidContainerControllerAnimations;
using KidLayout = Layouts::World::Physicals::Actors::Kid::KidLayout;
namespace HelloKeys = Client::Assets::Activities::Songs_::Hello::Physicals;
namespace PropKeys = Client::Assets::Activities::Songs_::Hello::Physicals;

void PlayKid(HelloKid& kid, const Animation& animation, std::optional<float> crossfade) {
    if (auto* controller = kid.GetActorController())
        controller->PlayAnimation(animation, 0, std::nullopt, crossfade);
}

bool KidPlays(const HelloKid& kid, const Animation& animation) {
    auto* controller = kid.GetActorController();
    return controller && controller->IsPlayingAnimation(animation);
}

// Measures the clip that is current at this moment, so after PlayKid a caller has to yield once
// before asking. Without an animator the length is 0.
float KidClipSeconds(const HelloKid& kid) {
    auto* animator = kid.Animator();
    return animator ? AnimationUtility::GetCurrentClipLengthSeconds(*animator) : 0.0f;
}

void PlayOn(Engine::Animator* animator, const Animation& animation) {
    if (animator)
        AnimationUtility::Play(*animator, animation, 0, 0.0f);
}

/// The street's windows and who is in them.
struct WindowState {
    // Windows groups the windows by side for ForceGoto, while KidAtWindows pairs each window with
    // its occupant. Occupancy lasts until Remove: a kid that has played its exit clip still holds
    // its window.
    std::map<Side, std::vector<Engine::Weak<Engine::SceneObject>>> Windows;
    std::vector<std::pair<Engine::Weak<Engine::SceneObject>, Engine::Weak<HelloKid>>> KidAtWindows;
    // The kid pointers serve only as keys. A kid may have both routines at once: the endless one
    // that picks moments to wave and the one that plays a single appearance.
    std::map<const HelloKid*, Engine::Weak<Tech::Flow::Transient>> ShowingUpRandomly, ShowingUp;
    // Kids still to appear in the current line, in window order with side A first.
    std::vector<Engine::Weak<HelloKid>> Queue;
    bool ForceGoto = false;
    Side ForceGotoSide = Side::A;
};

// Lasts from Prepare to Cleanup. Responses holds pairs of parameter and answer, both capitalised,
// with the next one to perform in front.
struct MainKidState {
    Engine::Weak<Engine::SceneObject> Container;
    Engine::Weak<Engine::Animator> Animator;
    Engine::Weak<HelloKid> Kid;
    Engine::Ref<Tech::Vexel::Physical> Prop, Prop2, Prop3;
    Side CurrentSide = Side::A;
    std::vector<std::pair<std::string, std::string>> Responses;
};

/// The masters the main kid's props are cloned from, by the answer they show.
struct PropMasters {
    using Group = std::map<std::string, Engine::Ref<Tech::Vexel::PhysicalGeneric>>;
    // Action serves the Action2 parameter as well. Fruit belongs to no parameter and is used for
    // the Hungry emotion.
    Group Age, Fruit, Emotion, Action, Description;
    Engine::Ref<NameProp> Name;
};

// Makes one master for each member of the asset enum, keyed by the member's name, so an answer
// finds its prop only if it is spelled exactly like the member.
template <class E>
PropMasters::Group MastersOf(Tech::Vexel::Scope& scope) {
    PropMasters::Group group;
    const auto& type = Engine::EnumType::Of<E>();
    for (const auto& member : type.Members())
        group[member.Name] = Engine::New<Tech::Vexel::PhysicalGeneric>(
            scope, Tech::Vexel::Assets::AssetKey(Engine::EnumKey(type, member.Value)));
    return group;
}

/// A copy of the group's master for the answer; none when the group has no such master or it
/// did not load.
Engine::Ref<Tech::Vexel::Physical> CloneOf(const PropMasters::Group& group, const std::string& answer) {
    auto found = group.find(answer);
    if (found == group.end() || !found->second || !found->second->IsLoaded())
        return nullptr;
    return found->second->CloneInstantiate<Tech::Vexel::PhysicalGeneric>();
}

// The entry is dropped even when the routine has already finished, so no stale key stays behind.
void DeleteRoutine(std::map<const HelloKid*, Engine::Weak<Tech::Flow::Transient>>& routines,
                   const HelloKid& kid) {
    auto found = routines.find(&kid);
    if (found == routines.end())
        return;
    if (auto* routine = found->second.Get(); routine && !routine->IsDeleted())
        routine->Delete();
    routines.erase(found);
}

// Holds the kid but only watches the windows, so this endless routine does not keep them alive.
// Both are checked after the random wait, because either may have gone meanwhile.
Tech::Flow::Routine WaveAtRandom(Engine::Weak<WindowKid> windows, Engine::Ref<HelloKid> kid) {
    for (;;) {
        co_yield Tech::General::Rand::NextInt(500, 2000);
        auto* street = windows.Get();
        if (kid->IsDeleted() || !street)
            co_return;
        street->Add(*kid, ParameterType::Name, false);
        // Add runs the appearance in a routine of its own; this wait leaves it time to play before
        // the next random pause.
        co_yield 3100;
    }
}

// A type without a case here, such as Description, greets like Name with one of three hellos.
Tech::Flow::Routine AppearAtWindow(Engine::Ref<HelloKid> kid, ParameterType paramType, bool remain) {
    switch (paramType) {
    case ParameterType::Age: PlayKid(*kid, KidAnim::WindowEnterOk1, 0.0f); break;
    case ParameterType::Emotion: PlayKid(*kid, KidAnim::WindowEnterWow1, 0.0f); break;
    case ParameterType::Action: PlayKid(*kid, KidAnim::WindowEnterCool1, 0.0f); break;
    default: {
        const Animation* hellos[] = {&KidAnim::WindowEnterHello1, &KidAnim::WindowEnterHello2,
                                     &KidAnim::WindowEnterHello3};
        PlayKid(*kid, *hellos[Tech::General::Rand::NextInt(0, 3)], 0.0f);
    }
    }
    // One yield lets the animator take up the new clip; measured at once, the length could still
    // be the old clip's.
    co_yield nullptr;
    co_yield KidClipSeconds(*kid);
    // A kid told to remain stays out after its entry clip, and leaving is up to StopShowingUp.
    if (remain)
        co_return;
    PlayKid(*kid, KidAnim::HelloWindowExit1, 0.0f);
    co_yield nullptr;
    co_yield KidClipSeconds(*kid);
}

} // namespace

struct WindowKid::State : WindowState {};

// Props sits beside Stage, not in it, because the masters are made when the show is constructed,
// before Prepare creates the stage.
struct MainKid::State {
    std::optional<MainKidState> Stage;
    PropMasters Props;
};

// --- NameProp --------------------------------------------------------------------------------

std::optional<Tech::Vexel::Assets::AssetKey> NameProp::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(HelloKeys::NameProps::Name);
}

// Needs the sign's scene node and does nothing without one, so the name is set on the instantiated
// clone.
void NameProp::SetName(const std::string& text) {
    if (!HasSceneNode())
        return;
    // The sign has a face on each side, so that it reads also when the kid holds it mirrored.
    for (auto* face : SceneNode().GetComponentsInChildren<Engine::UI::WorldText>(true))
        face->SetText(text);
}

// --- Buildings -------------------------------------------------------------------------------

Buildings::Buildings(Tech::Vexel::Scope& scope, const std::vector<std::string>& names)
    : CloneableWrapper(scope), _windows(Engine::New<WindowKid>()), _main(Engine::New<MainKid>()) {
    // The first KidMax names get a kid and later ones are not even checked. Up to that point a
    // name that is no actor throws.
    for (const auto& name : names) {
        if (int(_kids.size()) >= KidMax)
            break;
        auto actor = Engine::TryParseEnum<Stories::ActorNames>(name, true);
        if (!actor)
            throw Engine::InvalidOperationError(name + " does not exist!");
        _kids.push_back(Engine::New<HelloKid>(scope, *actor));
    }
}

Buildings::~Buildings() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Buildings::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(HelloKeys::Building::Buildings);
}

// If the controller is not available the member stays unset, and PostInstantiate leaves the kids
// on the one they have.
Tech::Flow::Routine Buildings::LoadInternal() {
    co_yield Physical::LoadInternal();
    auto load = Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimatorController>(
        Tech::Vexel::Assets::AssetKey(
            Client::Assets::World::Physicals::Actors_::Player::StudentHelloSongAnimController),
        &GetScope());
    co_yield load;
    if (load->Available())
        _studentHelloSongAnimController = load->Value();
}

// Index 2 is Door3Animator. Out of range, or before the layout exists, the result is null, which
// PlayOn accepts.
Engine::Animator* Buildings::Door(int index) const {
    if (!_layout)
        return nullptr;
    Engine::Weak<Engine::Animator> doors[] = {_layout->Door1Animator, _layout->Door2Animator,
                                              _layout->Door3Animator, _layout->Door4Animator};
    return index >= 0 && index < 4 ? doors[index].Get() : nullptr;
}

// The windows are prepared before the kids start to wave: WindowKid::Prepare begins with an empty
// state, which would lose the entry of a routine started earlier.
void Buildings::PostInstantiate() {
    Physical::PostInstantiate();
    _layout =
        std::make_shared<Layouts::Activities::Songs::Hello::Physicals::Building::Buildings::BuildingsLayout>(
            SceneNode());
    std::map<Side, std::vector<Engine::Weak<Engine::SceneObject>>> windows;
    windows[Side::A] = {_layout->WindowKidL1, _layout->WindowKidL2, _layout->WindowKidL3,
                        _layout->WindowKidL4, _layout->WindowKidL5, _layout->WindowKidL6};
    windows[Side::B] = {_layout->WindowKidR1, _layout->WindowKidR2, _layout->WindowKidR3,
                        _layout->WindowKidR4, _layout->WindowKidR5, _layout->WindowKidR6};
    _windows->Prepare(std::move(windows));
    if (auto* container = _layout->MainKidContainer.Get())
        _main->Prepare(*container, _layout->MainKidContainerAnimator.Get());
    for (auto& kid : _kids) {
        kid->Instantiate();
        if (auto* controller = kid->GetActorController()) {
            controller->SetAsStatic(true, false, 1);
            // Out of sight below the street, the kid needs no cross-fade into the song's
            // controller, and a wave in the middle of one would find no controller at all.
            if (_studentHelloSongAnimController)
                controller->PushAnimatorControllerImmediately(_studentHelloSongAnimController);
        }
        kid->SetLocalPosition(glm::vec3(0, -10, 0));
        _windows->StartShowingUp(*kid);
    }
    // What the windows and the stage hold ends with the street, quit at any frame.
    Deleted.Add([](Tech::Flow::Transient& self) {
        auto& street = static_cast<Buildings&>(self);
        street._main->Cleanup();
        street._windows->Clear();
    });
}

// Ends the waving of the kid chosen for that round and sends it in if it is out. An index outside
// the picks is ignored.
void Buildings::KeepNextMainKidHidden(int nextIndex) {
    if (nextIndex < 0 || size_t(nextIndex) >= _selectedKids.size())
        return;
    for (auto& kid : _kids)
        if (kid->StudentName == _selectedKids[size_t(nextIndex)])
            _windows->StopShowingUp(*kid);
}

// Unselected kids leave until KidMin remain, so some may stay. The count n runs ahead of _kids,
// which shrinks only when the scheduled removals run: at KidMin + 1 one more may go, at KidMin the
// loop stops.
Tech::Flow::Routine Buildings::RemoveUnselectedKids() {
    size_t n = _kids.size();
    for (auto& kid : std::vector<Engine::Ref<HelloKid>>(_kids)) {
        if (std::find(_selectedKids.begin(), _selectedKids.end(), kid->StudentName) != _selectedKids.end())
            continue;
        if (n < size_t(KidMin) + 1)
            break;
        _windows->StopShowingUp(*kid);
        Engine::Weak<Buildings> self(this);
        // The delay gives the exit clip time to play. The kid gives up its window and its place in
        // the list before it is deleted, and is deleted even if the street has already gone.
        kid->NewScheduleOnce(1000, [self, kid] {
            if (auto* buildings = self.Get()) {
                buildings->_windows->Remove(*kid);
                std::erase(buildings->_kids, kid);
            }
            kid->Delete();
        });
        --n;
    }
    // Longer than the 1000 of the scheduled removals, so the list is settled when the caller goes
    // on.
    co_yield 1200;
}

// The kid must leave its window before it enters the stage: Remove deletes its appearance routine,
// which could otherwise still play a window exit on stage. For a name with no kid on the street
// the windows are emptied and nobody enters.
void Buildings::StopShowingWindowKidsAndEnterMainKid(Stories::ActorNames actorName, int currentIndex) {
    _windows->StopShowingUpAll(false);
    for (auto& kid : _kids) {
        if (kid->StudentName != actorName)
            continue;
        _windows->Remove(*kid);
        PlayOn(Door(currentIndex), DoorAnim::EnterStage);
        _main->Enter(*kid, currentIndex);
        return;
    }
}

// The door follows from the side the kid has reached by its turns, not from the round:
// Door4Animator on B, Door1Animator on A. Once out, the kid appears at a random free window and
// ducks away again.
void Buildings::StartShowingWindowKidsAndExitMainKid(int) {
    PlayOn(Door(_main->CurrentSide() == Side::B ? 3 : 0), DoorAnim::ExitStage);
    _main->Exit([windows = Engine::Weak<WindowKid>(_windows.Get())](HelloKid& kid) {
        if (auto* street = windows.Get())
            street->Add(kid, ParameterType::Name, false);
    });
}

// --- WindowKid -------------------------------------------------------------------------------

WindowKid::WindowKid() : _state(std::make_unique<State>()) {}
// Defined where State is complete, as unique_ptr needs to delete it.
WindowKid::~WindowKid() = default;

// The pairs are built before the map is moved into the state, as the loop still reads it. Side A
// comes first, and the queue inherits that order.
void WindowKid::Prepare(std::map<Side, std::vector<Engine::Weak<Engine::SceneObject>>> windows) {
    auto& state = *_state;
    state = State();
    for (auto side : {Side::A, Side::B})
        for (auto& window : windows[side])
            state.KidAtWindows.emplace_back(window, Engine::Weak<HelloKid>());
    state.Windows = std::move(windows);
}

void WindowKid::Clear() { *_state = State(); }

// A window is free when it still exists and has no living occupant. Under ForceGoto only the
// forced side counts, so the result can be empty while windows on the other side are free.
std::vector<Engine::SceneObject*> WindowKid::FreeWindows() {
    auto& state = *_state;
    std::vector<Engine::SceneObject*> free;
    for (auto& [window, kid] : state.KidAtWindows) {
        auto* object = window.Get();
        if (!object || (kid.Get() && !kid.Get()->IsDeleted()))
            continue;
        if (state.ForceGoto) {
            const auto& forced = state.Windows[state.ForceGotoSide];
            if (std::none_of(forced.begin(), forced.end(), [&](const auto& w) { return w.Get() == object; }))
                continue;
        }
        free.push_back(object);
    }
    return free;
}

// Includes kids that have ducked out of sight but still hold their window.
std::vector<std::string> WindowKid::Names() const {
    std::vector<std::string> names;
    for (auto& [window, kid] : _state->KidAtWindows)
        if (auto* at = kid.Get(); at && !at->IsDeleted())
            names.push_back(Engine::EnumName(at->StudentName));
    return names;
}

// An earlier routine is deleted first, so a kid does not wave by two at once. WaveAtRandom takes
// its arguments by value, so its frame keeps them after the lambda is gone.
void WindowKid::StartShowingUp(HelloKid& kid) {
    auto& state = *_state;
    DeleteRoutine(state.ShowingUpRandomly, kid);
    auto routine =
        kid.NewCoroutine([self = Engine::Weak<WindowKid>(this), ref = Engine::Ref<HelloKid>(&kid)]() {
            return WaveAtRandom(self, ref);
        });
    state.ShowingUpRandomly[&kid] = Engine::Weak<Tech::Flow::Transient>(routine.Get());
}

// The random waving is cancelled first, so it cannot bring the kid out again after the exit. The
// kid keeps its window, and waves at random again only after StartShowingUp.
void WindowKid::StopShowingUp(HelloKid& kid) {
    DeleteRoutine(_state->ShowingUpRandomly, kid);
    for (const auto* showing :
         {&KidAnim::WindowEnterHello1, &KidAnim::WindowEnterHello2, &KidAnim::WindowEnterOk1,
          &KidAnim::WindowEnterWow1, &KidAnim::WindowEnterCool1, &KidAnim::HelloWindowIdle1})
        if (KidPlays(kid, *showing)) {
            PlayKid(kid, KidAnim::HelloWindowExit1, 0.2f);
            return;
        }
}

// Undelayed, the kids are sent in during this call; delayed, each goes after its own random pause
// below 200.
void WindowKid::StopShowingUpAll(bool delayed) {
    for (auto& [window, weak] : std::vector(_state->KidAtWindows)) {
        auto* kid = weak.Get();
        if (!kid || kid->IsDeleted())
            continue;
        if (!delayed) {
            StopShowingUp(*kid);
            continue;
        }
        kid->NewScheduleOnce(Tech::General::Rand::NextInt(0, 200),
                             [self = Engine::Weak<WindowKid>(this), ref = Engine::Ref<HelloKid>(kid)] {
                                 if (auto* windows = self.Get())
                                     windows->StopShowingUp(*ref);
                             });
    }
}

// The kid gives up its old window before a free one is sought, so it may draw the same one again.
// If none is free it is left without a window and plays nothing; WaveAtRandom tries again on its
// next turn.
void WindowKid::Add(HelloKid& kid, ParameterType paramType, bool remain) {
    Remove(kid);
    auto free = FreeWindows();
    if (free.empty())
        return;
    auto* window = Tech::General::Rand::RandomItem(free);
    auto& state = *_state;
    // The window is marked as taken, so that the next Add cannot draw it too.
    for (auto& [w, at] : state.KidAtWindows)
        if (w.Get() == window)
            at = Engine::Weak<HelloKid>(&kid);
    kid.SetParentAndReset(*window);
    auto routine = kid.NewCoroutine([ref = Engine::Ref<HelloKid>(&kid), paramType, remain]() {
        return AppearAtWindow(ref, paramType, remain);
    });
    state.ShowingUp[&kid] = Engine::Weak<Tech::Flow::Transient>(routine.Get());
}

// A kid holds at most one window, since Add calls this first, so the search stops at the first
// hit. Only the single appearance is deleted: WaveAtRandom gets here through Add, and deleting the
// random routine would end the very one that is running.
void WindowKid::Remove(HelloKid& kid) {
    auto& state = *_state;
    for (auto it = state.KidAtWindows.rbegin(); it != state.KidAtWindows.rend(); ++it)
        if (it->second.Get() == &kid) {
            it->second = Engine::Weak<HelloKid>();
            break;
        }
    DeleteRoutine(state.ShowingUp, kid);
}

// Until StopForceGoto, Add uses only this side's windows. The queue takes the present occupants of
// both sides, and three are enough, one for each animation key that calls ShowUp.
void WindowKid::ForceGoto(Side side) {
    auto& state = *_state;
    state.ForceGoto = true;
    state.ForceGotoSide = side;
    state.Queue.clear();
    for (auto& [window, kid] : state.KidAtWindows)
        if (kid.Get() && !kid.Get()->IsDeleted())
            state.Queue.push_back(kid);
    if (state.Queue.size() < 3)
        throw Engine::InvalidOperationError("_windowKidQueue.Count must be more than 3");
}

void WindowKid::StopForceGoto() { _state->ForceGoto = false; }

// Moves the next kid to a free window on the forced side, where it remains for the question. A kid
// deleted since it was queued uses up its turn and nobody appears.
void WindowKid::ShowUp(ParameterType paramType) {
    auto& queue = _state->Queue;
    if (queue.empty())
        throw Engine::InvalidOperationError("_windowKidQueue.Count must not empty!");
    auto kid = queue.front().Lock();
    queue.erase(queue.begin());
    if (kid && !kid->IsDeleted())
        Add(*kid, paramType, true);
}

// Each kid draws its own clip, so they do not all move alike.
void WindowKid::AllAsk() {
    const Animation* questions[] = {&KidAnim::HelloWindowQuestion1, &KidAnim::HelloWindowQuestion2};
    for (auto& [window, weak] : std::vector(_state->KidAtWindows))
        if (auto* kid = weak.Get(); kid && !kid->IsDeleted())
            PlayKid(*kid, *questions[Tech::General::Rand::NextInt(0, 2)], 0.2f);
}

// --- MainKid ---------------------------------------------------------------------------------

MainKid::MainKid() : _state(std::make_unique<State>()) {}
MainKid::~MainKid() = default;

// Starts a new stage on side A with no kid, props or answers. The prop masters are untouched.
void MainKid::Prepare(Engine::SceneObject& container, Engine::Animator* animator) {
    auto& stage = _state->Stage.emplace();
    stage.Container = Engine::Weak<Engine::SceneObject>(&container);
    stage.Animator = Engine::Weak<Engine::Animator>(animator);
}

// Without a stage Enter, RemoveProp and AddAnswer do nothing, and Kid returns null.
void MainKid::Cleanup() {
    _state->Stage.reset();
    _state->Props = PropMasters();
}

void MainKid::PrepareProps(Tech::Vexel::Scope& scope) {
    auto& props = _state->Props;
    props.Age = MastersOf<PropKeys::AgeProps>(scope);
    props.Fruit = MastersOf<PropKeys::FruitProps>(scope);
    props.Emotion = MastersOf<PropKeys::EmotionProps>(scope);
    props.Action = MastersOf<PropKeys::ActionProps>(scope);
    props.Description = MastersOf<PropKeys::DescriptionProps>(scope);
    props.Name = Engine::New<NameProp>(scope);
}

Side MainKid::CurrentSide() const { return _state->Stage ? _state->Stage->CurrentSide : Side::A; }

// A result other than null also proves that Stage is set, which is why Exit, Turn and
// CreatePropAndPerform read it without another check.
HelloKid* MainKid::Kid() const {
    auto* kid = _state->Stage ? _state->Stage->Kid.Get() : nullptr;
    return kid && !kid->IsDeleted() ? kid : nullptr;
}

// Looks at the next answer without removing it. With no answers left, or for a parameter that is
// no member, the type is Name.
ParameterType MainKid::CurrentParamType() const {
    const auto& stage = _state->Stage;
    if (!stage || stage->Responses.empty())
        return ParameterType::Name;
    return Engine::TryParseEnum<ParameterType>(stage->Responses.front().first, true)
        .value_or(ParameterType::Name);
}

// Doors 0 and 1 belong to side A, 2 and 3 to side B. Door 2, for example, plays MainKidEnter3 and
// mirrors the container.
void MainKid::Enter(HelloKid& kid, int doorIndex) {
    if (!_state->Stage)
        return;
    auto& state = *_state->Stage;
    const Animation* enters[] = {&ContainerAnim::MainKidEnter1, &ContainerAnim::MainKidEnter2,
                                 &ContainerAnim::MainKidEnter3, &ContainerAnim::MainKidEnter4};
    const Side side = doorIndex >= 2 ? Side::B : Side::A;
    state.Kid = Engine::Weak<HelloKid>(&kid);
    state.CurrentSide = side;
    if (auto* container = state.Container.Get())
        kid.SetParentAndReset(*container);
    if (doorIndex >= 0 && doorIndex < 4)
        PlayOn(state.Animator.Get(), *enters[doorIndex]);
    PlayKid(kid, KidAnim::HelloMainEnter, 0.2f);
    SetFlip(side == Side::B);
}

// The exit clip's length is the delay before the kid is handed to the callback; without an
// animator it is 0. A kid deleted by then is not handed on.
void MainKid::Exit(std::function<void(HelloKid&)> onExited) {
    auto* kid = Kid();
    if (!kid)
        return;
    auto& state = *_state->Stage;
    const auto& exit =
        state.CurrentSide == Side::B ? ContainerAnim::MainKidExit2B : ContainerAnim::MainKidExit1A;
    auto* animator = state.Animator.Get();
    const int length = animator ? AnimationUtility::GetAnimationLength(*animator, exit.Name) : 0;
    PlayOn(animator, exit);
    PlayKid(*kid, KidAnim::HelloMainExit, 0.2f);
    kid->NewScheduleOnce(length,
                         [self = Engine::Weak<MainKid>(this), ref = Engine::Ref<HelloKid>(kid), onExited] {
                             // The stage lets go of the kid only if it is still the one that left,
                             // since another may have entered meanwhile.
                             if (auto* main = self.Get();
                                 main && main->_state->Stage && main->_state->Stage->Kid.Get() == ref.Get())
                                 main->_state->Stage->Kid = Engine::Weak<HelloKid>();
                             if (!ref->IsDeleted())
                                 onExited(*ref);
                         });
}

void MainKid::SetFlip(bool flip) {
    if (!_state->Stage)
        return;
    auto& state = *_state->Stage;
    if (auto* container = state.Container.Get()) {
        auto scale = container->GetTransform().LocalScale();
        // Taking the absolute value first makes the call repeatable: a scale of 0.5 becomes -0.5
        // however often flip is true, and 0.5 again once it is false.
        scale.x = flip ? -std::abs(scale.x) : std::abs(scale.x);
        container->GetTransform().SetLocalScale(scale);
    }
    if (state.Prop && !state.Prop->IsDeleted())
        state.Prop->SetLocalScale(state.CurrentSide == Side::A ? glm::vec3(-1, 1, 1) : glm::vec3(1));
}

// Deletes the clones of the last answer, not the masters. All three slots are emptied, so an
// answer that fills only one leaves no old prop in the others.
void MainKid::RemoveProp() {
    if (!_state->Stage)
        return;
    auto& stage = *_state->Stage;
    for (auto* prop : {&stage.Prop, &stage.Prop2, &stage.Prop3}) {
        if (*prop && !(*prop)->IsDeleted())
            (*prop)->Delete();
        *prop = nullptr;
    }
}

// The container's clip is chosen by the old side, and only then does the side change. The kid's
// own clip is the same both ways.
void MainKid::Turn() {
    auto* kid = Kid();
    if (!kid)
        throw Engine::InvalidOperationError("Kid is unassigned, please check!");
    auto& state = *_state->Stage;
    PlayKid(*kid, KidAnim::HelloMainBtoA, 0.1f);
    PlayOn(state.Animator.Get(),
           state.CurrentSide == Side::A ? ContainerAnim::MainKidSwapAtoB : ContainerAnim::MainKidSwapBtoA);
    state.CurrentSide = state.CurrentSide == Side::A ? Side::B : Side::A;
}

void MainKid::LookAtMe() {
    auto* kid = Kid();
    if (!kid)
        throw Engine::InvalidOperationError("Kid is unassigned, please check!");
    PlayKid(*kid, KidAnim::HelloMainLookatme, 0.1f);
}

// RunVerse calls this each round, so answers left over from one kid do not pass to the next.
void MainKid::ClearAnswers() {
    if (_state->Stage)
        _state->Stage->Responses.clear();
}

// The value counts from 1: 3 takes element 2 of the list. Both strings are capitalised to match
// the master names and the rows of PropsOf.
void MainKid::AddAnswer(const std::string& song, const std::string& param, int value) {
    if (!_state->Stage)
        return;
    const auto* lists = Data::Parameters().Find(song);
    const auto* list = lists ? lists->Find(param) : nullptr;
    // An item the song's list does not hold sings nothing and is not answered.
    if (!list || value < 1 || size_t(value) > list->size())
        return;
    std::pair<std::string, std::string> answer{StringUtility::Capitalize(param),
                                               StringUtility::Capitalize((*list)[size_t(value - 1)])};
    auto& responses = _state->Stage->Responses;
    // The name is sung before the rest, so it goes to the front whatever its place in the chunk:
    // Age, then Name is stored as Name, Age.
    if (param == "Name")
        responses.insert(responses.begin(), std::move(answer));
    else
        responses.push_back(std::move(answer));
}

Tech::Vexel::Physical* MainKid::Prop(int index) const {
    if (!_state->Stage || index < 0 || index > 2)
        return nullptr;
    const auto& stage = *_state->Stage;
    auto* prop = (index == 0 ? stage.Prop : index == 1 ? stage.Prop2 : stage.Prop3).Get();
    return prop && !prop->IsDeleted() ? prop : nullptr;
}

const std::vector<std::pair<std::string, std::string>>& MainKid::Answers() const {
    // Read-only: the answers of a kid not on any stage.
    static const std::vector<std::pair<std::string, std::string>> none;
    return _state->Stage ? _state->Stage->Responses : none;
}

// Performs the front answer and removes it, so successive calls work through the answers in order.
// The slots are expected to be empty, as both singing routines call RemoveProp before their line.
void MainKid::CreatePropAndPerform() {
    auto* kid = Kid();
    if (!kid)
        throw Engine::InvalidOperationError("Kid is unassigned, please check!");
    auto& state = *_state->Stage;
    PlayOn(state.Animator.Get(),
           state.CurrentSide == Side::A ? ContainerAnim::MainKidAAnswer : ContainerAnim::MainKidBAnswer);
    // With no answers left the kid still makes the name gesture, without a sign.
    if (state.Responses.empty()) {
        PlayKid(*kid, KidAnim::HelloMainResponseName, 0.2f);
        return;
    }
    // The pair is copied out, since the erase below destroys the original.
    auto [param, answer] = state.Responses.front();
    state.Responses.erase(state.Responses.begin());
    auto& props = _state->Props;
    if (param == "Age") {
        PlayKid(*kid, KidAnim::HelloMainResponseAge, 0.2f);
        state.Prop = CloneOf(props.Age, answer);
        if (state.Prop)
            AdjustPropTransform(*state.Prop, PropPoint::Hand);
        return;
    }
    if (param == "Name") {
        PlayKid(*kid, KidAnim::HelloMainResponseName, 0.2f);
        auto master = props.Name;
        if (!master || !master->IsLoaded())
            return;
        auto sign = master->CloneInstantiate<NameProp>();
        sign->SetName(answer);
        // AdjustCustomPropTransform works on the first slot, so the sign has to be stored there
        // before the call.
        state.Prop = sign;
        AdjustCustomPropTransform("Name");
        return;
    }
    if (param != "Emotion" && param != "Action" && param != "Action2" && param != "Description") {
        PlayKid(*kid, KidAnim::HelloMainResponseName, 0.2f);
        return;
    }
    // The clip's name is the prefix plus the answer, so these four parameters rely on clips
    // spelled like their answers.
    PlayKid(*kid, Animation(std::string(AnimationNamePrefix) + answer), 0.2f);
    if (param == "Emotion" && answer == "Hungry") {
        // No prop of its own: the hungry kid holds a fruit, any fruit.
        std::vector<std::string> fruits;
        for (const auto& [name, master] : props.Fruit)
            fruits.push_back(name);
        if (!fruits.empty())
            if ((state.Prop = CloneOf(props.Fruit, Tech::General::Rand::RandomItem(fruits))))
                AdjustPropTransform(*state.Prop, PropPoint::Hand);
        return;
    }
    // An answer without a row is acted out with no prop.
    const auto* row = PropsOf(param, answer);
    if (!row)
        return;
    const auto& group = param == "Emotion"       ? props.Emotion
                        : param == "Description" ? props.Description
                                                 : props.Action;
    // The position in the row is the slot, so a row may list at most three props. Tall puts its
    // own prop in the first slot, at the kid, TallProp1 in the second, in the hand, and TallProp2
    // in the third, at the second prop point.
    Engine::Ref<Tech::Vexel::Physical>* slots[] = {&state.Prop, &state.Prop2, &state.Prop3};
    for (size_t i = 0; i < row->Props.size(); ++i) {
        const auto& spec = row->Props[i];
        const std::string name = spec.Name.empty() ? answer : std::string(spec.Name);
        auto& into = *slots[i];
        into = CloneOf(group, name);
        if (!into || spec.At == PropPoint::Stay)
            continue;
        // The custom placement moves the prop in the first slot, so in a row Custom belongs on the
        // first prop only.
        if (spec.At == PropPoint::Custom) {
            AdjustCustomPropTransform(name);
            continue;
        }
        AdjustPropTransform(*into, spec.At);
        // Undoes the mirroring that AdjustPropTransform applies on side B.
        if (spec.ScaleOne)
            into->SetLocalScale(glm::vec3(1));
    }
}

const MainKid::PropRow* MainKid::PropsOf(const std::string& param, const std::string& answer) {
    using P = PropPoint;
    // By parameter and answer (no answers: any other answer of the parameter), the props the kid
    // answers with: the answer's own prop (no name), then those that go with it.
    static const std::vector<PropRow> rows = {
        {"Emotion", {"Angry", "Sad", "Tired", "Happy", "Fine"}, {{"", P::Custom}}},
        {"Action", {"Jump", "SitDown"}, {{"", P::Hand}}},
        {"Action", {"LookAtThis"}, {{"", P::Hand}, {"LookAtThisProp", P::Second, true}}},
        {"Action", {"Listen"}, {{"", P::Custom}}},
        {"Action", {"Sing"}, {{"", P::Kid}, {"SingProp", P::Hand}}},
        {"Action", {}, {{"", P::Kid, true}}},
        {"Action2", {"Eating"}, {{"", P::Hand}, {"EatingProp", P::Second}}},
        {"Action2", {"Drinking", "Flying", "Jumping"}, {{"", P::Hand}}},
        {"Action2", {"Singing"}, {{"", P::Kid, true}, {"SingingProp", P::Hand}}},
        {"Action2", {"Sleeping"}, {{"", P::Kid}}},
        {"Action2", {}, {{"", P::Stay}}},
        {"Description",
         {"Tall"},
         {{"", P::Kid}, {"TallProp1", P::Hand, true}, {"TallProp2", P::Second, true}}},
        {"Description", {"Short"}, {{"", P::Kid}, {"ShortProp1", P::Hand}, {"ShortProp2", P::Second}}},
        {"Description", {"Old"}, {{"", P::Kid, true}, {"OldProp1", P::Hand}, {"OldProp2", P::Second}}},
        {"Description",
         {"Young"},
         {{"", P::Kid, true}, {"YoungProp", P::Second, true}, {"YoungProp2", P::Hand}}},
        {"Description", {"Big", "Small"}, {{"", P::Kid}}},
    };
    // The first match wins, so a row without answers has to follow the specific rows of its
    // parameter. Action2 with Eating finds its own row, while an Action2 answer named nowhere
    // falls to the Stay row. Emotion and Description have no such row, so an unlisted answer gives
    // null.
    for (const auto& row : rows)
        if (row.Param == param && (row.Answers.empty() || std::find(row.Answers.begin(), row.Answers.end(),
                                                                    answer) != row.Answers.end()))
            return &row;
    return nullptr;
}

// A point other than Kid, Hand and Second resolves to the head joint. Null means there is no kid
// on stage or it has no scene node.
Engine::SceneObject* MainKid::PointOf(PropPoint at) const {
    auto* kid = Kid();
    if (!kid || !kid->HasSceneNode())
        return nullptr;
    if (at == PropPoint::Kid)
        return &kid->SceneNode();
    KidLayout layout(kid->SceneNode());
    auto point = at == PropPoint::Hand     ? layout.PropTransform.Lock()
                 : at == PropPoint::Second ? layout.Prop2Transform.Lock()
                                           : layout.HeadJoint.Lock();
    // A kid without the joint holds the prop at itself.
    return point ? &point->Owner() : &kid->SceneNode();
}

void MainKid::AdjustPropTransform(Tech::Vexel::Physical& prop, PropPoint at) const {
    auto* parent = PointOf(at);
    if (!parent)
        return;
    // Parenting resets the prop's transform, so the mirroring has to come after it.
    prop.SetParentAndReset(*parent);
    // Under the mirrored container of side B the prop is mirrored back, so it reads as it is.
    if (CurrentSide() == Side::B)
        prop.SetLocalScale(glm::vec3(-1, 1, 1));
}

// Angry, Sad and Tired go on the head, the other names on the kid itself. On side A the reset by
// parenting is all that is needed.
void MainKid::AdjustCustomPropTransform(const std::string& name) const {
    auto* prop = _state->Stage ? _state->Stage->Prop.Get() : nullptr;
    const bool onHead = name == "Angry" || name == "Sad" || name == "Tired";
    auto* parent = PointOf(onHead ? PropPoint::Head : PropPoint::Kid);
    if (!prop || !parent)
        return;
    prop->SetParentAndReset(*parent);
    if (CurrentSide() != Side::B)
        return;
    static const std::map<std::string, glm::vec3, std::less<>> flippedRotations = {
        {"Angry", {0, 180, 0}}, {"Sad", {0, 180, 0}}, {"Tired", {0, 180, 0}}, {"Listen", {0, 180, 0}},
        {"Happy", {0, 0, 0}},   {"Fine", {0, 0, 0}},  {"Name", {0, 0, 0}}};
    // The table is in degrees. A name it does not hold keeps the reset rotation.
    if (auto found = flippedRotations.find(name); found != flippedRotations.end())
        prop->SetLocalRotation(glm::quat(glm::radians(found->second)));
    // Negating x and z together equals a half turn about y, so for Listen it cancels the 180
    // degrees set above, while Name, whose rotation is zero, ends up turned by it.
    if (name == "Name" || name == "Listen")
        prop->SetLocalScale(glm::vec3(-1, 1, -1));
    else if (name == "Happy" || name == "Fine")
        prop->SetLocalScale(glm::vec3(1));
    else
        prop->SetLocalScale(glm::vec3(-1, 1, 1));
}

} // namespace Client::Activities::Songs::Legacy
