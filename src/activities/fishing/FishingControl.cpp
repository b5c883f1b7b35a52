/*
 * Runs the child's side of the fishing game, from sitting down and casting to getting up again.
 * InitialiseRodAndBaitController places rod, line and float, then wires the float's triggers and
 * events to FishHooks and FishLoses, which decide whether a fish is hooked and keep the tackle in
 * step with it. The rod has to be placed first, because the float is given its anchor point. A
 * scheduled RenderString redraws the line from the rod to the float, or to the fish while one is
 * being hooked.
 */
#include "activities/fishing/FishingControl.h"

#include "activities/fishing/Bait.h"
#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingAnimation.h"
#include "activities/fishing/Rod.h"

#include "app/animation/Animation.h"
#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "app/widgets/EventRelays.h"

#include "framework/general/Rand.h"
#include "framework/scene/Scope.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Client::Activities::Fishing {

namespace {
const Client::Animation SitAndCast("Fishing_SitAndCast");
const Client::Animation Getup("Fishing_Getup");
/// Longest the child takes to sit down and cast, or to get up again.
constexpr int32_t LongestPoseMs = 3000;
} // namespace

FishingControl::FishingControl(FishingActivity& activity) : ActivityBeat(activity), _activity(&activity) {
    _rod = Engine::New<Rod>(activity);
    _bait = Engine::New<Bait>(activity);
    _string = Engine::New<FishRodString>(activity);
    const auto& variant = activity.ActivityVariant();
    // FishHooks spawns the first two of these through the activity, so they are set up with the
    // tackle and not at the first hook.
    for (auto effect : {variant.ParticleHitSweet, variant.ParticleHitPerfect, variant.ParticleFishFailEffect})
        activity.InitializeEffect(effect);
    SetDependant(*_rod);
    SetDependant(*_bait);
    SetDependant(*_string);
}

// The flag lives on the float: without a float the answer is false and SetHaveControl does
// nothing.
bool FishingControl::HaveControl() const { return _bait && _bait->HaveControl; }

void FishingControl::SetHaveControl(bool haveControl) {
    if (_bait)
        _bait->HaveControl = haveControl;
}

void FishingControl::Abort() { SetHaveControl(false); }

glm::vec3 FishingControl::RodStringAnchorPoint() const { return _rod ? _rod->StringAnchor() : glm::vec3(0); }

Tech::Flow::Routine FishingControl::InitialiseRodAndBaitController() {
    auto activity = _activity.Lock();
    auto* player = Client::Activities::ActivityHost::Get().Child();
    if (!activity)
        co_return;
    if (player && player->HasSceneNode()) {
        _rod->Instantiate(player->Position(), player->Rotation());
        _rod->SetParent(*player, true);
        _rod->SetHandler(*player);
        if (auto* controller = player->GetActorController()) {
            controller->PlayAnimation(SitAndCast);
            // Waits while the child sits down and casts, however the pose ends.
            const int32_t frames = LongestPoseMs / 16;
            // 3000 / 16 gives 187 passes, about three seconds if a pass takes 16 ms. The cap lets
            // the game go on even if the pose never reports its end.
            for (int32_t i = 0; i < frames && controller->IsPlayingAnimation(SitAndCast); ++i)
                co_yield nullptr;
        }
    } else {
        // With no child in the scene the rod is placed at the area's player spot, so the rest of
        // the set-up can still run.
        _rod->Instantiate(activity->AreaDetail().Player->Position());
    }
    _string->Instantiate();
    _bait->Instantiate(activity->AreaDetail().Bait->Position());
    _bait->SetRodAnchorPoint(_rod->StringAnchor());

    auto& listener = _bait->Listener();
    // The trigger handlers hold this control weakly: the listener does not keep it alive, and a
    // collision reported after it has gone is ignored.
    Engine::Weak<FishingControl> self(this);
    listener.OnTriggerEnters.push_back([self](Engine::Collider& other) {
        if (auto control = self.Lock(); control && !control->IsDeleted())
            control->OnFishEntersBait(other);
    });
    listener.OnTriggerExits.push_back([self](Engine::Collider& other) {
        if (auto control = self.Lock(); control && !control->IsDeleted())
            control->OnFishExitsBait(other);
    });
    // FishOnBait is empty outside a hook, and FishLoses then returns at once.
    _bait->OnWillCatchOtherFish.Add(this, [this] { FishLoses(FishOnBait.Get()); });
    _bait->OnForceTriggerEnterFish.Add(this, [this](FishBase& fish) { FishHooks(&fish); });
    _bait->FishOnHitChanged.Add(this, [this](FishBase* fish) {
        if (fish)
            _string->BecomeStraight();
        else
            _string->BecomeCurve();
    });
    _bait->StartUpdating();
    // The line is redrawn again and again because both its ends can move. The direct call below
    // draws it the first time without waiting for the schedule.
    NewSchedule(1, [this] { RenderString(); });
    RenderString();
    // Set last, after the waits, so true means that rod, line and float are all placed and wired.
    // It stays false if the activity had already gone at the start.
    DidIntialiseRodAndBaitController = true;
}

void FishingControl::RenderString() {
    if (!_string || !_string->HasSceneNode() || !_rod || !_rod->HasSceneNode())
        return;
    auto* onBait = FishOnBait.Get();
    if (onBait && !onBait->IsDeleted() && onBait->HasSceneNode())
        _string->Render(_rod->StringAnchor(), onBait->LineAnchorPosition());
    else if (_bait && _bait->HasSceneNode())
        _string->Render(_rod->StringAnchor(), _bait->StringAnchor());
}

void FishingControl::OnFishEntersBait(Engine::Collider& collider) {
    // A collider that belongs to anything but a fish gives null from the cast, which FishHooks and
    // FishLoses both ignore.
    FishHooks(dynamic_cast<FishBase*>(Tech::Vexel::Scope::GetPhysical(&collider)));
}

void FishingControl::OnFishExitsBait(Engine::Collider& collider) {
    FishLoses(dynamic_cast<FishBase*>(Tech::Vexel::Scope::GetPhysical(&collider)));
}

// A fish that merely swims through the float fails the FishOnHit test, and a second trigger during
// a hook fails because FishOnBait is already set.
bool FishingControl::FishAndBaitAreValid(const FishBase* fish) const {
    return fish && !fish->IsDeleted() && _bait && _bait->IsHeadingForFish && !FishOnBait.Get() &&
           _bait->FishOnHit() == fish;
}

void FishingControl::FishHooks(FishBase* fish) {
    // Contact is recorded for every fish that touches the float, even one that is not hooked;
    // FishLoses clears it again.
    if (fish)
        fish->IsOnBait = true;
    if (!FishAndBaitAreValid(fish))
        return;
    auto activity = _activity.Lock();
    // Stays set until the end of this method, so a nested call, for example from a FishHooked
    // handler, fails the validity test and cannot hook a second fish.
    FishOnBait = fish;
    fish->Bite();
    _bait->SetVisible(false);
    _bait->MouseButtonUp = true;
    _rod->Pull();
    if (auto trail = _bait->SetTrailVisible(true))
        trail->Deleted.Add(this, [this](Tech::Flow::Transient&) { FishCaught = {}; });
    // A coin toss decides whether the hit is perfect. It has to come before the effect below,
    // which is chosen by it.
    fish->SetPerfect(Tech::General::Rand::NextBool());
    if (activity) {
        const auto& variant = activity->ActivityVariant();
        activity->SpawnEffect(fish->Perfect() ? variant.ParticleHitPerfect : variant.ParticleHitSweet,
                              fish->Position());
    }
    FishCaught = fish;
    // Raised while FishOnBait and FishCaught both hold the fish and its perfect flag is settled,
    // so handlers can rely on all three.
    FishHooked.Raise(*fish);
    SetStringAndBaitVisible(false);
    auto hook = _rod->Hook();
    // Line and float stay hidden for as long as the rod's hook exists and return when it is
    // deleted.
    hook->Deleted.Add(this, [this](Tech::Flow::Transient&) { SetStringAndBaitVisible(true); });
    _string->BecomeCurve();
    FishOnBait = {};
    _bait->SetVisible(true);
}

void FishingControl::FishLoses(FishBase* fish) {
    if (!fish)
        return;
    fish->IsOnBait = false;
    // Only the fish being hooked goes through the release below. One that was just touching the
    // float loses its contact flag and nothing more.
    if (FishOnBait.Get() != fish)
        return;
    fish->Leaves(true);
    _rod->Idle();
    _string->BecomeCurve();
    FishOnBait = {};
    _bait->SetVisible(true);
}

void FishingControl::SetStringAndBaitVisible(bool visible) {
    if (_string && !_string->IsDeleted() && _string->HasSceneNode())
        _string->SetActive(visible);
    if (_bait && !_bait->IsDeleted() && _bait->HasSceneNode())
        _bait->SetActive(visible);
}

void FishingControl::HandleInput() {
    ActivityBeat::HandleInput();
    if (_bait && _bait->IsInstatiated())
        _bait->HandleInput();
}

Tech::Flow::Routine FishingControl::Finish() {
    SetStringAndBaitVisible(false);
    // The rod's animation starts along with the child's, but only the child's is waited for, again
    // for at most 187 passes.
    if (_rod && _rod->IsInstatiated())
        PlayAnimation(_rod->RodAnimator(), "Fishing_Getup");
    auto* player = Client::Activities::ActivityHost::Get().Child();
    if (auto* controller = player ? player->GetActorController() : nullptr) {
        controller->PlayAnimation(Getup, 0, std::nullopt, 0.2f);
        const int32_t frames = LongestPoseMs / 16;
        for (int32_t i = 0; i < frames && controller->IsPlayingAnimation(Getup); ++i)
            co_yield nullptr;
    }
}

} // namespace Client::Activities::Fishing
