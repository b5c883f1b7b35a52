/*
 * Turns changes in enabling, activity, scene and destruction into component hooks. Refresh
 * compares the state a component should have with its stored live flag and calls OnEnable or
 * OnDisable only when they differ; RunStart and Finish handle the deferred start and the end. The
 * hooks go through Call, which reports an exception instead of passing it on.
 */
#include "engine/scene/Component.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

// The owner, the life-cycle flags and the list slots take their defaults, so a copy begins unwoken
// and in no list.
Component::Component(const Component& other)
    : Object(other), _phases(other._phases), _enabled(other._enabled) {}

SceneObject& Component::Owner() const {
    SceneObject* owner = _owner.Get();
    if (!owner)
        throw NullReferenceError(std::string(ClassName()) + " has no object");
    return *owner;
}

SceneObject* Component::OwnerOrNull() const noexcept { return _owner.Get(); }

Transform& Component::GetTransform() const { return Owner().GetTransform(); }

Scene* Component::GetScene() const {
    SceneObject* owner = _owner.Get();
    return owner ? owner->GetScene() : nullptr;
}

const std::string& Component::Name() const { return Owner().Name(); }

void Component::SetEnabled(bool enabled) {
    if (!CanDisable() && !enabled)
        throw InvalidOperationError(std::string(ClassName()) + " cannot be disabled");
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    Detail_ComponentAccess::Refresh(*this);
}

std::string Component::ToString() const {
    SceneObject* owner = _owner.Get();
    return (owner ? owner->Name() : std::string("(none)")) + " (" + std::string(ClassName()) + ")";
}

void Detail_ComponentAccess::Call(Component& c, void (Component::*hook)(), const char* where) {
    try {
        (c.*hook)();
    } catch (...) {
        Diagnostics::ReportException(std::string(c.ClassName()) + "." + where, std::current_exception());
    }
}

void Detail_ComponentAccess::CallAwake(Component& c) { Call(c, &Component::Awake, "Awake"); }

void Detail_ComponentAccess::RunStart(Component& c) {
    // Cleared even when Start is skipped, so that a component disabled before its turn can be
    // queued again.
    c._startQueued = false;
    if (c._started || !c._live)
        return;
    c._started = true;
    Call(c, &Component::Start, "Start");
}

void Detail_ComponentAccess::Refresh(Component& c) {
    SceneObject* owner = c._owner.Get();
    bool eligible = !c._destroyed && owner && owner->ActiveInHierarchy() && !owner->IsDestroyed() &&
                    SceneInternal::SceneIsLive(owner->GetScene());
    if (eligible && !c._awoken) {
        // Set before the hook, so that a nested Refresh from inside Awake does not wake the
        // component twice.
        c._awoken = true;
        CallAwake(c);
        // Awake may have changed what it stands on.
        owner = c._owner.Get();
        eligible = !c._destroyed && owner && owner->ActiveInHierarchy() && !owner->IsDestroyed() &&
                   SceneInternal::SceneIsLive(owner->GetScene());
    }
    bool live = eligible && c._enabled;
    // Equal also when Awake called SetEnabled and the nested Refresh already did the work.
    if (live == c._live)
        return;
    c._live = live;
    if (live) {
        // Listed before OnEnable runs, so that a component disabling itself there is taken off
        // again by the nested call.
        SceneInternal::Enlist(c);
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            SceneInternal::QueueStart(c);
        }
        Call(c, &Component::OnEnable, "OnEnable");
    } else {
        SceneInternal::Delist(c);
        Call(c, &Component::OnDisable, "OnDisable");
    }
}

void Detail_ComponentAccess::Finish(Component& c) {
    // Set first, so that a Refresh from inside OnDisable cannot make the component live again.
    c._destroyed = true;
    if (c._live) {
        c._live = false;
        SceneInternal::Delist(c);
        Call(c, &Component::OnDisable, "OnDisable");
    }
    if (c._awoken && !c._destroyHookDone) {
        c._destroyHookDone = true;
        Call(c, &Component::OnDestroy, "OnDestroy");
    }
}

} // namespace Engine
