/*
 * Fits the chest with clones of its eight props, plays its timed opening and puts it back to shut.
 * The constructor makes the templates, PostInstantiate clones those that have loaded onto the
 * joints, and OpenChest starts a coroutine that belongs to the run's scope. That coroutine starts
 * clip and sound and raises the sides by the clock, while the burst waits for the clip's own
 * event. Deletion of the run's scope and Reset both end in CloseChest.
 */
#include "world/props/ArtChest.h"

#include "animations/Activities/Drawing/Physicals/Internals/Animation/ArtBoxAnims.h"

#include "world/actors/Effect.h"
#include "world/actors/Prop.h"

#include "SoundKeys.h"
#include "app/animation/AnimationUtility.h"
#include "app/widgets/EventRelays.h"
#include "assets/Activities.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "layouts/FindItAndArtClass.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::Drawing {

using Tech::Vexel::Assets::AssetKey;
using ChestAnimations =
    Animations::Activities::Drawing::Physicals::Internals::Animation::ArtBoxAnims::ArtBoxAnimsAnimations;
using Props = Client::Assets::Activities::Common::Content::Props;

namespace {
/// What stands on each prop joint, joint 1 to joint 8.
const std::array<Props, ArtChest::PropCount>& ItemKeys() {
    // Position in the list is the joint: index 0 is joint 1. Joints 5 and 6 both carry the paint
    // tube, each cloned from a template of its own.
    static const std::array<Props, ArtChest::PropCount> keys{
        Props::YellowPaintBucket, Props::RedPaintBucket, Props::BluePaintBucket, Props::ArtPalette,
        Props::PaintTube,         Props::PaintTube,      Props::PaintBrush,      Props::PaintBrush2};
    return keys;
}

AssetKey BurstKey() { return AssetKey(Client::Assets::Activities::Drawing::Effects::ArtBoxOpeningParticle); }
} // namespace

ArtChest::ArtChest(Tech::Vexel::Scope& scope) : Physical(scope) {
    _effectMaster = Physicals::Effect::Initialize(scope, {BurstKey()});
    for (int i = 0; i < PropCount; ++i)
        _itemMasters[i] = Engine::New<Physicals::Prop>(scope, AssetKey(ItemKeys()[i]));
    // Without an initialised controller the weak reference stays empty. Each later use locks and
    // tests it first, so the chest then opens in silence.
    if (Tech::FMOD::FMODController::IsInitialised())
        _openChestSfx = Engine::Weak<Tech::FMOD::FMODEvent>(
            Engine::New<Tech::FMOD::FMODEvent>(
                FMOD::SoundKey(FMOD::Banks::Painting::sfx::Activities::Painting::ArtBoxOpen), &scope, false,
                false, false)
                .Get());
}

ArtChest::~ArtChest() = default;

Engine::Weak<ArtChest>& ArtChest::Instance() {
    static Engine::Weak<ArtChest> instance;
    return instance;
}

std::optional<AssetKey> ArtChest::MouldKey() const {
    return AssetKey(Client::Assets::Activities::Drawing::Physicals::ArtChest);
}

void ArtChest::PostInstantiate() {
    Physical::PostInstantiate();
    _layout =
        std::make_unique<Layouts::Activities::Drawing::Physicals::ArtChest::ArtChestLayout>(SceneNode());
    _propBones = {_layout->SkinProp1JntTransform, _layout->SkinProp2JntTransform,
                  _layout->SkinProp3JntTransform, _layout->SkinProp4JntTransform,
                  _layout->SkinProp5JntTransform, _layout->SkinProp6JntTransform,
                  _layout->SkinProp7JntTransform, _layout->SkinProp8JntTransform};
    for (int i = 0; i < PropCount; ++i) {
        auto* bone = _propBones[i].Get();
        // A missing joint or a prop that has not loaded leaves a null entry in _items, which
        // callers of Items() must expect; the other joints are still filled.
        if (!bone || !_itemMasters[i]->IsLoaded())
            continue;
        _items[i] = Engine::Cast<Physicals::Prop>(_itemMasters[i]->CloneInstantiate());
        _items[i]->SetParentAndReset(bone->Owner());
    }
    if (auto trigger = _layout->AnimationEventTrigger.Lock())
        trigger->AddEventTriggerListener(OpenEvent,
                                         [self = Engine::Weak<ArtChest>(this)](const std::string&) {
                                             if (auto* chest = self.Get())
                                                 chest->OnOpenEvent();
                                         });
    // Set last, so that whoever finds the chest through Instance() finds its joints and items
    // already in place.
    Instance() = Engine::Weak<ArtChest>(this);
}

Engine::Ref<Tech::Flow::Transient> ArtChest::OpenChest(Tech::Vexel::Scope& activityScope) {
    // A dependant of the run: a run that ends mid-opening ends the opening with it.
    return activityScope.NewCoroutine(&ArtChest::Opening, this,
                                      Engine::Ref<Tech::Vexel::Scope>(&activityScope));
}

Tech::Flow::Routine ArtChest::Opening(Engine::Ref<Tech::Vexel::Scope> activityScope) {
    // Recorded before the clip starts, because OnOpenEvent reads it to tie the burst to this run.
    _openingScope = Engine::Weak<Tech::Vexel::Scope>(activityScope.Get());
    // Hooked up before the first wait, so a run deleted at any moment of the opening, or long
    // after it, still shuts the chest. The chest is held weakly, since it may be gone by then.
    activityScope->Deleted.Add(this, [self = Engine::Weak<ArtChest>(this)](Tech::Flow::Transient&) {
        if (auto* chest = self.Get(); chest && !chest->IsDeleted()) {
            chest->RestartSFX();
            chest->CloseChest();
        }
    });
    Play(ChestAnimations::Open);
    if (auto sound = _openChestSfx.Lock(); sound && !sound->IsDeleted())
        sound->Play();
    // The sides stay down for the first 2.15 s, so the collider and obstacle do not block the way
    // before the lid is open. With the 1.558 s that follow, the opening ends 3.708 s after it
    // starts.
    co_yield SidesUpSeconds;
    SetSides(true);
    co_yield SettleSeconds;
}

void ArtChest::OnOpenEvent() {
    if (IsDeleted() || !HasSceneNode())
        return;
    if (_paintBoxEffect && !_paintBoxEffect->IsDeleted())
        _paintBoxEffect->Delete();
    _paintBoxEffect = nullptr;
    auto& scope = GetScope();
    if (!scope.Assets.Contains(BurstKey()))
        return;
    // A turn of 4.712389 radians is 270 degrees: about x it takes the forward axis (0, 0, 1) to
    // (0, 1, 0), straight up.
    _paintBoxEffect = Physicals::Effect::Spawn(scope, BurstKey(), GetTransform().Position(),
                                               glm::angleAxis(BurstTurnRadians, glm::vec3(1, 0, 0)));
    if (auto* run = _openingScope.Get(); run && !run->IsDeleted())
        _paintBoxEffect->DependsOn(run);
}

void ArtChest::CloseChest() {
    Play(ChestAnimations::Idle);
    SetSides(false);
    if (_paintBoxEffect && !_paintBoxEffect->IsDeleted())
        _paintBoxEffect->Delete();
    _paintBoxEffect = nullptr;
}

void ArtChest::RestartSFX() {
    auto sound = _openChestSfx.Lock();
    if (!sound || sound->IsDeleted())
        return;
    // One event object serves opening after opening, so a pause is lifted before the stop and not
    // left on it.
    if (sound->IsPaused())
        sound->Pause(false);
    sound->StopEvent();
}

void ArtChest::Reset() {
    RestartSFX();
    CloseChest();
}

void ArtChest::Suspend() {
    Physical::Suspend();
    if (auto sound = _openChestSfx.Lock(); sound && !sound->IsDeleted() && sound->IsPlaying())
        sound->Pause(true);
}

void ArtChest::Resume() {
    Physical::Resume();
    if (auto sound = _openChestSfx.Lock(); sound && !sound->IsDeleted())
        sound->Pause(false);
}

// The reference is kept after the effect has been deleted, so a finished burst has to be reported
// as null here.
Physicals::Effect* ArtChest::PaintBoxEffect() const {
    return _paintBoxEffect && !_paintBoxEffect->IsDeleted() ? _paintBoxEffect.Get() : nullptr;
}

bool ArtChest::SidesUp() const {
    auto collider = _layout ? _layout->BoxColliderSides.Lock() : nullptr;
    return collider && collider->Enabled();
}

void ArtChest::SetSides(bool up) {
    if (!_layout)
        return;
    // Collider and obstacle switch together: one blocks bodies, the other keeps paths from running
    // through the open sides.
    if (auto collider = _layout->BoxColliderSides.Lock())
        collider->SetEnabled(up);
    if (auto obstacle = _layout->NavMeshObstacleSiders.Lock())
        obstacle->SetEnabled(up);
}

void ArtChest::Play(const Animation& state) {
    auto animator = _layout ? _layout->ArtChestAnimator.Lock() : nullptr;
    if (!animator)
        return;
    animator->SetEnabled(true);
    AnimationUtility::Play(*animator, state, 0, std::nullopt, 0.0f);
}

} // namespace Client::Activities::Drawing
