/*
 * Moves the fishing float between its resting point and a tapped fish. A timer started on
 * instantiation first checks whether the float must go home, then moves it one step towards
 * _moveToPoint, the shared target that tapping, bobbing and returning work through. HitFish picks
 * a fish and subscribes to its deletion, and ClearFishOnHit undoes both. Changes of the chosen
 * fish go out through FishOnHitChanged.
 */
#include "activities/fishing/Bait.h"

#include "activities/fishing/Bubble.h"
#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishKinds.h"
#include "activities/fishing/FishingActivity.h"

#include "app/widgets/EventRelays.h"

#include "framework/general/Rand.h"

#include "engine/core/Errors.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Client::Activities::Fishing {

Bait::Bait(FishingActivity& activity) : CloneableWrapper(activity), _activity(&activity) {
    activity.InitializeEffect(activity.ActivityVariant().ParticleFishActivateEffect);
}

std::optional<Tech::Vexel::Assets::AssetKey> Bait::MouldKey() const {
    auto* activity = _activity.Get();
    if (!activity)
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().Bait);
}

void Bait::PostInstantiate() {
    MotionPhysical::PostInstantiate();
    auto* listener = SceneNode().GetComponent<Client::UiExtensions::ColliderListener>();
    if (!listener)
        throw Engine::InvalidArgumentError(
            "Make sure you have attached ColliderListener Script to the game object!");
    _listener = listener;
    _defaultPosition = Position();
    _moveToPoint = _defaultPosition;
    // Holds off the bobbing in ChangeBaitPosition until a return home or Reset clears it.
    IsHeadingForFish = true;
    _layout.emplace(SceneNode());
    SetTrailVisible(false);
    // Follows every frame; a timer owned by the float goes with it.
    NewSchedule(1, [this] {
        ReturnHomeWhenDone();
        UpdatePosition(Tech::Flow::Transient::DeltaTimeSeconds());
    });
}

// Throws before PostInstantiate has stored the listener, and also once that component is gone,
// since it is held weakly.
Client::UiExtensions::ColliderListener& Bait::Listener() const {
    auto* listener = _listener.Get();
    if (!listener)
        throw Engine::InvalidOperationError("The float is not in the water yet");
    return *listener;
}

void Bait::SetVisible(bool visible) {
    _visible = visible;
    if (_layout)
        if (auto* mesh = _layout->Mesh.Get())
            mesh->SetActive(visible);
}

void Bait::SetFishOnHit(FishBase* fish) {
    _fishOnHit = fish;
    FishOnHitChanged.Raise(fish);
}

void Bait::Reset() {
    IsHeadingForFish = false;
    _moveToPoint = _defaultPosition;
}

Engine::Ref<Tech::Flow::Timer> Bait::SetTrailVisible(bool visible) {
    auto* trail = _layout ? _layout->TrailRenderer.Get() : nullptr;
    if (!visible) {
        if (trail) {
            trail->SetTime(0);
            trail->Clear();
        }
        return {};
    }
    if (trail)
        trail->SetTime(TrailTime);
    // The timer holds the float weakly, so a float deleted within the second is left alone.
    return NewScheduleOnce(1000, [self = Engine::Weak<Bait>(this)] {
        if (auto bait = self.Lock(); bait && !bait->IsDeleted())
            bait->SetTrailVisible(false);
    });
}

void Bait::StartUpdating() {
    NewSchedule(1000, [this] { ChangeBaitPosition(); });
}

void Bait::ChangeBaitPosition() {
    if (IsHeadingForFish)
        return;
    // The offset is taken from the resting point, not from the last target, so repeated bobs stay
    // within 0.05 of it on each axis and do not drift.
    const float x = Tech::General::Rand::NextFloat(-0.05f, 0.05f);
    const float y = Tech::General::Rand::NextFloat(-0.05f, 0.05f);
    _moveToPoint = _defaultPosition + glm::vec3(x, y, 0);
}

void Bait::SetRodAnchorPoint(glm::vec3 rodAnchorPoint) { _defaultPosition.x = rodAnchorPoint.x; }

void Bait::UpdatePosition(float deltaSeconds) {
    if (!HasSceneNode())
        return;
    // A living fish replaces the target on each step, so the float keeps up while the fish swims.
    if (auto* fish = _fishOnHit.Get(); fish && !fish->IsDeleted())
        _moveToPoint = fish->LineAnchorPosition();
    const glm::vec3 here = Position();
    // Covers a share of the remaining way: a 0.02 s frame moves it 10%, and from 0.2 s on it lands
    // exactly. The clamp stops a long frame from overshooting.
    if (here != _moveToPoint)
        SetPosition(here + (_moveToPoint - here) * std::clamp(deltaSeconds * Speed, 0.0f, 1.0f));
}

bool Bait::ReturnHomeWhenDone() {
    if (!MouseButtonUp && HaveControl)
        return false;
    MouseButtonUp = false;
    IsHeadingForFish = false;
    _moveToPoint = _defaultPosition;
    ClearFishOnHit();
    return true;
}

void Bait::HandleInput() {
    if (ReturnHomeWhenDone())
        return;
    if (auto* activity = _activity.Get())
        if (auto* fish = activity->TappedFish())
            HitFish(*fish);
}

void Bait::HitFish(FishBase& fish) {
    if (fish.IsDeleted())
        return;
    if (Tutorial && (Tutorial->BaitNoFishes || Tutorial->BaitThisFishOnly.Get() != &fish))
        return;
    // Fish in either in-flight list cannot be chosen, even if they are still tapable.
    if (!fish.Tapable || FishBase::IsIn(fish.FishListOnTheWayToPelican(), fish) ||
        FishBase::IsIn(fish.FishListOnTheWayBack(), fish))
        return;
    // Raised before the check for the same fish, so tapping the chosen fish again still counts as
    // a tap.
    OnFishTapped.Raise(fish);
    if (_fishOnHit.Get() == &fish)
        return;
    // The fish given up swims on at double speed, because SlowDown had stretched its swim when it
    // was chosen.
    if (auto* other = _fishOnHit.Get(); other && !other->IsDeleted()) {
        other->StopAllMotions();
        other->CreateSwimAction(0.5f, true, false);
        OnWillCatchOtherFish.Raise();
    }
    SetTrailVisible(false);
    // Must run before the new fish is set, as it unsubscribes from whichever fish _fishOnHit
    // holds.
    ClearFishOnHit();
    IsHeadingForFish = true;
    SetFishOnHit(&fish);
    _fishDeleted = fish.Deleted.Add(this, [this](Tech::Flow::Transient&) { HandleFishOnHitDeleted(); });
    fish.SlowDown();
    if (auto* activity = _activity.Get()) {
        glm::vec3 at = fish.Position();
        if (auto* learning = dynamic_cast<FishLearningObject*>(&fish); learning && learning->GetBubble())
            at = learning->GetBubble()->Position();
        activity->SpawnEffect(activity->ActivityVariant().ParticleFishActivateEffect, at);
    }
    if (fish.IsOnBait)
        OnForceTriggerEnterFish.Raise(fish);
}

void Bait::ClearFishOnHit() {
    if (auto* fish = _fishOnHit.Get(); fish && _fishDeleted)
        fish->Deleted.Remove(_fishDeleted);
    _fishDeleted = {};
    // Listeners hear of a change only if there was a fish; without control this runs every frame.
    if (_fishOnHit.Get())
        SetFishOnHit(nullptr);
}

void Bait::HandleFishOnHitDeleted() {
    if (!_fishOnHit.Get())
        return;
    IsHeadingForFish = false;
    _moveToPoint = _defaultPosition;
    _fishDeleted = {};
    SetFishOnHit(nullptr);
}

} // namespace Client::Activities::Fishing
