/*
 * Drives a fish's swimming back and forth, its reactions to the float and its departure. Spawn
 * fixes the two ends of a lap and the facing, then CreateSwimAction builds the motions from the
 * current position to the far end. The last motion is a callback that either deletes the fish or
 * calls TurnAround, which spawns the next lap with the ends swapped. Changes of speed stop the
 * motions and build a new swim for the way that remains.
 */
#include "activities/fishing/FishBase.h"

#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingAnimation.h"
#include "activities/fishing/FishingParticles.h"

#include "framework/animation/MotionEase.h"
#include "framework/animation/MotionGroups.h"
#include "framework/animation/MotionKinds.h"
#include "framework/scene/GameCanvas.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Client::Activities::Fishing {

namespace M = Tech::Vexel::Motions;

std::vector<Engine::Weak<FishBase>>& FishBase::FishListOnTheWayToPelican() const {
    return GetActivity().InFlight.ToPelican;
}

std::vector<Engine::Weak<FishBase>>& FishBase::FishListOnTheWayBack() const {
    return GetActivity().InFlight.Back;
}

bool FishBase::IsIn(const std::vector<Engine::Weak<FishBase>>& list, const FishBase& fish) {
    return std::ranges::any_of(list, [&](const Engine::Weak<FishBase>& f) { return f.Get() == &fish; });
}

// Also sweeps out entries whose fish no longer exist.
void FishBase::Remove(std::vector<Engine::Weak<FishBase>>& list, const FishBase& fish) {
    std::erase_if(list, [&](const Engine::Weak<FishBase>& f) { return !f.Get() || f.Get() == &fish; });
}

FishBase::FishBase(FishingActivity& activity) : MotionPhysical(activity), _activity(&activity) {
    FishPerfect::Prepare(activity);
}

// The fish holds its game weakly, so use after the game is gone throws here instead of reaching a
// dead object.
FishingActivity& FishBase::GetActivity() const {
    auto* activity = _activity.Get();
    if (!activity)
        throw Engine::InvalidOperationError("A fish outlived its fishing game");
    return *activity;
}

void FishBase::PostInstantiate() {
    MotionPhysical::PostInstantiate();
    InTheAir = false;
    BindLayoutObjects();
}

void FishBase::PlayState(std::string_view state, float normalisedCrossfade) {
    if (HasSceneNode())
        PlayAnimation(Animator(), state, normalisedCrossfade);
}

// Falls back to the fish's own position when the layout has no anchor, so the float still has a
// point to follow.
glm::vec3 FishBase::LineAnchorPosition() const {
    if (auto* anchor = LineAnchor.Get())
        return anchor->GetTransform().Position();
    return Position();
}

void FishBase::Spawn(glm::vec3 initial, glm::vec3 destination, bool shortenDestination,
                     bool rotateTweenEnabled) {
    _initialPosition = initial;
    _destination = destination;
    // Pulls the end of the lap towards x = 0: a destination at x = 8 becomes 6.
    if (shortenDestination)
        _destination.x *= 0.75f;
    GoRight = initial.x < _destination.x;
    SetPosition(initial);
    const float heading = GoRight ? 90.0f : -90.0f;
    if (rotateTweenEnabled)
        PlayState("Turn");
    else
        SetRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
    // 270 degrees is the same facing as the -90 used above. CreateSwimAction reads this and
    // GoRight, so both must be set before it is called.
    _destinationRotation = glm::vec3(0, GoRight ? 90.0f : 270.0f, 0);
    StopAllMotions();
    CreateSwimAction(1, true, false);
}

// Callers stop the running motions first if the new swim is to replace them. A hidden fish gets no
// swim and so no end callback, which is why Leaves deletes such a fish itself.
void FishBase::CreateSwimAction(float durationMultiplier, bool willTurnAround, bool attachBubbleParticle) {
    if (!HasSceneNode() || !IsActive())
        return;
    PlayState("Swim");
    const bool leaving = !willTurnAround || IsSpecialFish();
    glm::vec3 destination = _destination;
    // Carries a departing fish past the usual end of its lap, for example from x = 8 to 12. Only
    // the local copy changes.
    if (leaving)
        destination.x *= 1.5f;
    ActionState = FishActonState::Swimming;
    Engine::Ref<Bubbles> bubbles;
    if (attachBubbleParticle)
        if ((bubbles = Bubbles::GetClone()))
            bubbles->Attach(*this, true);

    const glm::vec3 here = Position();
    // A multiplier above 1 slows the fish. From x = -8 to 6 at Speed 2 the swim takes 7 s, with
    // 0.5 it is 3.5 s and with 2 it is 14 s. The lower bound on Speed avoids dividing by zero.
    const float cruise = glm::length(destination - here) / std::max(Speed, 0.01f) * durationMultiplier;
    // The easing stretch is 15% of the whole lap, measured from its start and not from where the
    // fish is now. A lap from -8 to 6 gives 2.1, and the sign follows the direction.
    const float shift = (destination.x - _initialPosition.x) * 0.15f;
    auto startUp = M::MakeMotionList({
        Engine::New<M::MoveTo>(here + glm::vec3(shift, 0, 0), 1.5f, M::MotionEase::InQuad),
        Engine::New<M::RotateTo>(_destinationRotation, 1.0f,
                                 GoRight ? M::RotateTo::Operator::INCREMENT
                                         : M::RotateTo::Operator::DECREMENT),
    });
    Engine::Weak<FishBase> self(this);
    Engine::Weak<Bubbles> weakBubbles(bubbles.Get());
    const bool hadBubbles = bubbles != nullptr;
    // Captures weak references, because the fish runs the motion that holds this callback and a
    // strong one would keep the fish alive through itself.
    auto end = [self, weakBubbles, hadBubbles, leaving](Tech::Vexel::MotionPhysical&) {
        auto fish = self.Lock();
        if (!fish || fish->IsDeleted())
            return;
        if (auto b = weakBubbles.Lock(); b && !b->IsDeleted())
            b->Die();
        if (leaving) {
            // After its bubbles are told to die, the fish waits another 1.5 s before it goes. It
            // may be deleted in that time, so the timer checks again.
            if (hadBubbles)
                fish->NewScheduleOnce(1500, [self] {
                    if (auto f = self.Lock(); f && !f->IsDeleted())
                        f->Delete();
                });
            else
                fish->Delete();
        } else if (hadBubbles) {
            fish->NewScheduleOnce(1500, [self] {
                if (auto f = self.Lock(); f && !f->IsDeleted())
                    f->TurnAround();
            });
        } else {
            fish->TurnAround();
        }
    };
    std::vector<Engine::Ref<M::Motion>> steps{Engine::New<M::Parallel>(startUp)};
    if (leaving) {
        steps.push_back(Engine::New<M::MoveTo>(destination, std::max(cruise - 1.0f, 1.0f)));
    } else {
        // The 3 s taken off are the 1.5 s of easing at each end, so a 7 s swim is 1.5 + 4 + 1.5.
        // Short swims keep at least 1.5 s here and so last 4.5 s in all.
        steps.push_back(
            Engine::New<M::MoveTo>(destination - glm::vec3(shift, 0, 0), std::max(cruise - 3.0f, 1.5f)));
        steps.push_back(Engine::New<M::MoveTo>(destination, 1.5f, M::MotionEase::OutQuad));
    }
    // Comes last, so stopping the motions part way also drops the turn or the deletion.
    steps.push_back(Engine::New<M::Callback>(end));
    RunMotion(M::MakeMotionList(std::move(steps)));
}

// Only the first turn shortens the lap, otherwise the ends would creep inwards with each one.
// Spawn takes both points by value, which matters because it overwrites the very fields passed
// here.
void FishBase::TurnAround() {
    const bool firstTurn = _turnCount == 0;
    ++_turnCount;
    Spawn(_destination, _initialPosition, firstTurn, true);
}

void FishBase::SwimNormalSpeed() {
    StopAllMotions();
    CreateSwimAction(1, true, false);
}

void FishBase::SpeedUp() {
    StopAllMotions();
    CreateSwimAction(0.5f, true, false);
}

// A fish that was stopped or has bitten stays still and only its bubble reacts; restarting the
// swim would set ActionState back to Swimming.
void FishBase::SlowDown() {
    PlayBubbleActivate();
    if (ActionState != FishActonState::Stop) {
        StopAllMotions();
        CreateSwimAction(2, true, false);
    }
}

void FishBase::StopFish() {
    ActionState = FishActonState::Stop;
    StopAllMotions();
}

void FishBase::Bite() {
    PlayState("OnBite");
    ActionState = FishActonState::Stop;
    StopAllMotions();
}

void FishBase::Catch() { PlayState("Catch"); }

void FishBase::Leaves(bool stopAll) {
    if (stopAll)
        StopAllMotions();
    // Taps are shut off before the swim out begins, so the float can no longer be sent after this
    // fish.
    SetTapable(false);
    CreateSwimAction(0.5f, false, true);
    IsLeaving = true;
    // A fish that can no longer swim (its object is hidden or gone) leaves at once.
    if (!IsDeleted() && (!HasSceneNode() || !IsActive()))
        Delete();
}

bool FishBase::IsVisible() const {
    if (!HasSceneNode())
        return false;
    const glm::vec2 screen = Tech::Vexel::GameCanvas::WorldToScreen(Position());
    const float w = static_cast<float>(std::max(1, Engine::Screen::Width()));
    const float h = static_cast<float>(std::max(1, Engine::Screen::Height()));
    const glm::vec2 share(screen.x / w, screen.y / h);
    // Allows a margin of 40% of the screen on each side: at a width of 1000 pixels, x may run from
    // -400 to 1400.
    return share.x > -0.4f && share.x < 1.4f && share.y > -0.4f && share.y < 1.4f;
}

// Repeating the same value neither adds a second particle nor deletes one twice; the reference is
// emptied so that a later true spawns a new one.
void FishBase::SetPerfect(bool perfect) {
    _perfect = perfect;
    if (perfect && !_perfectParticle)
        _perfectParticle = FishPerfect::SpawnAttach(*this);
    else if (!perfect && _perfectParticle) {
        if (!_perfectParticle->IsDeleted())
            _perfectParticle->Delete();
        _perfectParticle = {};
    }
}

} // namespace Client::Activities::Fishing
