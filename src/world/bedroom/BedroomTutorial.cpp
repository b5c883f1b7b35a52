/*
 * Runs the guided lessons of the bedroom: a monkey's welcome, then hand gestures that point at the
 * wardrobe and the door, and a sale marker that invites the child to buy. The tutorial queues its
 * lessons as it is constructed, and they override steps such as Await, Begin and End. Flags in
 * TutorialFlags remember what has been done, and QueueOnce reads them to turn a finished lesson
 * away. The two wardrobe lessons and the door lesson share TappingSequence's loop and differ in
 * target, waiting rule and marker. Bedroom reaches this code through the hooks that Install sets,
 * so Install has to run before a room asks for its tutorial.
 */
#include "world/bedroom/BedroomTutorial.h"

#include "world/bedroom/FittingScreen.h"
#include "world/bedroom/WardrobeCloset.h"
#include "world/trail/TutorialFlags.h"

#include "world/actors/ActorController.h"
#include "world/areas/AllAreas.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/ActivityNotice.h"
#include "world/player/Player.h"
#include "world/player/PlayerOutfitsOwn.h"
#include "world/props/DoorPhysical.h"
#include "world/props/DoorwayTrigger.h"
#include "world/props/Trigger.h"

#include "AreaTables.h"
#include "activities/TutorialHand.h"
#include "animations/World/Physicals/Actors/Monkey/MonkeyController.h"
#include "app/animation/AnimationUtility.h"
#include "app/services/Overlay.h"
#include "assets/Common.h"
#include "assets/World.h"
#include "rewards/UnitStartSequence.h"

#include "framework/scene/GameCanvas.h"
#include "framework/scene/Screen.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Client::Areas::Tutorials {

using Activities::TutorialSequence;
using Activities::UITutorial;
using Tech::Fernwick::InGameFlags;
using Tech::Flow::Routine;
using Tech::Vexel::ScreenManager;
using MonkeyAnimations =
    Animations::World::Physicals::Actors::Monkey::MonkeyController::MonkeyControllerAnimations;

namespace {

// Weak, so the record does not keep a tutorial alive after its room. A newer tutorial overwrites
// it, and Current also filters out a deleted one.
Engine::Weak<BedroomTutorial>& TheTutorial() {
    static Engine::Weak<BedroomTutorial> tutorial;
    return tutorial;
}

CharacterCustomization::WardrobeCloset* Closet(Bedroom& bedroom) {
    for (const auto& physical : bedroom.Physicals())
        if (auto* closet = dynamic_cast<CharacterCustomization::WardrobeCloset*>(physical.Get());
            closet && !closet->IsDeleted())
            return closet;
    return nullptr;
}

// Null when the area has no such doorway or when no DoorwayTrigger stands for it yet, which
// happens before the room has loaded.
Physicals::DoorwayTrigger* DoorwayToWorld(Bedroom& bedroom) {
    auto* data = bedroom.GetDoorwayToArea(AreaNames::World);
    return data ? dynamic_cast<Physicals::DoorwayTrigger*>(Physicals::Trigger::Of(bedroom, *data)) : nullptr;
}

bool FittingScreenIsCurrent() { return ScreenManager::CurrentIs<CharacterCustomization::FittingScreen>(); }

bool FittingScreenOnStack() { return ScreenManager::Owns<CharacterCustomization::FittingScreen>(); }

// With AlwaysShowTutorial on, every flag asked for here reads as unset and lessons are queued
// again. The welcome asks TutorialFlags directly, so its choice of line does not follow that
// switch.
bool IsSet(InGameFlags flag) { return TutorialFlags::IsSet(flag) && !TutorialSequence::AlwaysShowTutorial(); }

/// Queues a new lesson of kind T unless the child has done it or one is queued already; the new
/// lesson, else none.
template <class T>
Engine::Ref<T> QueueOnce(UITutorial& tutorial, Bedroom& bedroom, InGameFlags done) {
    if (IsSet(done) || tutorial.ContainsSequence(typeid(T)))
        return nullptr;
    auto sequence = Engine::New<T>(tutorial, bedroom);
    tutorial.AddSequence(sequence);
    return sequence;
}

void DeleteIfAlive(Engine::Ref<Tech::Flow::Timer>& timer) {
    // The reference is moved out before Delete, so anything that runs during the deletion no
    // longer finds the timer in the member. An empty or already deleted timer is accepted.
    if (auto gone = std::move(timer); gone && !gone->IsDeleted())
        gone->Delete();
}

/// Some garment of the catalogue costs at least 1 and at most the child's coins and is not
/// the child's yet.
bool CanPurchaseSomething() {
    auto flags = TutorialFlags::Store();
    // Without a flag store the child counts as having 0 coins, which no garment priced at 1 or
    // more can fit.
    int32_t coins = flags ? flags->GetValue(InGameFlags::Coins, 0) : 0;
    auto* owned = Client::Physicals::PlayerOutfitsOwn::Instance();
    return owned && owned->CanPurchaseSomething(coins);
}

/// Degrees brought into 0 to 360.
float Wrapped(float degrees) {
    // fmod keeps the sign of its input, hence the second step: -30 stays -30 and becomes 330,
    // while 370 becomes 10 and needs no correction.
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

} // namespace

// The tutorial.

BedroomTutorial::BedroomTutorial(Bedroom& bedroom) : UITutorialSpots(bedroom) {
    // Recorded before the lessons are added, so Current already finds this tutorial while they are
    // being built. The calls below set the queue order: welcome, wardrobe, door, purchase.
    TheTutorial() = Engine::Weak<BedroomTutorial>(this);
    MonkeyInstructions::TryAdd(*this, bedroom);
    OpeningWardrobe::Add(*this, bedroom);
    ExitingBedroom::Add(*this, bedroom);
    OpeningWardrobeToBuy::Add(*this, bedroom);
}

void BedroomTutorial::Install() {
    Bedroom::MakeTutorial() = [](Bedroom& bedroom) -> Engine::Ref<Tech::Vexel::Physical> {
        return Engine::New<BedroomTutorial>(bedroom);
    };
    // The wardrobe stays shut while the monkey welcomes the child.
    Bedroom::TutorialHoldsWardrobe() = [](const Bedroom& bedroom) {
        // Only a running welcome holds the wardrobe; one that is merely queued, or whose tutorial
        // is deleted, does not.
        auto* tutorial = dynamic_cast<UITutorial*>(bedroom.Tutorial.Get());
        return tutorial && !tutorial->IsDeleted() && tutorial->RunningSequence<MonkeyInstructions>();
    };
    // Does nothing when the doorway is not standing, so a lock asked for too early is not
    // remembered.
    Bedroom::LockDoorway() = [](Bedroom& bedroom, bool locked) {
        if (auto* doorway = DoorwayToWorld(bedroom))
            doorway->DoorLocked = locked;
    };
}

void BedroomTutorial::PostInstantiate() {
    // The doorway to the world stands now: the door lesson is tied to it from the start.
    for (const auto& sequence : SequenceList)
        if (auto* exiting = dynamic_cast<ExitingBedroom*>(sequence.Get()))
            exiting->BindEventsToCancel();
    UITutorialSpots::PostInstantiate();
}

BedroomTutorial* BedroomTutorial::Current() {
    auto* tutorial = TheTutorial().Get();
    return tutorial && !tutorial->IsDeleted() ? tutorial : nullptr;
}

void BedroomTutorial::AddOpeningWardrobeToBuy() {
    if (auto* bedroom = dynamic_cast<Bedroom*>(&GetScope()))
        OpeningWardrobeToBuy::Add(*this, *bedroom);
    // Called even when Add queued nothing, as happens once an outfit has been bought or while such
    // a lesson is already waiting.
    NextSequence();
}

} // namespace Client::Areas::Tutorials

namespace Client::Areas {

Tutorials::BedroomTutorial* Bedroom::PublicTutorial() const {
    auto* tutorial = dynamic_cast<Tutorials::BedroomTutorial*>(Tutorial.Get());
    return tutorial && !tutorial->IsDeleted() ? tutorial : nullptr;
}

} // namespace Client::Areas

namespace Client::Areas::Tutorials {

// The welcome.

MonkeyInstructions::MonkeyInstructions(UITutorial& tutorial, Bedroom& bedroom)
    : TutorialPhysicalMonkeySequence(tutorial, bedroom), _bedroom(&bedroom) {
    // Read once at construction, so the line spoken is settled before the welcome starts. Begin
    // changes it only after the monkey has left.
    _didWelcome = TutorialFlags::IsSet(InGameFlags::MonkeyInstructions_MonkeyDidWelcome);
    auto& place = Generated::BedroomAreaData::Global::Get().MonkeyInstructions_Monkey->Transform;
    // A node of its own carries the monkey's place, because MonkeyInitialPosition hands out a
    // transform and not a pair of values. Cleanup destroys it.
    auto& start = bedroom.NewSceneNode("MonkeyInstructions_Monkey");
    start.GetTransform().SetPosition(place.Position);
    start.GetTransform().SetRotation(place.Rotation);
    _start = Engine::Weak<Engine::SceneObject>(&start);
}

bool MonkeyInstructions::TryAdd(UITutorial& tutorial, Bedroom& bedroom) {
    // Both members are shared by all welcomes, since TryAdd runs without an object. The first
    // bedroom gets the welcome; later ones are refused, and HasBeenAdded then reads false, for as
    // long as _isFirstTime stays false.
    HasBeenAdded = _isFirstTime;
    if (!_isFirstTime)
        return false;
    tutorial.AddSequence(Engine::New<MonkeyInstructions>(tutorial, bedroom));
    _isFirstTime = false;
    return true;
}

std::vector<int32_t> MonkeyInstructions::GetScriptIdsRegardCurrentStageQuest() const {
    return {_didWelcome ? GreetingLine : WelcomeLine};
}

const Engine::Transform& MonkeyInstructions::MonkeyInitialPosition() const {
    auto start = _start.Lock();
    // The node is gone after Cleanup or with the room, and there is no sensible place to fall back
    // on.
    if (!start)
        throw Engine::InvalidOperationError("The monkey's place in the bedroom is gone");
    return start->GetTransform();
}

Routine MonkeyInstructions::Await() {
    co_yield TutorialPhysicalMonkeySequence::Await();
    // The player is looked up on every pass because it can disappear during the wait; with no
    // player the wait simply ends.
    while (auto* player = Physicals::Player::Current()) {
        if (!player->IsMoving())
            break;
        co_yield nullptr;
    }
    // The welcome starts once the child is awake in the room, not under the film's white.
    while (BedroomScreens::Get().IntroIsCurrent())
        co_yield nullptr;
    while (FittingScreenIsCurrent())
        co_yield nullptr;
}

Routine MonkeyInstructions::Begin() {
    co_yield TutorialPhysicalMonkeySequence::Begin();
    auto bedroom = _bedroom.Lock();
    if (!bedroom)
        co_return;
    auto [loading, lines] = Activities::Tutorial::MonkeyScriptData::LoadJSON(
        Engine::EnumKey(Client::Assets::Common::Data::GeneralGWMonkeyScript), *SequenceScope());
    // The lines are filled in by this load, so they must not be used before it has finished.
    co_yield loading;
    // The monkey comes in by the door itself; the door must not open for the child meanwhile.
    Physicals::DoorPhysical::AutomateDoorDisabled = true;
    const auto& places = Generated::BedroomAreaData::Global::Get();
    auto& spot = places.MonkeyInstructions_Player->Transform;
    Engine::Ref<Tech::Flow::Transient> walk;
    auto* player = Physicals::Player::Current();
    if (player && player->GetActorController()) {
        // The walk starts before the child is held, so that this one still goes.
        if (auto journey = player->GetActorController()->WalkToWorldPoint(spot.Position))
            walk = journey;
        player->GetActorController()->DenialOfMoving = true;
        // Remembers that this lesson imposed the hold, so that ReleasePlayer lifts no hold set by
        // someone else.
        _lockedPlayer = true;
    }
    if (auto* tutorial = Tutorial())
        if (const auto& shot = places.MonkeyInstructions_PlayerCamera)
            _camera = Engine::New<Cinecameras::Cinecamera>(tutorial->GetScope(), "Monkey Instruction Camera",
                                                           *shot, Enums::LerpMode::Smooth);
    // The walk is awaited only after the camera has been made, so the view moves to its shot while
    // the child is still walking.
    if (walk)
        co_yield walk;
    // Fetched again because the player may have been replaced or removed during the walk.
    if (player = Physicals::Player::Current(); player && player->IsInstatiated()) {
        // glm gives the angles in radians and possibly negative; a turn of -90 degrees is passed
        // on as 270.
        glm::vec3 euler = glm::degrees(glm::eulerAngles(spot.Rotation));
        player->RotateTo(glm::vec3(Wrapped(euler.x), Wrapped(euler.y), Wrapped(euler.z)), true);
    }
    co_yield MonkeyEnters();
    co_yield Rewards::UnitStartSequence::TryRun(PhysicalMonkey.Get());
    co_yield MonkeySpeaks(lines, GetScriptIdsRegardCurrentStageQuest());
    co_yield MonkeyExits();
    if (auto camera = std::move(_camera); camera && !camera->IsDeleted())
        camera->Delete(Enums::LerpMode::Smooth);
    ReleasePlayer();
    Physicals::DoorPhysical::AutomateDoorDisabled = false;
    // Written only after the monkey has gone, so a welcome broken off earlier leaves the flag
    // unset and the full welcome is spoken next time.
    if (!_didWelcome) {
        TutorialFlags::MarkDone(InGameFlags::MonkeyInstructions_MonkeyDidWelcome);
        _didWelcome = true;
    }
    if (bedroom = _bedroom.Lock(); bedroom && !bedroom->IsDeleted())
        bedroom->SetLocked(false);
}

Routine MonkeyInstructions::WalkMonkey(glm::vec3 from, glm::vec3 to) {
    if (!PhysicalMonkey || !PhysicalMonkey->IsInstatiated())
        co_return;
    auto& monkey = PhysicalMonkey->SceneNode();
    // The monkey is placed at the start before any length test, so even a walk of no distance puts
    // it there.
    monkey.GetTransform().SetPosition(from);
    glm::vec3 along = to - from;
    // Height is left out of the direction so that the monkey stays upright on a slope or step. Too
    // short a remainder ends the walk, because normalising a zero vector gives no usable
    // direction.
    along.y = 0;
    if (glm::length(along) < 0.001f)
        co_return;
    monkey.GetTransform().SetRotation(Engine::Transform::LookRotation(glm::normalize(along)));
    if (auto* animator = PhysicalMonkey->Animator(); animator && animator->HasParameter("WalkSpeed"))
        animator->SetFloat("WalkSpeed", 1.0f);
    Engine::TweenOptions walk;
    // The time is fixed whatever the distance: 2.8 units are covered at 2 units a second, 0.7
    // units at 0.5. The wait below uses the same figure, so the legs stop as the movement ends.
    walk.Time = 1.4f;
    walk.Ease = Engine::EaseType::Linear;
    Engine::Tweener::MoveTo(monkey, to, walk);
    co_yield walk.Time;
    if (auto* animator = PhysicalMonkey->Animator(); animator && animator->HasParameter("WalkSpeed"))
        animator->SetFloat("WalkSpeed", 0.0f);
}

// Serves both directions: coming in, the monkey walks first and then plays its animation; going
// out, it plays first, walks and is hidden. The name is held as a view across several waits, so
// its text must outlive the routine.
Routine MonkeyInstructions::ThroughTheDoor(std::string_view animation, bool comingIn) {
    auto bedroom = _bedroom.Lock();
    if (!bedroom || !PhysicalMonkey || !PhysicalMonkey->IsInstatiated())
        co_return;
    // The first doorway of the table that leads to the world.
    Engine::Ref<EditorWorldData::RuntimeObjectTriggerDoorWay> data;
    for (const auto& [target, doorway] : bedroom->Doorways)
        if (doorway && doorway->TargetArea == AreaNames::World) {
            data = doorway;
            break;
        }
    auto* doorway =
        data ? dynamic_cast<Physicals::DoorwayTrigger*>(Physicals::Trigger::Of(*bedroom, *data)) : nullptr;
    // A strong reference keeps the door object valid across the waits below. It can still be
    // deleted by the room meanwhile, hence the second check before closing.
    Engine::Ref<Physicals::DoorPhysical> door(doorway ? doorway->Door() : nullptr);
    if (door && !door->IsDeleted())
        co_yield door->OpenTheDoorFunc(DoorAngle);
    glm::vec3 place = MonkeyInitialPosition().Position();
    // Without doorway data both ends are the same point, so WalkMonkey only sets the monkey down
    // there and returns at once.
    glm::vec3 outside = data ? data->ExitPoint : place;
    if (comingIn)
        co_yield WalkMonkey(outside, place);
    // The monkey is tested again after each walk, since it may have been removed while the routine
    // was waiting.
    if (PhysicalMonkey && PhysicalMonkey->IsInstatiated()) {
        if (comingIn)
            if (auto* player = Physicals::Player::Current())
                PhysicalMonkey->LookAt(player->Position(), false);
        if (auto* animator = PhysicalMonkey->Animator()) {
            // Blends into the animation over 0.2 seconds, then waits for its full length before
            // the door closes or the walk out begins.
            animator->CrossFadeInFixedTime(animation, 0.2f, 0);
            co_yield AnimationUtility::GetAnimationLength(*animator, animation);
        }
    }
    if (!comingIn && PhysicalMonkey && PhysicalMonkey->IsInstatiated()) {
        co_yield WalkMonkey(PhysicalMonkey->Position(), outside);
        if (PhysicalMonkey && PhysicalMonkey->IsInstatiated())
            PhysicalMonkey->SetActive(false);
    }
    if (door && !door->IsDeleted())
        co_yield door->CloseTheDoorFunc(DoorAngle);
}

Routine MonkeyInstructions::MonkeyEnters() {
    return ThroughTheDoor(MonkeyAnimations::BedroomEnter.Name, true);
}

Routine MonkeyInstructions::MonkeyExits() {
    return ThroughTheDoor(MonkeyAnimations::BedroomExit.Name, false);
}

// Called at the end of Begin and again from Cleanup; clearing _lockedPlayer turns the second call
// into nothing.
void MonkeyInstructions::ReleasePlayer() {
    // A welcome stopped half-way frees the child all the same.
    if (_lockedPlayer)
        if (auto* player = Physicals::Player::Current(); player && player->GetActorController())
            player->GetActorController()->DenialOfMoving = false;
    _lockedPlayer = false;
}

void MonkeyInstructions::Cleanup() {
    TutorialPhysicalMonkeySequence::Cleanup();
    // Repeats the releases at the end of Begin for a welcome that stopped before reaching them.
    // After a complete welcome they find _camera empty and the child already free.
    Physicals::DoorPhysical::AutomateDoorDisabled = false;
    // The overlay was held back for the welcome; the wardrobe, when open, keeps it to itself,
    // and a game started meanwhile has it as the game wants it.
    if (FittingScreenOnStack())
        CharacterCustomization::FittingScreen::NextDisplayMode() = OverlayMode::Main;
    else if (!Physicals::ActivityNotice::Running())
        Overlay::Get().SetMode(OverlayMode::Main, {.Force = true});
    // The list holds pointers to the members, so the move empties the members themselves and not
    // copies.
    for (auto* camera : {&_camera, &CornerViewCamera})
        if (auto gone = std::move(*camera); gone && !gone->IsDeleted())
            gone->Delete(Enums::LerpMode::Smooth);
    ReleasePlayer();
    if (auto bedroom = _bedroom.Lock(); bedroom && !bedroom->IsDeleted())
        bedroom->SetLocked(false);
    // From here on MonkeyInitialPosition throws, so nothing may ask for the monkey's place after
    // Cleanup.
    if (auto start = _start.Lock())
        Engine::SceneObject::Destroy(*start);
}

// The sale marker.

std::optional<Tech::Vexel::Assets::AssetKey> Sales::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::World::Bedroom::Sales);
}

// The tapping lessons.

TappingSequence::TappingSequence(UITutorial& tutorial, Bedroom& bedroom)
    : TutorialSequence(tutorial, bedroom), _bedroom(&bedroom) {}

// The previous hand is removed first, even if no new one can be shown, so two hands never point at
// once. The new gesture needs a target with a node and a tutorial that has its Hand.
void TappingSequence::ShowGesture(bool follow) {
    auto* target = Target();
    auto* tutorial = Tutorial();
    DeleteIfAlive(_tapping);
    if (target && target->HasSceneNode() && tutorial && tutorial->Hand)
        _tapping = tutorial->Hand->Gesture(Activities::GestureType::Tapping, target->SceneNode(), nullptr,
                                           follow, false);
}

Routine TappingSequence::Begin() {
    auto bedroom = _bedroom.Lock();
    auto* target = Target();
    if (!bedroom || !target)
        co_return;
    // The handlers below sit on the target and on the global screen events, which can outlive the
    // lesson. Weak references keep them from holding it alive or touching it once it is gone.
    Engine::Weak<TappingSequence> self(this);
    Engine::Weak<Physicals::Interactable> targetWeak(target);
    // Reaching the target is what the lesson wants.
    auto used = target->OnInteract.Add(this, [self](Physicals::Actor&) {
        if (auto s = self.Lock()) {
            s->_used = true;
            // Ends the pause between two gestures early, so the loop sees _used without sitting
            // out the remaining time.
            DeleteIfAlive(s->_waiting);
        }
    });
    // A tap on the target sends the hand away while the child walks there.
    auto pressed = target->OnPreInteract.Add(this, [self](Physicals::Actor&) {
        if (auto s = self.Lock())
            DeleteIfAlive(s->_tapping);
    });
    // A screen over the world sends the hand away; the hand comes back when the world's
    // screen is alone again. Screens over screens change nothing.
    auto pushed = ScreenManager::OnScreenPushed().Add(this, [self] {
        auto s = self.Lock();
        if (!s || ScreenManager::Count() > 1)
            return;
        DeleteIfAlive(s->_tapping);
        s->HideMarker();
        // While this object lives, the loop waits on it and not on a timer. It depends on the
        // bedroom, so it goes with the room even if no pop ever comes.
        if (auto b = s->_bedroom.Lock())
            s->_interruption = b->SetDependant(Engine::New<Tech::Flow::Transient>("BedroomLessonPaused"));
    });
    auto popped = ScreenManager::OnScreenPopped().Add(this, [self] {
        auto s = self.Lock();
        if (!s || ScreenManager::Count() > 1)
            return;
        // Deleting the pause lets the waiting loop go on. Marker and hand are then restored right
        // here, without waiting for the loop's next pass.
        if (auto paused = std::move(s->_interruption); paused && !paused->IsDeleted())
            paused->Delete();
        s->ShowMarker();
        s->ShowGesture(s->FollowOnResume());
    });
    // Gathers the removal of all four handlers, because it is needed in two places: at the normal
    // end of the lesson and when the tutorial is deleted while this routine is suspended. It
    // captures copies, so it does not depend on the routine's locals.
    auto unsubscribe = [self, targetWeak, used, pressed, pushed, popped] {
        if (auto t = targetWeak.Lock(); t && !t->IsDeleted()) {
            t->OnInteract.Remove(used);
            t->OnPreInteract.Remove(pressed);
        }
        ScreenManager::OnScreenPushed().Remove(pushed);
        ScreenManager::OnScreenPopped().Remove(popped);
    };
    Engine::Subscription gone;
    if (auto* tutorial = Tutorial())
        gone = tutorial->Deleted.Add(this, [unsubscribe](Tech::Flow::Transient&) { unsubscribe(); });
    if (ScreenManager::Count() <= 1)
        ShowMarker();
    // Each pass shows the hand, waits for the gesture to end, then pauses before showing it again.
    // It stops when the target is used or the lesson is interrupted.
    while (!_used && !IsInterrupted()) {
        if (ScreenManager::Count() < 2) {
            ShowMarker();
            ShowGesture(false);
            // Waits on a copy, since the handlers above empty _tapping while this routine is
            // suspended.
            if (auto tapping = _tapping)
                co_yield Engine::Ref<Tech::Flow::Transient>(tapping);
        }
        // The child may have reached the target during the gesture, in which case another pause
        // would only delay the end.
        if (_used || IsInterrupted())
            break;
        if (auto paused = _interruption; paused && !paused->IsDeleted()) {
            co_yield paused;
        } else {
            // Kept in a member so that the target's handler can cut it short.
            _waiting = bedroom->NewTimer(WaitMs());
            co_yield Engine::Ref<Tech::Flow::Transient>(_waiting);
        }
    }
    DeleteIfAlive(_tapping);
    DeleteIfAlive(_waiting);
    // Nothing is on sale once the child has been to the wardrobe.
    if (_used)
        HideMarker();
    unsubscribe();
    // Once the handlers are removed, the tutorial's deletion must not run unsubscribe a second
    // time.
    if (auto* tutorial = Tutorial())
        tutorial->Deleted.Remove(gone);
}

// The wardrobe.

bool OpeningWardrobe::Add(UITutorial& tutorial, Bedroom& bedroom) {
    return QueueOnce<OpeningWardrobe>(tutorial, bedroom, InGameFlags::BedroomTutorial_DidOpenWardrobe) !=
           nullptr;
}

Routine OpeningWardrobe::Await() {
    // The delay comes first and the screens are checked after it, so a screen opened during the
    // delay still holds the lesson back.
    co_yield GeneralDelay;
    while (FittingScreenIsCurrent() || BedroomScreens::Get().ConfirmationPopupIsCurrent())
        co_yield nullptr;
}

Physicals::Interactable* OpeningWardrobe::Target() const {
    // Looked up afresh on each call, so a closet that has been deleted is not handed out; null
    // before one exists.
    auto bedroom = _bedroom.Lock();
    return bedroom ? Closet(*bedroom) : nullptr;
}

Routine OpeningWardrobe::End() {
    // QueueOnce reads this flag, so later visits no longer queue the lesson.
    TutorialFlags::MarkDone(InGameFlags::BedroomTutorial_DidOpenWardrobe);
    co_return;
}

// The door.

bool ExitingBedroom::Add(UITutorial& tutorial, Bedroom& bedroom) {
    auto sequence = QueueOnce<ExitingBedroom>(tutorial, bedroom, InGameFlags::BedroomTutorial_DidExitBedroom);
    if (!sequence)
        return false;
    // Bound already on queueing, so a child who leaves before the lesson's turn also counts as
    // having learnt it. If the doorway is not there yet, PostInstantiate tries again.
    sequence->BindEventsToCancel();
    return true;
}

Routine ExitingBedroom::Await() {
    co_yield GeneralDelay;
    while (FittingScreenIsCurrent())
        co_yield nullptr;
}

Physicals::Interactable* ExitingBedroom::Target() const {
    auto bedroom = _bedroom.Lock();
    return bedroom ? DoorwayToWorld(*bedroom) : nullptr;
}

void ExitingBedroom::BindEventsToCancel() {
    // Lets this be called repeatedly: the old handler goes first, so one use of the door never
    // triggers two cancellations.
    UnbindEventsToCancel();
    auto bedroom = _bedroom.Lock();
    auto* door = bedroom ? DoorwayToWorld(*bedroom) : nullptr;
    // The doorway stands once the room has loaded; the tutorial ties it again as it starts.
    if (!door)
        return;
    _boundDoor = Engine::Weak<Physicals::Interactable>(door);
    Engine::Weak<ExitingBedroom> self(this);
    _doorUsed = door->OnInteract.Add(this, [self](Physicals::Actor& actor) {
        // The locked reference keeps the lesson alive through CancelAndMarkDone, which takes it
        // out of the tutorial's list.
        if (auto s = self.Lock())
            s->CancelAndMarkDone(actor);
    });
}

void ExitingBedroom::UnbindEventsToCancel() {
    if (auto door = _boundDoor.Lock(); door && !door->IsDeleted())
        door->OnInteract.Remove(_doorUsed);
    _boundDoor = {};
    _doorUsed = {};
}

void ExitingBedroom::Cancel() {
    UnbindEventsToCancel();
    // Set before the removal, so that a Begin loop still suspended finds the interruption when it
    // next checks.
    SetIsInterrupted(true);
    if (auto* tutorial = Tutorial())
        tutorial->RemoveSequence(*this);
}

void ExitingBedroom::CancelAndMarkDone(Physicals::Actor&) {
    Cancel();
    // The flag is written now: the room and its tutorial go with the child.
    if (auto bedroom = _bedroom.Lock()) {
        // Captured by the coroutine, so the lesson lasts until End has run even though the
        // tutorial has dropped it.
        Engine::Ref<ExitingBedroom> self(this);
        bedroom
            ->SetDependant(Engine::New<Tech::Flow::Coroutine>([self] { return self->End(); },
                                                              std::string("ExitingBedroomEnd"), false))
            ->Step();
    }
}

Routine ExitingBedroom::End() {
    // CancelAndMarkDone gives this routine a single Step, so no wait may be put ahead of the flag.
    TutorialFlags::MarkDone(InGameFlags::BedroomTutorial_DidExitBedroom);
    co_return;
}

// The wardrobe again, to buy.

OpeningWardrobeToBuy::OpeningWardrobeToBuy(UITutorial& tutorial, Bedroom& bedroom)
    : TappingSequence(tutorial, bedroom), _master(Engine::New<Sales>(bedroom)) {}

bool OpeningWardrobeToBuy::Add(UITutorial& tutorial, Bedroom& bedroom) {
    // The flag is about buying, not about opening the wardrobe, so a visit to the wardrobe without
    // a purchase does not by itself stop the lesson from being queued again.
    return QueueOnce<OpeningWardrobeToBuy>(tutorial, bedroom, InGameFlags::FittingTutorial_DidBuyOutfit) !=
           nullptr;
}

Routine OpeningWardrobeToBuy::Await() {
    // A master made after the room loaded loads now.
    if (_master && _master->State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield _master->Load();
    // Checked on every pass without a time limit, so the lesson can begin later in the same visit,
    // once the coins suffice. With 0 coins it keeps waiting.
    while (FittingScreenIsCurrent() || !CanPurchaseSomething())
        co_yield nullptr;
}

Physicals::Interactable* OpeningWardrobeToBuy::Target() const {
    auto bedroom = _bedroom.Lock();
    return bedroom ? Closet(*bedroom) : nullptr;
}

void OpeningWardrobeToBuy::ShowMarker() {
    auto* tutorial = Tutorial();
    auto* target = Target();
    // TappingSequence calls this on every pass of its loop; an existing marker is left alone, so
    // it neither doubles nor pops up again. An unloaded master shows nothing, and a later pass
    // tries again.
    if ((_sales && !_sales->IsDeleted()) || !tutorial || !tutorial->HasSceneNode() || !target || !_master ||
        !_master->IsLoaded())
        return;
    // The marker is a clone, so the master remains and can supply another after HideMarker.
    _sales = Engine::Cast<Sales>(_master->CloneInstantiate());
    if (!_sales)
        return;
    // The parent is set before the position, because the position is local to it.
    _sales->SetParent(*tutorial, false);
    // Over the wardrobe's top, placed once as it is made.
    glm::vec2 at =
        Tech::Vexel::GameCanvas::WorldToCanvas(target->Position() + glm::vec3(0, WardrobeHeight, 0));
    _sales->SetLocalPosition(glm::vec3(at, 0.0f));
    // It pops up, so that the child's eye goes to it.
    Engine::TweenOptions pop;
    // Grows from a fifth of its size to full size in half a second; OutBack overshoots a little
    // before it settles.
    pop.Time = 0.5f;
    pop.Ease = Engine::EaseType::OutBack;
    Engine::Tweener::ScaleFrom(_sales->SceneNode(), glm::vec3(0.2f), pop);
}

void OpeningWardrobeToBuy::HideMarker() {
    // Leaves _sales empty, which is what allows ShowMarker to make a new marker when a covering
    // screen has gone.
    if (auto sales = std::move(_sales); sales && !sales->IsDeleted())
        sales->Delete();
}

} // namespace Client::Areas::Tutorials
