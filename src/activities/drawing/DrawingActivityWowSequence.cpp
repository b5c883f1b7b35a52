/*
 * Plays the art class's celebration as coroutines that borrow the activity's camera, HUD, painters
 * and stork. A first step runs several routines side by side behind one barrier with a time limit;
 * a second has the child throw its paint and hides the class once the lens is covered. Each star
 * that lands on a classmate frees its share of the barrier and asks for the paint frenzy. What was
 * taken from the child and the stork goes back through GiveBack, which both Cleanup and the
 * deletion hooks reach. Whole numbers yielded by the routines are milliseconds.
 */
#include "activities/drawing/DrawingActivityWowSequence.h"

#include "activities/drawing/DrawingActivity.h"
#include "activities/drawing/DrawingHUD.h"
#include "activities/drawing/DrawingStudentBot.h"

#include "activities/ActivitySequence.h"
#include "animations/Activities/Drawing/Misc/Camera.h"
#include "animations/World/Physicals/Actors/Player/StudentArtClassAnimController.h"
#include "areas/AreaTables.h"
#include "assets/Activities.h"
#include "world/actors/ActorController.h"
#include "world/actors/Journey.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"
#include "world/npcs/Animals.h"
#include "world/player/Player.h"
#include "world/props/ArtChest.h"

#include "SoundKeys.h"

#include "framework/assets/Asset.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "audio/FMODEvent.h"

#include "engine/animation/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::Drawing {

using Areas::Generated::Formal_GardenAreaData;
using StudentAnims = Client::Animations::World::Physicals::Actors::Player::StudentArtClassAnimController::
    StudentArtClassAnimControllerAnimations;
using CameraAnims = Client::Animations::Activities::Drawing::Misc::Camera::CameraAnimations;
using Effects = Client::Assets::Activities::Drawing::Effects;
using PaintingSfx = Client::FMOD::Banks::Painting::sfx::Activities::Painting;
using StorkSfx = Client::FMOD::Banks::Stork::sfx::Character::Stork;
using Tech::Flow::Routine;
using Tech::General::Rand;

namespace {
Engine::EnumKey SoundOf(auto sound) { return Engine::EnumKey(Client::FMOD::SoundKey(sound)); }

/// The longest the celebration waits for any one of its steps: a star that never lands or a
/// walk that never ends must not hold the child.
constexpr float LongestStepSeconds = 20.0f;
} // namespace

// ---- the two effects ---------------------------------------------------------------------------

std::optional<Tech::Vexel::Assets::AssetKey> WowCameraPaintSplat::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Effects::WowCameraPaintSplat);
}

Engine::Ref<WowCameraPaintSplat> WowCameraPaintSplat::Prepare(DrawingActivity& activity) {
    // The master stays in the activity that made it, which finds it again.
    return Engine::New<WowCameraPaintSplat>(activity);
}

// Needs a master that has finished loading and a camera with a scene node. Without them the result
// is empty, and the celebration simply runs on with no splash.
Engine::Ref<WowCameraPaintSplat> WowCameraPaintSplat::Spawn(DrawingActivity& activity) {
    auto* master = activity.FindMaster<WowCameraPaintSplat>();
    auto* camera = activity.ActivityCamera.Get();
    if (!master || master->IsDeleted() || !master->IsLoaded() || !camera || camera->IsDeleted() ||
        !camera->HasSceneNode())
        return {};
    auto clone = Engine::Cast<WowCameraPaintSplat>(master->CloneInstantiate());
    if (clone && clone->HasSceneNode()) {
        auto& node = clone->SceneNode();
        // Hung from the camera, the paint stays on the lens however the camera moves. Position,
        // rotation and scale are all set afterwards, so nothing of the master's own placement
        // carries over.
        node.SetParent(&camera->SceneNode(), false);
        node.GetTransform().SetLocalPosition(glm::vec3(0, 0, 0.66f));
        node.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        node.GetTransform().SetLocalScale(glm::vec3(1));
    }
    return clone;
}

std::optional<Tech::Vexel::Assets::AssetKey> WowPaintFrenzyEffect::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Effects::WowPaintFrenzyEffect);
}

// The instance made here is the master that Spawn later looks up by type, so Spawn must be given a
// scope from which it can be found.
Engine::Ref<WowPaintFrenzyEffect> WowPaintFrenzyEffect::Prepare(Tech::Vexel::Scope& scope) {
    return Engine::New<WowPaintFrenzyEffect>(scope);
}

Engine::Ref<WowPaintFrenzyEffect> WowPaintFrenzyEffect::Spawn(Tech::Vexel::Scope& scope, glm::vec3 position) {
    auto* master = scope.FindMaster<WowPaintFrenzyEffect>();
    if (!master || master->IsDeleted() || !master->IsLoaded())
        return {};
    auto clone = Engine::Cast<WowPaintFrenzyEffect>(master->CloneInstantiate());
    if (clone && clone->HasSceneNode()) {
        auto& transform = clone->SceneNode().GetTransform();
        // The small lift keeps the effect from lying exactly level with the point it is given: a
        // height of 0 becomes 0.01.
        transform.SetLocalPosition(position + glm::vec3(0, 0.01f, 0));
        transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
        transform.SetLocalScale(glm::vec3(1));
    }
    return clone;
}

// ---- the celebration ---------------------------------------------------------------------------

const std::array<const Animation*, 3>& DrawingActivityWowSequence::WowStandAnimations() {
    // These are addresses of static animations, so a Turn can keep the pointer long after this
    // call.
    static const std::array<const Animation*, 3> dances{&StudentAnims::ArtclassWow2PaintSlash,
                                                        &StudentAnims::ArtclassWow3Celebrate,
                                                        &StudentAnims::ArtclassWow4JumpUpDown};
    return dances;
}

const std::array<const Animation*, 2>& DrawingActivityWowSequence::WowSitAnimations() {
    static const std::array<const Animation*, 2> cheers{&StudentAnims::ArtclassWowSit1Fistpump,
                                                        &StudentAnims::ArtclassWowSit2Clapping};
    return cheers;
}

// Works from the place in the order alone, so the same arguments give the same plan. Turns(5, 2)
// gives places 0 and 1 a star with the paint slash and the celebrate dance at 0 and 1000 ms;
// places 2, 3 and 4 stay seated with fist pump, clapping and fist pump at 2000, 3000 and 4000 ms.
// With more stars than students everyone dances and the surplus is ignored; with no students the
// plan is empty.
std::vector<DrawingActivityWowSequence::Turn> DrawingActivityWowSequence::Turns(int32_t students,
                                                                                int32_t stars) {
    std::vector<Turn> turns;
    for (int32_t i = 0; i < students; ++i) {
        Turn turn;
        turn.GetsStar = i < stars;
        turn.Celebration = turn.GetsStar ? WowStandAnimations()[static_cast<size_t>(i % 3)]
                                         : WowSitAnimations()[static_cast<size_t>(i % 2)];
        turn.DelayMilliseconds = i * MillisecondsBetweenStudents;
        turns.push_back(turn);
    }
    return turns;
}

DrawingActivityWowSequence::DrawingActivityWowSequence(DrawingActivity& activity)
    : ActivityWowMoment(activity), _drawingActivity(&activity) {
    if (auto* stork = activity.Stork())
        _stork = Engine::Weak<Physicals::Stork>(stork);
    // Left at any frame, the celebration gives the child and the stork back.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { GiveBack(); });
    // The run can end before this object does, so its end gives things back too. When both hooks
    // fire, the second call repeats the child's part and stops at _givenBack before the chest and
    // the stork.
    if (auto* run = activity.ActivitySequence.Get())
        run->Deleted.Add(this, [this](Tech::Flow::Transient&) { GiveBack(); });
}

DrawingActivityWowSequence::~DrawingActivityWowSequence() = default;

DrawingActivity* DrawingActivityWowSequence::Drawing() const { return _drawingActivity.Get(); }

// The stork noted at construction comes first; if it was absent then or has gone since, the
// activity is asked again. The result can still be null.
Physicals::Stork* DrawingActivityWowSequence::Stork() const {
    if (auto* stork = _stork.Get())
        return stork;
    auto* activity = _drawingActivity.Get();
    return activity ? activity->Stork() : nullptr;
}

void DrawingActivityWowSequence::CreatePhysicals() {
    // The splash and the frenzy are made by the class itself, so that they load with it.
}

// Loads the camera's animations before the base class's content. If they are not available,
// _cameraAc stays empty and the celebration runs without the camera swing.
Routine DrawingActivityWowSequence::LoadAllContent() {
    auto activity = _drawingActivity.Lock();
    if (activity) {
        auto controller = Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimatorController>(
            Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Drawing::Misc::Camera), activity.Get());
        co_yield controller;
        if (controller->Available())
            _cameraAc = controller->Value();
    }
    co_yield ActivityWowMoment::LoadAllContent();
}

// A frenzy that was deleted elsewhere no longer counts, even while the reference to it is still
// held.
bool DrawingActivityWowSequence::IsFrenzyShowing() const {
    return _paintFrenzy && !_paintFrenzy->IsDeleted();
}

// The strong reference taken here keeps the activity alive across every wait below. Both waits on
// outside work are limited in time, so a step that hangs delays the celebration but cannot stop
// it.
Routine DrawingActivityWowSequence::RunWowSequenceInternal() {
    auto activity = _drawingActivity.Lock();
    if (!activity)
        co_return;
    // 0. The child holds still and wears the class's animations again.
    if (auto* player = Client::Activities::ActivityHost::Get().Child())
        if (auto* controller = player->GetActorController()) {
            // Movement is denied before the child is stopped, so no new walk can slip in between.
            // GiveBack lifts the denial.
            controller->DenialOfMoving = true;
            controller->StopMoving();
            if (activity->ArtClassAnimatorController) {
                // Set before the wait, so that a celebration dropped halfway through the push
                // still takes the controller off again in GiveBack.
                _controllerPushed = true;
                co_yield activity->Within(
                    controller->PushAnimatorController(activity->ArtClassAnimatorController), 2.0f);
            }
        }
    // 1. The stork claps, the stars fly out, the camera swings round, the child goes to its spot.
    auto together = NewBarrier();
    // Everything added to this barrier runs at the same time, and the step ends when the slowest
    // is done or after LongestStepSeconds.
    together->Add(NewCoroutine(&DrawingActivityWowSequence::StorkTurnsToStudentsAndClaps, this));
    Tech::FMOD::FMODEvent::PlayOneShot(activity.Get(), SoundOf(PaintingSfx::StorkClapping));
    together->Add(SpawnStudents(*activity));
    if (activity->ActivityCamera && !activity->ActivityCamera->IsDeleted() && _cameraAc)
        if (auto swing =
                activity->ActivityCamera->PlayAnimation(_cameraAc, CameraAnims::CameraWow.Name, false))
            together->Add(swing);
    together->Add(NewCoroutine(&DrawingActivityWowSequence::PlayerGoesToSpot, this));
    co_yield activity->Within(together, LongestStepSeconds);
    // 2. The child throws its paint at the camera.
    if (activity->Hud && !activity->Hud->IsDeleted())
        activity->Hud->SetActive(false);
    // The callback holds only a weak reference, so the throw does not keep the celebration alive,
    // and it does nothing if the celebration has gone by the time the paint covers the lens.
    Engine::Weak<DrawingActivityWowSequence> self(this);
    co_yield PlayerThrowsPaint([self] {
        auto* wow = self.Get();
        if (!wow)
            return;
        // Classmates, chest and frenzy change here and no earlier, because the paint on the lens
        // hides the class from this moment.
        wow->MoveStudentsAwayFromCamera();
        if (auto* chest = ArtChest::Instance().Get())
            chest->CloseChest();
        wow->ShowPaintFrenzy(false);
    });
}

// Turns the stork towards the spot by the art chest, where the child is being sent at the same
// time. Without that spot it claps facing the way it already stands.
Routine DrawingActivityWowSequence::StorkTurnsToStudentsAndClaps() {
    auto stork = Engine::Ref<Physicals::Stork>(Stork());
    auto activity = _drawingActivity.Lock();
    const auto& spot = Formal_GardenAreaData::Global::Get().DrawingActivity_ArtChestStudentPos;
    if (!stork || stork->IsDeleted() || !stork->HasSceneNode() || !activity)
        co_return;
    stork->Controller().StopMoving();
    if (spot)
        if (auto turn = stork->LookAt(spot->Position(), true))
            co_yield activity->Within(turn, 2.0f);
    stork->PlayAnimation(Client::Animation("Artclass_Wow"), 0, {}, 0.2f);
    // The clap is started but not waited for; this fixed second is all it adds to the barrier.
    co_yield 1000;
}

// Makes no new classmates: it gathers the painters' bots, sends the one still standing to its seat
// and starts a celebration for each. The returned object is what the caller waits on, either a
// barrier over the stars in flight or a plain timer when there are none.
Engine::Ref<Tech::Flow::Transient> DrawingActivityWowSequence::SpawnStudents(DrawingActivity& activity) {
    _students.clear();
    for (const auto& painter : activity.Painters)
        if (painter && painter->Bot && !painter->Bot->IsDeleted())
            _students.push_back(painter->Bot);
    // The copy is shuffled to share out the stars, while _students keeps the painters' order, by
    // which the walker is picked and the class later cleared away.
    auto order = _students;
    // The last painter of the run is the one still standing: it walks to its seat.
    Engine::Ref<DrawingStudentBot> walker;
    for (const auto& student : _students)
        if (!student->SittingAnimation) {
            walker = student;
            break;
        }
    for (const auto& student : _students)
        if (auto* controller = student->GetActorController(); controller && student != walker)
            // Those who sat are static already; carving the walking mesh again under the
            // walker's feet would lose its path.
            if (!controller->IsStatic())
                controller->SetIsStatic(true);
    Engine::Ref<Tech::Flow::Transient> walk;
    // Started before the celebrations, so that the walker's own celebration can be given this walk
    // to wait for.
    if (walker)
        walk = NewCoroutine(&DrawingActivityWowSequence::WalkerGoesToSeat, this, walker);
    Rand::RandomizeOrder(order);
    const int32_t stars = activity.AnswerCounts().Right;
    auto barrier = NewBarrier();
    const auto turns = Turns(static_cast<int32_t>(order.size()), stars);
    bool anyStar = false;
    for (size_t i = 0; i < order.size(); ++i) {
        Engine::Ref<Tech::Flow::Transient> block;
        if (turns[i].GetsStar) {
            // A block stands for one star in flight; it does nothing itself, and Celebrate deletes
            // it when the star arrives. Seated classmates get none, so with five classmates and
            // two stars the step waits for two landings and not for the cheers at 2, 3 and 4
            // seconds.
            block = NewTransient();
            barrier->Add(block);
            anyStar = true;
        }
        // A walk that has already ended, for example because its bot had no controller, is not
        // waited for; the walker then starts after its ordinary delay.
        const bool waitsForWalk = walk && !walk->IsDeleted() && order[i] == walker;
        NewCoroutine(&DrawingActivityWowSequence::Celebrate, this, order[i], turns[i], block,
                     waitsForWalk ? walk : Engine::Ref<Tech::Flow::Transient>());
    }
    if (anyStar)
        return barrier;
    // With no stars the barrier would have nothing to wait for, so it is dropped and a fixed pause
    // gives the seated cheers time to be seen.
    barrier->Delete();
    return NewTimer(MillisecondsWithoutStars);
}

Routine DrawingActivityWowSequence::WalkerGoesToSeat(Engine::Ref<DrawingStudentBot> walker) {
    auto activity = _drawingActivity.Lock();
    auto* controller = walker ? walker->GetActorController() : nullptr;
    if (!activity || !controller)
        co_return;
    // The others are made static while this one is released, so that it alone can walk.
    controller->SetIsStatic(false);
    controller->SetIsPrance(true);
    // Straight into the standing and walking state: the class's rest after packing up has no
    // way back to it of its own, and the walk starts only once the walker stands.
    walker->PlayAnimation(Client::Animation(ActorAnimations::Default().Name), 0, {}, 0.2f);
    // The walking agent wakes a frame after the walker stops being static.
    co_yield nullptr;
    // Two frames pass before the walk is asked for; the walker may be deleted meanwhile, which is
    // why it and its controller are checked afresh below.
    co_yield nullptr;
    const auto& seats = Formal_GardenAreaData::Global::Get().DrawingActivity_SittingPositions;
    // The bot's index picks its seat. A negative index turns into a huge number here and fails the
    // bounds test, so such a walker stays where it is.
    const auto at = static_cast<size_t>(walker->Index());
    if (!walker->IsDeleted() && (controller = walker->GetActorController()) && seats &&
        at < seats->Objects.size() && seats->Objects[at]) {
        Physicals::Journey::Options options;
        // A seat that cannot quite be reached still gets a walk, which ends as near to it as the
        // path allows.
        options.AllowPartialPath = true;
        options.Speed = Physicals::JourneySpeed::Default;
        if (auto journey = controller->WalkToWorldPoint(seats->Objects[at]->Position(), options))
            co_yield activity->Within(journey, LongestStepSeconds, true);
    }
    if (walker->IsDeleted())
        co_return;
    if (auto* player = Client::Activities::ActivityHost::Get().Child())
        walker->Physicals::Actor::LookAt(player->Position(), true);
    if ((controller = walker->GetActorController()))
        controller->SetIsPrance(false);
}

// Waits for its moment, then either cheers in the seat or sends a star. Whoever was given a block
// must see it deleted on every way out, or the barrier holds until the caller's time limit.
Routine DrawingActivityWowSequence::Celebrate(Engine::Ref<DrawingStudentBot> student, Turn turn,
                                              Engine::Ref<Tech::Flow::Transient> block,
                                              Engine::Ref<Tech::Flow::Transient> walk) {
    auto activity = _drawingActivity.Lock();
    // The walk replaces the delay and is not added to it: a walker in place 3 celebrates on
    // reaching its seat, not three seconds later.
    if (walk && activity)
        co_yield activity->Within(walk, LongestStepSeconds, true);
    else if (turn.DelayMilliseconds > 0)
        co_yield turn.DelayMilliseconds;
    if (!student || student->IsDeleted() || !activity) {
        if (block && !block->IsDeleted())
            block->Delete();
        co_return;
    }
    if (!turn.GetsStar) {
        student->PlayAnimation(*turn.Celebration, 0, {}, 0.5f);
        co_return;
    }
    if (!activity->Hud || activity->Hud->IsDeleted()) {
        if (block && !block->IsDeleted())
            block->Delete();
        co_return;
    }
    Engine::Weak<DrawingActivityWowSequence> self(this);
    Engine::Weak<DrawingStudentBot> to(student.Get());
    Engine::Weak<Tech::Flow::Transient> weakBlock(block.Get());
    // Copied out because the star lands after this coroutine, and the turn inside it, have ended.
    // The other captures are weak for the same reason, as any of them may be gone by then.
    const Animation* dance = turn.Celebration;
    // Counts departures, not landings.
    ++_starsFlown;
    // The landing first frees the barrier, so the step can move on even if the classmate is gone,
    // then starts the dance and asks for the frenzy. Later landings find the frenzy running and
    // leave it alone. With no star left in the HUD this runs at once, inside the call.
    activity->Hud->FlyStarTo(*activity, *student, [self, to, weakBlock, dance] {
        if (auto* b = weakBlock.Get(); b && !b->IsDeleted())
            b->Delete();
        if (auto* bot = to.Get(); bot && !bot->IsDeleted())
            bot->PlayAnimation(*dance, 0, {}, 0.5f);
        if (auto* wow = self.Get(); wow && !wow->IsDeleted())
            wow->ShowPaintFrenzy(true);
    });
}

// Takes the classmates back to their spawn point and switches them off. Without a spawn point they
// are still hidden, just not moved.
void DrawingActivityWowSequence::MoveStudentsAwayFromCamera() {
    const auto& spawn = Formal_GardenAreaData::Global::Get().DrawingActivity_ArtStudentsSpawnPoint;
    for (const auto& student : _students) {
        if (!student || student->IsDeleted())
            continue;
        if (auto* controller = student->GetActorController(); controller && spawn)
            controller->Warp(spawn->Transform);
        student->SetActive(false);
    }
}

// Walks the child to the spot by the chest, then turns it to face as the spot does. Without a
// child or a spot it ends at once and holds nothing up.
Routine DrawingActivityWowSequence::PlayerGoesToSpot() {
    auto* player = Client::Activities::ActivityHost::Get().Child();
    auto* controller = player ? player->GetActorController() : nullptr;
    auto activity = _drawingActivity.Lock();
    const auto& spot = Formal_GardenAreaData::Global::Get().DrawingActivity_ArtChestStudentPos;
    if (!controller || !spot || !activity)
        co_return;
    auto walk = NewCoroutine(&Physicals::ActorController::WalkToWorldPointUninterruptible, controller,
                             spot->Position());
    co_yield activity->Within(walk, LongestStepSeconds, true);
    // The child is looked up again because the walk may have taken many seconds. The spot's
    // rotation is a quaternion whose Euler angles come in radians, while the tween takes degrees:
    // a quarter turn of 1.571 becomes 90.
    if (auto* child = Client::Activities::ActivityHost::Get().Child(); child && child->HasSceneNode())
        co_yield activity->Within(Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(
                                      child->SceneNode(),
                                      glm::degrees(glm::eulerAngles(spot->Transform.Rotation)), 0.5f,
                                      Engine::EaseType::Linear),
                                  2.0f);
}

// Follows a fixed timetable: the throw at 0 s, the splash on the lens at 1 s, the dance and the
// callback at 3 s, the end at 6.5 s. Without a child the splash and the callback still come, so
// the class is cleared away all the same.
Routine DrawingActivityWowSequence::PlayerThrowsPaint(std::function<void()> onPaintFullyCovered) {
    auto activity = _drawingActivity.Lock();
    auto player = Engine::Ref<Physicals::Player>(Client::Activities::ActivityHost::Get().Child());
    if (!activity)
        co_return;
    if (player && player->HasSceneNode()) {
        player->AddProp(Physicals::HandProp::RedPaintBucket, true, 0.5f);
        player->PlayAnimation(StudentAnims::ArtclassWowSplash, 0, {}, 0.2f);
        PaintThrow::Spawn(*activity, player->SceneNode(), false);
    }
    if (auto* run = activity->ActivitySequence.Get())
        Tech::FMOD::FMODEvent::PlayOneShot(run, SoundOf(StorkSfx::Artclass_Wow));
    co_yield 1000;
    WowCameraPaintSplat::Spawn(*activity);
    co_yield 2000;
    if (player && !player->IsDeleted())
        player->PlayAnimation(Rand::NextBool() ? StudentAnims::Dance : StudentAnims::Dance2, 0, {}, 0.2f);
    // Set before the callback, so that code run from it already sees the lens as covered.
    _paintFullyCovered = true;
    if (onPaintFullyCovered)
        onPaintFullyCovered();
    if (player && !player->IsDeleted())
        player->RemoveProp(true);
    // Leaves the child's dance on show before the celebration ends.
    co_yield 3500;
}

// Either call can be repeated: showing a running frenzy or hiding an absent one changes nothing,
// so every landing star may ask for it.
void DrawingActivityWowSequence::ShowPaintFrenzy(bool show) {
    if (!show) {
        if (_paintFrenzy && !_paintFrenzy->IsDeleted())
            _paintFrenzy->Delete();
        _paintFrenzy = {};
        return;
    }
    if (IsFrenzyShowing())
        return;
    auto activity = _drawingActivity.Lock();
    const auto& place = Formal_GardenAreaData::Global::Get().DrawingActivity_SittingPositions_Position3;
    if (!activity || !place)
        return;
    _paintFrenzy = WowPaintFrenzyEffect::Spawn(*activity, place->Position());
    // Only an effect that was really made is counted; the sounds below play either way.
    if (_paintFrenzy)
        ++_frenziesSpawned;
    Tech::FMOD::FMODEvent::PlayOneShot(activity.Get(), SoundOf(PaintingSfx::KidsLaughingPaintThrow));
    Tech::FMOD::FMODEvent::PlayOneShot(activity.Get(), SoundOf(PaintingSfx::SplatterPaint));
}

void DrawingActivityWowSequence::ResetStorkPosition() {
    auto* stork = Stork();
    if (!stork || stork->IsDeleted())
        return;
    stork->SetActive(true);
    stork->Controller().SetAsStatic(true);
    stork->MoveToDefaultLocation();
}

// The orderly ending, which can wait for the child's controller to come off where GiveBack cannot.
Routine DrawingActivityWowSequence::Cleanup() {
    co_yield ActivityWowMoment::Cleanup();
    if (auto* player = Client::Activities::ActivityHost::Get().Child(); player && _controllerPushed)
        if (auto* controller = player->GetActorController()) {
            // Cleared before the wait, so that GiveBack, whether called below or by a deletion
            // during the wait, does not pop a second controller.
            _controllerPushed = false;
            auto pop = controller->PopAnimationController();
            if (auto activity = _drawingActivity.Lock())
                co_yield activity->Within(pop, 2.0f);
            else
                co_yield pop;
        }
    if (auto* chest = ArtChest::Instance().Get())
        chest->CloseChest();
    GiveBack();
}

// Never waits, because it also runs from deletion handlers. The frenzy and the child are seen to
// on each call, the chest and the stork only on the first.
void DrawingActivityWowSequence::GiveBack() {
    ShowPaintFrenzy(false);
    if (auto* player = Client::Activities::ActivityHost::Get().Child()) {
        player->RemoveProp(true);
        if (auto* controller = player->GetActorController()) {
            if (_controllerPushed) {
                _controllerPushed = false;
                // Pops only what this celebration pushed; otherwise it would take off a controller
                // belonging to someone else.
                controller->PopAnimationController();
            }
            controller->DenialOfMoving = false;
        }
        player->PlayAnimation(ActorAnimations::Default(), 0, {}, 0.2f);
    }
    if (_givenBack)
        return;
    _givenBack = true;
    if (auto* chest = ArtChest::Instance().Get()) {
        chest->RestartSFX();
        chest->CloseChest();
    }
    ResetStorkPosition();
}

} // namespace Client::Activities::Drawing
