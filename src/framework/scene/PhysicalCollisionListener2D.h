#pragma once

#include "framework/flow/Flow.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"

namespace Tech::Vexel {

class Physical2D;

/// Ties one collider to its wrapper: the engine's 2D trigger and collision notifications reach
/// the wrapper's hooks, and the game's 2D pick finds the wrapper a press on the collider reaches.
class PhysicalCollisionListener2D : public Engine::Cloneable<PhysicalCollisionListener2D, Engine::Component>,
                                    public Engine::ICollisionHandler2D {
public:
    void Initialize(Physical2D& physical, Engine::Collider2D& collider);
    /// The wrapper the collider belongs to; none once it is gone.
    Physical2D* Target() const;

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;
    void OnCollisionEnter2D(Engine::Collider2D& other) override;

private:
    Engine::Weak<Physical2D> _physical;
    Engine::Weak<Engine::Collider2D> _collider;
};

} // namespace Tech::Vexel
