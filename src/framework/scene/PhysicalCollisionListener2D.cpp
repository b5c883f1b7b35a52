#include "framework/scene/PhysicalCollisionListener2D.h"

#include "framework/scene/Physical2D.h"

#include "engine/input/Input.h"

namespace Tech::Vexel {

void PhysicalCollisionListener2D::Initialize(Physical2D& physical, Engine::Collider2D& collider) {
    _physical = Engine::Weak<Physical2D>(&physical);
    _collider = Engine::Weak<Engine::Collider2D>(&collider);
}

void PhysicalCollisionListener2D::OnClickDown() {
    auto* physical = _physical.Get();
    if (!physical)
        return;
    auto* tracker = _mouseDownService.Get();
    if (!tracker || tracker->IsDeleted()) {
        auto service = physical->NewService();
        service->Tick.Add(this, &PhysicalCollisionListener2D::TrackMouseUp);
        service->Deleted.Add(this, &PhysicalCollisionListener2D::OnTrackerDeleted);
        _mouseDownService = Engine::Weak<Flow::Service>(service.Get());
    }
    if (physical->AllowMouseInput)
        physical->OnMouseDown();
}

void PhysicalCollisionListener2D::OnTrackerDeleted(Flow::Transient&) {
    _mouseDownService = nullptr;
    if (auto* physical = _physical.Get(); physical && physical->AllowMouseInput)
        physical->OnMouseUpIgnoringRaycast();
}

void PhysicalCollisionListener2D::TrackMouseUp() {
    if (!Engine::Input::GetMouseButtonUp(0))
        return;
    if (auto* tracker = _mouseDownService.Get())
        tracker->Delete();
}

void PhysicalCollisionListener2D::OnClickUp() {
    if (auto* physical = _physical.Get(); physical && physical->AllowMouseInput)
        physical->OnMouseUp();
}

void PhysicalCollisionListener2D::OnMouseHover() {
    auto* physical = _physical.Get();
    if (!physical)
        return;
    auto* timer = _hoverTimer.Get();
    if (!timer || timer->IsDeleted()) {
        auto created = physical->NewTimer(HoverCheckIntervalMS, true, "Hover Timer");
        created->Elapsed.Add(this, &PhysicalCollisionListener2D::OnMouseExit);
        _hoverTimer = Engine::Weak<Flow::Timer>(created.Get());
    } else {
        timer->ResetDuration(HoverCheckIntervalMS);
    }
    if (!_mouseEntered) {
        _mouseEntered = true;
        if (physical->AllowMouseInput)
            physical->OnMouseEnter();
    }
}

void PhysicalCollisionListener2D::OnMouseExit() {
    _mouseEntered = false;
    if (auto* physical = _physical.Get(); physical && physical->AllowMouseInput)
        physical->OnMouseExit();
}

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
    if (physical && own)
        physical->OnCollisionEnter2D(Scope::GetPhysical(&other), other, *own);
}

} // namespace Tech::Vexel
