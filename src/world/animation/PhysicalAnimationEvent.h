#pragma once

#include "world/animation/AnimationFMODEventTrigger.h"

#include "framework/scene/Physical.h"

namespace Client::Physicals {

/// A wrapper whose object's animation events play the sounds of the table its template
/// carries, once the object exists.
class PhysicalAnimationEvent : public Tech::Vexel::Physical {
public:
    explicit PhysicalAnimationEvent(Tech::Vexel::Scope& scope);
    PhysicalAnimationEvent(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, bool preserveSceneNode);
    PhysicalAnimationEvent(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, bool preserveSceneNode,
                           bool shouldSetColliders);
    PhysicalAnimationEvent(const PhysicalAnimationEvent& other);

    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(PhysicalAnimationEvent)) || Physical::IsKindOf(type);
    }

    AnimationFMODEventTrigger* SoundTrigger() const;

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<AnimationFMODEventTrigger> _fmodEventPlayer;
};

} // namespace Client::Physicals
