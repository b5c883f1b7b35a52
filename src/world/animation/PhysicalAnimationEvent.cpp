/*
 * Gives a scene object its animation sounds, effects and changing face textures once the object
 * exists. PostInstantiate makes the helpers; the texture animator starts its loads there but gets
 * its animator and renderers later, in a coroutine that waits for those loads. Step then drives it
 * after the base class's own step.
 */
#include "world/animation/PhysicalAnimationEvent.h"

#include "world/animation/AnimationFMODEventTrigger.h"
#include "world/animation/AnimationSounds.h"

#include "audio/FMODEventDict.h"

#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace Client::Physicals {

PhysicalAnimationEvent::PhysicalAnimationEvent(Tech::Vexel::Scope& scope) : Physical(scope) {}

PhysicalAnimationEvent::PhysicalAnimationEvent(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope,
                                               bool preserveSceneNode)
    : Physical(sceneNode, scope, preserveSceneNode) {}

PhysicalAnimationEvent::PhysicalAnimationEvent(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope,
                                               bool preserveSceneNode, bool shouldSetColliders)
    : Physical(sceneNode, scope, preserveSceneNode, shouldSetColliders) {}

/// A clone binds its own object's tables when it is instantiated.
PhysicalAnimationEvent::PhysicalAnimationEvent(const PhysicalAnimationEvent& other) : Physical(other) {}

// The base class goes first, and without a scene node there is nothing to read tables from. Each
// helper is made only while its member is null, so a repeated call does not replace one.
void PhysicalAnimationEvent::PostInstantiate() {
    Physical::PostInstantiate();
    if (!HasSceneNode())
        return;
    auto& node = SceneNode();
    if (auto* effects = node.GetComponent<FMOD::FXEventDict>(); effects && !_fxEventTrigger)
        _fxEventTrigger = Engine::New<AnimationFXEventTrigger>(GetScope(), node, *effects);
    if (!_fmodEventPlayer)
        _fmodEventPlayer = SoundsOfClips(GetScope(), node);
    BindTextureAnimation();
}

void PhysicalAnimationEvent::BindTextureAnimation() {
    auto* table = SceneNode().GetComponent<FMOD::ModelTexAnimDict>();
    if (!table || _modelTextureAnimator)
        return;
    auto animator = Engine::New<ModelTextureAnimator>(GetScope());
    for (const auto& entry : table->Make()) {
        // An entry needs both a material group and a curve key to be loaded.
        if (!entry.MaterialGroupAssetKey || !entry.CurveAssetKey.Type())
            continue;
        animator->AddCurveFile(entry.CurveAssetKey);
        animator->AddMaterialGroup(*entry.MaterialGroupAssetKey, entry.MaterialPrefixName);
    }
    // Stored before the loads finish, so ReadyForPhotoShoot can wait for them and a second call
    // returns early.
    _modelTextureAnimator = animator;
    NewCoroutine(&PhysicalAnimationEvent::BindTexturesWhenLoaded, this, animator);
}

// The reference is taken by value, so the coroutine itself keeps the animator alive while it
// waits.
Tech::Flow::Routine
PhysicalAnimationEvent::BindTexturesWhenLoaded(Engine::Ref<ModelTextureAnimator> animator) {
    co_yield animator->WaitUntilLoaded();
    // The routine ends with this wrapper, so a deleted object binds nothing.
    if (IsDeleted() || !HasSceneNode())
        co_return;
    auto& node = SceneNode();
    // Nothing is suspended between here and the last Bind, so no Step can run with only some of
    // the renderers bound.
    animator->SetAnimator(node.GetComponentInChildren<Engine::Animator>());
    for (const auto& entry : node.GetComponent<FMOD::ModelTexAnimDict>()->Make()) {
        auto* object = node.Find(entry.SkinnedMeshRendererPath);
        auto* renderer = object ? object->GetComponent<Engine::Renderer>() : nullptr;
        // A path that leads to no object, or to one without a renderer, is passed over and the
        // other entries are still bound.
        if (!renderer || !entry.MaterialGroupAssetKey)
            continue;
        animator->Bind(*renderer, *entry.MaterialGroupAssetKey, entry.CurveAssetKey);
    }
}

// Waits on the texture animator's loads, holding its own reference to it meanwhile; without one it
// ends at once.
Tech::Flow::Routine PhysicalAnimationEvent::ReadyForPhotoShoot() {
    if (auto animator = _modelTextureAnimator)
        co_yield animator->WaitUntilLoaded();
}

void PhysicalAnimationEvent::Step() {
    Physical::Step();
    // Steps may come before the object is instantiated, and the textures are left alone until
    // then.
    if (_modelTextureAnimator && IsInstatiated())
        _modelTextureAnimator->Step();
}

} // namespace Client::Physicals
