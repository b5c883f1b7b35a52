#pragma once

// Internal to the scene library: the bookkeeping that turns activation, enabling and
// destruction into the component hooks, and the per-frame lists.

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Detail_ComponentAccess {
public:
    /// Brings one component's awake and live state in line with its object and scene.
    static void Refresh(Component& component);
    /// Runs the end of a destroyed component: OnDisable if live, OnDestroy if awake.
    static void Finish(Component& component);
    static void CallAwake(Component& c);
    static void Call(Component& c, void (Component::*hook)(), const char* where);
    static bool IsLive(const Component& c) { return c._live; }
    static bool IsStarted(const Component& c) { return c._started; }
    static void MarkDestroyed(Component& c) { c._destroyed = true; }
    static uint8_t Phases(const Component& c) { return c._phases; }
    static void SetPhases(Component& c, uint8_t phases) { c._phases = phases; }
    static void SetOwner(Component& c, SceneObject* owner) { c._owner = Weak<SceneObject>(owner); }
    static void Remap(Component& c, ReferenceRemap& remap) { c.RemapReferences(remap); }
    static void Read(Component& c, TemplateReader& reader) { c.Read(reader); }
    static bool CanDisable(const Component& c) { return c.CanDisable(); }
    static int32_t& UpdateSlot(Component& c) { return c._updateSlot; }
    static int32_t& LateSlot(Component& c) { return c._lateSlot; }
    static void RunStart(Component& c);
    static void RunUpdate(Component& c) { Call(c, &Component::Update, "Update"); }
    static void RunLateUpdate(Component& c) { Call(c, &Component::LateUpdate, "LateUpdate"); }
};

namespace SceneInternal {
/// Adds to or removes from the per-frame lists and the start queue.
void Enlist(Component& component);
void Delist(Component& component);
void QueueStart(Component& component);
void QueueDestroy(SceneObject& object);
void QueueDestroy(Component& component);
/// Whether objects of this scene may be live.
bool SceneIsLive(const Scene* scene);
int64_t NextInstanceId();
} // namespace SceneInternal

} // namespace Engine
