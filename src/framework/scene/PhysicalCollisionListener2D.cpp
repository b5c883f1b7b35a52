/*
 * Passes the engine's 2D contact notifications on to the wrapper set by Initialize, after
 * Scope::GetPhysical has turned the other collider into its wrapper. The links are weak, so the
 * listener keeps neither wrapper nor collider alive, and once the wrapper is gone a notification
 * does nothing.
 */
#include "framework/scene/PhysicalCollisionListener2D.h"

#include "framework/scene/Physical2D.h"

namespace Tech::Vexel {

void PhysicalCollisionListener2D::Initialize(Physical2D& physical, Engine::Collider2D& collider) {
    _physical = Engine::Weak<Physical2D>(&physical);
    _collider = Engine::Weak<Engine::Collider2D>(&collider);
}

Physical2D* PhysicalCollisionListener2D::Target() const { return _physical.Get(); }

void PhysicalCollisionListener2D::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (auto* physical = _physical.Get())
        physical->OnTriggerEnter2D(Scope::GetPhysical(&other));
}
void PhysicalCollisionListener2D::OnTriggerStay2D(Engine::Collider2D& other) {
    if (auto* physical = _physical.Get())
        physical->OnTriggerStay2D(Scope::GetPhysical(&other));
}
void PhysicalCollisionListener2D::OnTriggerExit2D(Engine::Collider2D& other) {
    if (auto* physical = _physical.Get())
        physical->OnTriggerExit2D(Scope::GetPhysical(&other));
}
void PhysicalCollisionListener2D::OnCollisionEnter2D(Engine::Collider2D& other) {
    auto* physical = _physical.Get();
    auto* own = _collider.Get();
    // The hook takes the own collider by reference, so both links must hold; the trigger hooks
    // need only the wrapper.
    if (physical && own)
        physical->OnCollisionEnter2D(Scope::GetPhysical(&other), other, *own);
}

} // namespace Tech::Vexel
