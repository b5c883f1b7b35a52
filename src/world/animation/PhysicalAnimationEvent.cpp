#include "world/animation/PhysicalAnimationEvent.h"

#include "world/animation/AnimationFMODEventTrigger.h"

#include "audio/FMODEventDict.h"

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

AnimationFMODEventTrigger* PhysicalAnimationEvent::SoundTrigger() const { return _fmodEventPlayer.Get(); }

void PhysicalAnimationEvent::PostInstantiate() {
    Physical::PostInstantiate();
    if (!HasSceneNode())
        return;
    auto& node = SceneNode();
    if (auto* sounds = node.GetComponent<FMOD::FMODEventDict>(); sounds && !_fmodEventPlayer)
        _fmodEventPlayer = Engine::New<AnimationFMODEventTrigger>(GetScope(), node, *sounds);
}

} // namespace Client::Physicals
