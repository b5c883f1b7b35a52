/*
 * Flies a hooked fish to a pelican or to the otter, and gives the fish kinds their model, rig
 * joints, word and bubble. A pull works out its waypoints once, stops the swim and runs one list
 * of motions, whose callbacks make the splash, start the eating animation and handle the arrival.
 * A pelican's fish then bursts or flies back to where it was hooked, while the otter's is eaten
 * without being judged. The flight callbacks hold weak references and lock them when they run,
 * since the fish, the pelican or the manager may be gone by then. The in-flight lists, reached
 * through the base class, stop a second pull to a pelican and show when the last flight has
 * landed.
 */
#include "activities/fishing/FishKinds.h"

#include "activities/fishing/Bubble.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingControl.h"
#include "activities/fishing/FishingOtter.h"
#include "activities/fishing/FishingParticles.h"
#include "activities/fishing/Pelican.h"
#include "activities/fishing/PelicanManager.h"

#include "SoundKeys.h"

#include "framework/animation/MotionEase.h"
#include "framework/animation/MotionGroups.h"
#include "framework/animation/MotionKinds.h"

#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cctype>

namespace Client::Activities::Fishing {

namespace M = Tech::Vexel::Motions;
using Sfx = Client::FMOD::Banks::Fishing::sfx::Activities::Fishing;

namespace {

// glm::eulerAngles gives radians that may be negative; after conversion to degrees a negative
// angle is raised by one turn, so -90 becomes 270 and 45 stays 45. The result becomes
// OriginalRotation, which Reject turns the fish to.
glm::vec3 PositiveEuler(glm::quat rotation) {
    glm::vec3 euler = glm::degrees(glm::eulerAngles(rotation));
    for (int i = 0; i < 3; ++i)
        if (euler[i] < 0)
            euler[i] += 360.0f;
    return euler;
}

/// The scaling of a flight: to three quarters of full size over the first half, then (after the
/// halfway step) to a half over the second.
Engine::Ref<M::Motion> ShrinkOnTheWay(glm::vec3 full, float duration, std::function<void()> halfway) {
    // Both targets are fractions of the scale passed in, not of the scale reached so far: from 1
    // the fish goes to 0.75 and then to 0.5. With a duration of 2 the halfway step runs at 1.
    return Engine::New<M::Sequence>(M::MakeMotionList({
        Engine::New<M::ScaleTo>(full * 0.75f, duration * 0.5f),
        Engine::New<M::Callback>([halfway](Tech::Vexel::MotionPhysical&) {
            // Calling an empty std::function throws, so a flight without a halfway step may pass
            // an empty one.
            if (halfway)
                halfway();
        }),
        Engine::New<M::ScaleTo>(full * 0.5f, duration * 0.5f),
    }));
}

} // namespace

// Prepares what the flights spawn later. The copy constructor is defaulted, so a fish made by
// copying does not run this body again.
FishPullImp::FishPullImp(FishingActivity& activity) : FishBase(activity) {
    const auto& variant = activity.ActivityVariant();
    for (auto effect : {variant.ParticlePelicanPerfect, variant.ParticlePelicanEat,
                        variant.ParticlePelicanReject, variant.ParticleOtterEat})
        activity.InitializeEffect(effect);
    Bubbles::Prepare(activity);
    Splash::Prepare(activity);
}

// The surface is taken as height 0. From (1, -1, 3) to a mouth at (4, 1, 3) the points are (1, 0,
// 3), (1, 2, 3) and (4, 3, 3). The rise of 1 takes 1 / 5 = 0.2, and the curve takes (2 + 3.16 + 2)
// / 5, about 1.43. The curve's time comes from the straight lines between its control points,
// which are at least as long as the curve, so the fish averages no more than FlySpeed.
FishProjectedPositions FishPullImp::GetFishProjectedPositions(glm::vec3 from, glm::vec3 rotationDegrees,
                                                              glm::vec3 mouth) {
    FishProjectedPositions p;
    p.OriginalPosition = from;
    p.OriginalRotation = rotationDegrees;
    p.Position0 = glm::vec3(from.x, 0, from.z);
    p.Position1 = glm::vec3(from.x, 2, from.z);
    p.Position2 = glm::vec3(mouth.x, mouth.y + 2, mouth.z);
    p.DurationFromOriginalToPosition0 = glm::distance(from, p.Position0) / p.FlySpeed;
    p.DurationCurving = (glm::distance(p.Position0, p.Position1) + glm::distance(p.Position1, p.Position2) +
                         glm::distance(p.Position2, mouth)) /
                        p.FlySpeed;
    return p;
}

// Reads the fish's present place and rotation, so it has to be called before the flight moves the
// fish.
FishProjectedPositions FishPullImp::GetFishProjectedPositions(glm::vec3 mouthPosition) const {
    return GetFishProjectedPositions(Position(), PositiveEuler(Rotation()), mouthPosition);
}

// Runs when the fish reaches the surface, in both kinds of flight. The bubbles may be null, if no
// clone was made, or already deleted. InTheAir stays set until Reject clears it.
void FishPullImp::LeaveTheWater(const Engine::Weak<Tech::Vexel::Physical>& bubbles) {
    auto& activity = GetActivity();
    activity.PlayOneShot(Sfx::fishfly);
    if (auto b = Engine::Cast<Bubbles>(bubbles.Lock()); b && !b->IsDeleted())
        b->Die();
    const glm::vec3 here = Position();
    // Without a loaded Splash master the fish leaves the water with the sound alone. The splash
    // takes the fish's x and z but a fixed height, a little above the surface at 0.
    if (activity.FindMaster<Splash>() && activity.FindMaster<Splash>()->IsLoaded())
        Splash::Spawn<Splash>(activity, glm::vec3(here.x, 0.124f, here.z));
    InTheAir = true;
}

// A call for a fish already on its way is ignored, and neither of its callbacks will run.
// Otherwise onComplete gets true when the fish is eaten, or false once a rejected fish is back in
// the water; it is not called if the fish or the manager has gone before that.
void FishPullImp::PullToPelican(glm::vec3 mouthPosition, PelicanManager& pelicanManager,
                                FishingControl& fishRod, std::function<void()> onPelicanResponseAnimated,
                                std::function<void(bool)> onComplete) {
    if (IsIn(FishListOnTheWayToPelican(), *this))
        return;
    // Taken before the swim is stopped and copied into the arrival callback, because Reject needs
    // the starting place and rotation for the way back.
    const auto positions = GetFishProjectedPositions(mouthPosition);
    FishListOnTheWayToPelican().emplace_back(this);
    StopAllMotions();
    ActionState = FishActonState::Flying;
    // From the first moment of the pull nothing can bait the fish again.
    SetTapable(false);
    Catch();
    // The pelican asking now is remembered as the one aimed at, since CurrentPelican may give
    // another by the time the fish lands.
    auto target = pelicanManager.CurrentPelican();
    // Listeners hear at the start of the flight whether the fish is right. With no pelican present
    // an ordinary fish counts as wrong and a special one still as right.
    if (auto* game = _activity.Get())
        game->FishOnTapped.Raise(IsSpecialFish() || (target && target->IsCorrect(*this)));
    Engine::Ref<Bubbles> bubbles = Bubbles::GetClone();
    if (bubbles)
        bubbles->Attach(*this, true);
    Engine::Weak<Tech::Vexel::Physical> weakBubbles(bubbles.Get());
    Engine::Weak<FishPullImp> self(this);
    Engine::Weak<PelicanManager> manager(&pelicanManager);
    Engine::Weak<FishingControl> rod(&fishRod);
    Engine::Weak<Pelican> aimedAt(target.Get());
    // Read before any shrinking, so that both steps of the shrink are measured from the fish's
    // scale at the pull.
    const glm::vec3 full = LocalScale();

    RunMotion(M::MakeMotionList({
        Engine::New<M::MoveTo>(positions.Position0, positions.DurationFromOriginalToPosition0),
        Engine::New<M::Callback>([self, weakBubbles](Tech::Vexel::MotionPhysical&) {
            if (auto fish = self.Lock())
                fish->LeaveTheWater(weakBubbles);
        }),
        Engine::New<M::Parallel>(M::MakeMotionList({
            Engine::New<M::Callback>([self](Tech::Vexel::MotionPhysical&) {
                if (auto fish = self.Lock())
                    fish->CleanBeforeGoingToPelicanMouth();
            }),
            Engine::New<M::BezierCurveTo>(positions.Position0, positions.Position1, positions.Position2,
                                          mouthPosition, positions.DurationCurving),
            ShrinkOnTheWay(full, positions.DurationCurving,
                           [manager] {
                               // Animates whichever pelican is current at the halfway point, which
                               // need not be the one the fish was aimed at.
                               if (auto m = manager.Lock())
                                   if (auto pelican = m->CurrentPelican())
                                       pelican->Animate("Active_Eat");
                           }),
        })),
        Engine::New<M::Callback>([self, positions, manager, rod, aimedAt, onPelicanResponseAnimated,
                                  onComplete](Tech::Vexel::MotionPhysical&) {
            if (auto fish = self.Lock())
                fish->ArriveAtPelican(positions, manager, rod, aimedAt, onPelicanResponseAnimated,
                                      onComplete);
        }),
    }));
}

// Settles a flight: a right fish bursts, any other is sent back. If the manager is gone, the fish
// is just taken off the list and neither callback runs.
void FishPullImp::ArriveAtPelican(FishProjectedPositions positions,
                                  Engine::Weak<PelicanManager> pelicanManager,
                                  Engine::Weak<FishingControl> fishRod, Engine::Weak<Pelican> target,
                                  std::function<void()> onPelicanResponseAnimated,
                                  std::function<void(bool)> onComplete) {
    // Must come before the check at the end, which would otherwise still find this fish and never
    // see an empty list.
    Remove(FishListOnTheWayToPelican(), *this);
    auto manager = pelicanManager.Lock();
    if (!manager)
        return;
    auto pelican = manager->CurrentPelican();
    // Judged by the word while the pelican it flew to is still the one asking: a mouth that
    // moved a little on the way must not leave a right fish rejected and the round unending.
    const bool samePelican = pelican && pelican.Get() == target.Get();
    // Compares squared lengths, which saves a square root: a fish 0.03 from the mouth gives 0.0009
    // and has arrived, one 0.04 away gives 0.0016 and has not.
    const bool atMouth = pelican && glm::dot(Position() - pelican->GetMouthPosition(),
                                             Position() - pelican->GetMouthPosition()) <= ArrivalTolerance;
    // If the pelican was replaced during the flight, the fish can still be right, but then it must
    // be at the new pelican's mouth as well as carry its word.
    const bool right = pelican && (IsSpecialFish() || pelican->IsCorrect(*this)) && (samePelican || atMouth);
    if (right) {
        Burst(*manager, [onComplete] {
            if (onComplete)
                onComplete(true);
        });
        // After a right answer the response counts as finished when the pelican is about to be
        // deleted, so the callback waits on that event.
        if (onPelicanResponseAnimated)
            pelican->WillDelete.Add([onPelicanResponseAnimated] { onPelicanResponseAnimated(); });
    } else {
        // Without a rod the starting place stands in for the anchor. The point above the start
        // then falls on the start itself, and the last leg has length 0.
        const glm::vec3 anchor =
            fishRod.Get() ? fishRod.Get()->RodStringAnchorPoint() : positions.OriginalPosition;
        Reject(positions, anchor, onComplete);
    }
    // With two fish in flight the first to land still finds the other listed and skips this; the
    // last one updates the animation.
    if (FishListOnTheWayToPelican().empty())
        manager->UpdatePelicanAnimation(onPelicanResponseAnimated);
}

// Sends the fish back along an arc through the point above the mouth and a point over its old
// place, while it turns to its old rotation and grows to a scale of 1. On landing it swims off
// instead of rejoining the lane.
void FishPullImp::Reject(FishProjectedPositions positions, glm::vec3 rodAnchor,
                         std::function<void(bool)> onComplete) {
    auto& activity = GetActivity();
    if (auto manager = activity.GetPelicanManager())
        if (auto pelican = manager->CurrentPelican())
            pelican->ContinueAnnouncing();
    activity.SpawnEffect(activity.ActivityVariant().ParticlePelicanReject, Position(), Rotation());
    activity.PlayOneShot(Sfx::drop);
    SetPerfect(false);
    InTheAir = false;
    // The fish moves from one in-flight list to the other, so the bait goes on refusing it until
    // it lands.
    FishListOnTheWayBack().emplace_back(this);
    const glm::vec3 here = Position();
    const glm::vec3 rest(positions.OriginalPosition.x, rodAnchor.y, positions.OriginalPosition.z);
    // The three legs are added as straight lines: lengths of 2, 3 and 5 at a FlySpeed of 5 take 2.
    const float duration =
        (glm::distance(here, positions.Position2) + glm::distance(positions.Position2, rest) +
         glm::distance(rest, positions.OriginalPosition)) /
        positions.FlySpeed;
    Engine::Weak<FishPullImp> self(this);
    RunMotion(M::MakeMotionList({
        Engine::New<M::Parallel>(M::MakeMotionList({
            Engine::New<M::RotateTo>(positions.OriginalRotation, duration, M::RotateTo::Operator::INCREMENT),
            Engine::New<M::BezierCurveTo>(here, positions.Position2, rest, positions.OriginalPosition,
                                          duration),
            Engine::New<M::ScaleTo>(glm::vec3(1), duration),
        })),
        Engine::New<M::Callback>([self, onComplete](Tech::Vexel::MotionPhysical&) {
            auto fish = self.Lock();
            if (!fish)
                return;
            // Done before onComplete, so a callback that looks at the list no longer finds this
            // fish there.
            Remove(fish->FishListOnTheWayBack(), *fish);
            if (onComplete)
                onComplete(false);
            // Comes after onComplete, so that a callback which makes the fish tapable again does
            // not have the last word.
            fish->SetTapable(false);
            fish->CreateSwimAction(0.5f, false, true);
            // FishLane::ClearGenericFish passes over a fish marked as leaving, so this swim off
            // the screen is not started a second time.
            fish->IsLeaving = true;
        }),
    }));
}

// Chooses the effect by Perfect and runs the callback before the success is recorded, so inside
// the callback Succeeded still gives false.
void FishPullImp::Burst(PelicanManager& pelicanManager, std::function<void()> callback) {
    auto& activity = GetActivity();
    const auto& variant = activity.ActivityVariant();
    activity.SpawnEffect(Perfect() ? variant.ParticlePelicanPerfect : variant.ParticlePelicanEat, Position(),
                         Rotation());
    activity.PlayOneShot(Sfx::success);
    if (callback)
        callback();
    _succeeded = true;
    pelicanManager.MarkAsFishAte();
    // Burst is reached from the fish's own motion callback, so the deletion is scheduled for
    // later. By then something else may have deleted the fish, hence the check.
    NewScheduleOnce(10, [self = Engine::Weak<FishPullImp>(this)] {
        if (auto fish = self.Lock(); fish && !fish->IsDeleted())
            fish->Delete();
    });
}

// Follows the same path as the flight to a pelican, but the fish stays off
// FishListOnTheWayToPelican, so it does not hold back the animation update after the last pelican
// fish. The rod is not used.
void FishPullImp::PullToOtter(glm::vec3 mouthPosition, FishingOtter& otter, FishingControl&) {
    const auto positions = GetFishProjectedPositions(mouthPosition);
    StopAllMotions();
    ActionState = FishActonState::Flying;
    // A special fish in flight cannot be baited again.
    SetTapable(false);
    Catch();
    Engine::Ref<Bubbles> bubbles = Bubbles::GetClone();
    if (bubbles)
        bubbles->Attach(*this, true);
    Engine::Weak<Tech::Vexel::Physical> weakBubbles(bubbles.Get());
    Engine::Weak<FishPullImp> self(this);
    Engine::Weak<FishingOtter> weakOtter(&otter);
    const glm::vec3 full = LocalScale();
    RunMotion(M::MakeMotionList({
        Engine::New<M::MoveTo>(positions.Position0, positions.DurationFromOriginalToPosition0),
        Engine::New<M::Callback>([self, weakBubbles](Tech::Vexel::MotionPhysical&) {
            if (auto fish = self.Lock())
                fish->LeaveTheWater(weakBubbles);
        }),
        Engine::New<M::Parallel>(M::MakeMotionList({
            Engine::New<M::BezierCurveTo>(positions.Position0, positions.Position1, positions.Position2,
                                          mouthPosition, positions.DurationCurving),
            ShrinkOnTheWay(full, positions.DurationCurving,
                           [weakOtter] {
                               if (auto o = weakOtter.Lock())
                                   o->Animate("Fishing_SpecialFish_WaitingToEat");
                           }),
        })),
        Engine::New<M::Callback>([self, weakOtter](Tech::Vexel::MotionPhysical&) {
            auto fish = self.Lock();
            if (!fish)
                return;
            auto& activity = fish->GetActivity();
            activity.SpawnEffect(activity.ActivityVariant().ParticleOtterEat, fish->Position(),
                                 fish->Rotation());
            activity.PlayOneShot(Sfx::success);
            // The fish is kept until this runs, and then goes just before the otter eats. Each is
            // checked separately, so a fish already deleted does not stop the otter.
            fish->NewScheduleOnce(100, [self, weakOtter] {
                if (auto f = self.Lock(); f && !f->IsDeleted())
                    f->Delete();
                if (auto o = weakOtter.Lock(); o && !o->IsDeleted())
                    o->Eat();
            });
        }),
    }));
}

// The master is made when the activity has none yet, so later fish share it. No reference is kept
// here; PostInstantiate looks the master up again.
FishLearningObject::FishLearningObject(FishingActivity& activity) : FishPullImp(activity) {
    if (!activity.FindMaster<Bubble>())
        Engine::New<Bubble>(activity);
}

// If the bubble master is not loaded at this moment, the fish goes without a bubble. That is why
// the methods below test _bubble before using it.
void FishLearningObject::PostInstantiate() {
    FishBase::PostInstantiate();
    auto& activity = GetActivity();
    if (auto* master = activity.FindMaster<Bubble>(); master && master->IsLoaded()) {
        _bubble = activity.CloneMaster<Bubble>();
        _bubble->Follow(*this);
    }
}

// Null when the fish got no bubble.
Bubble* FishLearningObject::GetBubble() const { return _bubble.Get(); }

void FishLearningObject::Set(LearningCategory answerType,
                             GameWorld::Learning::Core::Elements::LearningElementRef answer,
                             Engine::Ref<WordAssets> assets) {
    // The argument is moved from here, so the bubble below has to be given the member.
    Answer = std::move(answer);
    AnswerType = answerType;
    if (_bubble)
        _bubble->SetLearningObject(answerType, Answer, assets);
    // Missing assets are allowed for here: the node is then named "Fish ?".
    SetSceneNodeName("Fish " + (assets ? assets->Text : std::string("?")));
}

// Keeps the bubble in step with the flag: it enters when the fish becomes tapable and exits when
// it stops being so. A pelican flight calls this with false twice, at the pull and on leaving the
// water, so Exit must bear being repeated.
void FishLearningObject::SetTapable(bool tapable) {
    if (_bubble && !_bubble->IsDeleted()) {
        if (tapable)
            _bubble->Enter();
        else
            _bubble->Exit();
    }
    Tapable = tapable;
}

void FishLearningObject::PlayBubbleActivate() {
    if (_bubble && !_bubble->IsDeleted())
        _bubble->Activate();
}

GenericFish::GenericFish(FishingActivity& activity, Engine::EnumKey kind)
    : CloneableWrapper(activity), _kind(kind) {}

std::optional<Tech::Vexel::Assets::AssetKey> GenericFish::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(_kind);
}

// Looks for the two joints under the shared rig name first and then, separately for each one not
// found, under a name made from the kind.
void GenericFish::BindLayoutObjects() {
    auto& node = SceneNode();
    constexpr std::string_view body = "/RIG_GROUP/skin_joint_group/skin_body_jnt";
    constexpr std::string_view anchor = "/RIG_GROUP/skin_joint_group/skin_body_jnt/skin_head_jnt/LineAnchor";
    SkinBodyJnt = node.Find(std::string("fish_anim") + std::string(body));
    LineAnchor = node.Find(std::string("fish_anim") + std::string(anchor));
    // A kind may name its rig after itself: "carp_anim" for the carp.
    std::string name = _kind.ToString();
    // The search is case-sensitive, so the cut must precede the lower-casing: "CarpFish" becomes
    // "Carp" and then "carp". In the other order "carpfish" would keep its ending.
    if (auto at = name.find("Fish"); at != std::string::npos)
        name.erase(at, 4);
    // std::tolower is undefined for negative values other than EOF, so the characters go in as
    // unsigned.
    std::ranges::transform(name, name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!SkinBodyJnt.Get())
        SkinBodyJnt = node.Find(name + "_anim" + std::string(body));
    if (!LineAnchor.Get())
        LineAnchor = node.Find(name + "_anim" + std::string(anchor));
}

// The model comes from the activity's variant, so unlike GenericFish this class needs no kind of
// its own.
std::optional<Tech::Vexel::Assets::AssetKey> GoalFish::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(GetActivity().ActivityVariant().GoldFish);
}

std::optional<Tech::Vexel::Assets::AssetKey> EelFish::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(GetActivity().ActivityVariant().EelFish);
}

} // namespace Client::Activities::Fishing
