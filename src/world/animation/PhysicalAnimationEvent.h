#pragma once

#include "world/animation/AnimationFMODEventTrigger.h"
#include "world/animation/AnimationFXEventTrigger.h"
#include "world/animation/ModelTextureAnimator.h"

#include "framework/scene/Physical.h"

namespace Client::Physicals {

/// A wrapper whose object's animation events play the sounds and spawn the effects of the
/// tables its template carries, and whose faces change frame by frame by its texture-animation table, once
/// the object exists.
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

    /// Null when the template carries no effect table.
    AnimationFXEventTrigger* EffectTrigger() const { return _fxEventTrigger.Get(); }
    /// Null when the template carries no texture-animation table.
    ModelTextureAnimator* TextureAnimator() const { return _modelTextureAnimator.Get(); }
    /// Ends once the face textures are in place, for a picture taken of the object.
    Tech::Flow::Routine ReadyForPhotoShoot();

    void Step() override;

protected:
    void PostInstantiate() override;

private:
    void BindTextureAnimation();
    Tech::Flow::Routine BindTexturesWhenLoaded(Engine::Ref<ModelTextureAnimator> animator);

    Engine::Ref<AnimationFMODEventTrigger> _fmodEventPlayer;
    Engine::Ref<AnimationFXEventTrigger> _fxEventTrigger;
    Engine::Ref<ModelTextureAnimator> _modelTextureAnimator;
};

} // namespace Client::Physicals
