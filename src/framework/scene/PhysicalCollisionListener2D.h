#pragma once

#include "framework/flow/Flow.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"

namespace Tech::Vexel {

class Physical2D;

/// Turns the 2D input controller's pointer reports on one collider, and the engine's 2D trigger
/// and collision notifications, into the hooks of its wrapper. A press is tracked until the
/// pointer is released anywhere; a hover that stops arriving is reported as an exit 50 ms later.
class PhysicalCollisionListener2D : public Engine::Cloneable<PhysicalCollisionListener2D, Engine::Component>,
                                    public Engine::ICollisionHandler2D {
public:
    static constexpr int HoverCheckIntervalMS = 50;

    void Initialize(Physical2D& physical, Engine::Collider2D& collider);
    /// Pointer button 0 went down on the collider this frame.
    void OnClickDown();
    /// Pointer button 0 went up on the collider this frame.
    void OnClickUp();
    /// The pointer is over the collider this frame, without a press or a release.
    void OnMouseHover();
    void OnMouseExit();
    void TrackMouseUp();

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;
    void OnCollisionEnter2D(Engine::Collider2D& other) override;

private:
    void OnTrackerDeleted(Flow::Transient&);

    Engine::Weak<Physical2D> _physical;
    Engine::Weak<Engine::Collider2D> _collider;
    Engine::Weak<Flow::Timer> _hoverTimer;
    bool _mouseEntered = false;
    Engine::Weak<Flow::Service> _mouseDownService;
};

} // namespace Tech::Vexel
