#pragma once

#include "world/animation/PhysicalAnimationEvent.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Physicals {

class Actor;

/// A world object the child can tap. Its colliders sit on the layer the pointer ray hits, and
/// it tells the player's controller where to walk, how close to come, whether to snap and turn;
/// `EndInteraction` frees the player for the next tap.
class Interactable : public PhysicalAnimationEvent {
public:
    explicit Interactable(Tech::Vexel::Scope& scope);
    /// Wraps an existing object and moves its colliders to the interaction layer at once.
    Interactable(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, bool preserveSceneNode);

    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(Interactable)) || PhysicalAnimationEvent::IsKindOf(type);
    }

    Engine::Event<Actor&> OnPreInteract;
    Engine::Event<Actor&> OnInteract;
    Engine::Event<> OnInteractEnded;

    virtual glm::vec3 InteractionPoint() const;
    /// Where the walk to the object ends: the interaction point, unless the object is used off
    /// the walkable floor (lying in a bed, say), when the walk ends on the floor beside it.
    virtual glm::vec3 ApproachPoint() const { return InteractionPoint(); }
    virtual float InteractRange() const { return 1.0f; }
    virtual bool SnapToInteractPosition() const { return false; }
    virtual bool FaceToInteract() const { return true; }
    /// Looking from the player's avatar at this object.
    virtual glm::quat InteractRotation() const;
    virtual bool InteractAtDistance() const { return false; }
    virtual bool InteractionRequiresTapRelease() const { return false; }
    virtual void PreInteract(Actor& actor);
    virtual void Interact(Actor& actor);
    virtual void EndInteraction();
    virtual bool CanInteract() const { return true; }
    /// Within InteractRange of the interaction point in the ground plane; height is ignored.
    virtual bool IsCloseEnough(const Actor& actor) const;
    bool IsCloseEnough(glm::vec3 position) const;

    bool IgnoreRaycast() const noexcept { return _ignoreRaycast; }
    void SetIgnoreRaycast(bool ignore);
    void SetCollisionLayer(int layer);

    /// The avatar the interaction rotation looks from; supplied by the player.
    static std::function<Tech::Vexel::Physical*()>& PlayerLocator();
    /// The avatar the locator gives while it lives and stands in the scene; none otherwise.
    static Tech::Vexel::Physical* PlayerInScene();

protected:
    virtual Tech::Flow::Routine InteractAsync(Engine::Weak<Actor> actor);
    void PostInstantiate() override;

private:
    bool _ignoreRaycast = false;
};

} // namespace Client::Physicals
