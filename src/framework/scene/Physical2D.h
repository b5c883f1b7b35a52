#pragma once

#include "framework/scene/Physical.h"

#include <glm/vec2.hpp>

namespace Engine {
class Collider2D;
class Rigidbody2D;
} // namespace Engine

namespace Tech::Vexel {

/// A wrapper of a flat scene object made of sprites and world-space texts, played with pointer
/// presses: its 2D colliders are registered with the scope, and what the game's pointer pass
/// tells it as a pointer target arrives at the mouse hooks while AllowMouseInput is set.
class Physical2D : public Physical {
public:
    /// The engine layer "2DActivities"; the whole object moves to it at instantiation.
    static int InteractLayer();

    explicit Physical2D(Scope& scope);
    Physical2D(Engine::SceneObject& sceneNode, Scope& scope, bool preserveSceneNode);
    Physical2D(const Physical2D& other) = default;

    bool AllowMouseInput = true;
    /// The 2D colliders found by SetColliders; the 3D list of the base stays empty.
    std::vector<Engine::Collider2D*> Colliders;

    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(Physical2D)) || Physical::IsKindOf(type);
    }
    bool ListenForCollisions() const override { return _listenForCollisions2D; }
    void SetListenForCollisions(bool listen) override;
    virtual bool IgnoreLayerChange() const { return false; }

    /// World rotation about z only, in degrees.
    void SetRotation(float degrees);
    using Physical::SetPosition;
    /// Keeps the current z.
    void SetPosition(glm::vec2 position);
    using Physical::SetLocalPosition;
    /// Keeps the current local z.
    void SetLocalPosition(glm::vec2 position);
    void SetScale(glm::vec3 scale) { SetLocalScale(scale); }
    void SetScale(float factor) { SetLocalScale(glm::vec3(factor)); }
    static void ChangeAllLayersTo(Engine::SceneObject& sceneNode, int layer);
    /// The instance's 2D rigid body, looked up again whenever the one found before is gone;
    /// null without one.
    Engine::Rigidbody2D* Rigidbody();
    /// Throws when the instance has no 2D rigid body.
    void SetKinematic(bool kinematic);

    /// The press: OnMouseDown.
    void PointerPressed(const PointerFrame& pointer) override;
    /// OnMouseUp when released over the wrapper, then OnMouseUpIgnoringRaycast.
    void PointerReleased(const PointerFrame& pointer, bool over) override;
    /// OnMouseEnter as the pointer comes over the wrapper, OnMouseExit as it leaves; the
    /// wrapper keeps count while AllowMouseInput is off, so each is told once.
    void PointerHovered(bool over) override;

    /// Press the wrapper from code; each calls its hook only while AllowMouseInput is set.
    void InvokeMouseDown();
    void InvokeMouseUp();
    void InvokeMouseEnter();
    void InvokeMouseExit();
    void InvokeMouseUpIgnoringRaycast();

protected:
    friend class PhysicalCollisionListener2D;

    void InternalInstantiate(std::optional<glm::vec3> position, std::optional<glm::quat> rotation,
                             std::optional<glm::vec3> scale) override;
    void SetColliders(bool shouldSetLayer) override;
    void Destroy() override;

    virtual void OnTriggerEnter2D(Physical2D* other) {}
    virtual void OnTriggerStay2D(Physical2D* other) {}
    virtual void OnTriggerExit2D(Physical2D* other) {}
    /// The engine's 2D contacts carry the other collider and no more: it stands for the
    /// collision details.
    virtual void OnCollisionEnter2D(Physical2D* other, Engine::Collider2D& otherCollider,
                                    Engine::Collider2D& own) {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    /// The end of a press that began on this wrapper, wherever the pointer was released.
    virtual void OnMouseUpIgnoringRaycast() {}

private:
    bool _listenForCollisions2D = false;
    bool _pointerOver = false;
    Engine::Weak<Engine::Rigidbody2D> _rigidbody;
};

} // namespace Tech::Vexel
