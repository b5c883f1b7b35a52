#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;
class Scene;
class ReferenceRemap;
class TemplateReader;

/// A piece of behaviour or data attached to one scene object.
///
/// Any library can define a component kind by deriving from this class (through
/// `Cloneable<Kind, Component>` so that templates can copy it) and adding it with
/// `SceneObject::AddComponent<Kind>()`; the scene layer needs no edit for new kinds.
///
/// The engine calls the hooks in this order: `Awake` once, when the object is first active in
/// a loaded scene; `OnEnable` each time the component becomes enabled and active; `Start` once,
/// at the beginning of the first update phase after it was first enabled; `Update` and
/// `LateUpdate` every frame while enabled and active; `OnDisable` when it stops being either;
/// `OnDestroy` once, when it is destroyed after having woken. Only kinds that override
/// `Update` or `LateUpdate` are visited by those phases, so components without them cost
/// nothing per frame.
class Component : public Object {
public:
    Component() = default;
    /// A copy belongs to no object; it keeps the settings and the enabled flag.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    /// The object this component is attached to; throws once it has been detached by destruction.
    SceneObject& Owner() const;
    /// The owner, or null after destruction.
    SceneObject* OwnerOrNull() const noexcept;
    Transform& GetTransform() const;
    /// The scene of the owner, or null.
    Scene* GetScene() const;
    const std::string& Name() const;

    bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, owner active in hierarchy, in a loaded scene and not destroyed.
    bool IsActiveAndEnabled() const noexcept { return _live; }

    /// True once Destroy was called on this component or its object; its storage stays
    /// readable until the last reference goes.
    bool IsDestroyed() const noexcept { return _destroyed; }

    template <class T>
    T* GetComponent() const;

    std::string ToString() const override;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The object was moved to another layer.
    virtual void OnLayerChanged() {}

    /// After a template copy: points the copy's references at the copies of what they named
    /// inside the copied hierarchy. References outside it are kept.
    virtual void RemapReferences(ReferenceRemap& remap) {}

    /// Reads the settings of this component from a template or scene document.
    virtual void Read(TemplateReader& reader) {}

    /// Whether the transform kind can be disabled; Transform answers false.
    virtual bool CanDisable() const { return true; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Detail_ComponentAccess;
    friend class TemplateReader;
    friend class TemplateCopier;

    enum Phases : uint8_t { NoPhase = 0, UpdatePhase = 1, LatePhase = 2 };

    Weak<SceneObject> _owner;
    uint8_t _phases = NoPhase;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _live = false;
    bool _destroyed = false;
    bool _destroyHookDone = false;
    int32_t _updateSlot = -1;
    int32_t _lateSlot = -1;
};

namespace Detail {
/// Compile-time test of which per-frame hooks a kind overrides. Inside a class derived from
/// T, `&Probe::Update` has the type of a pointer to the member of the class that last declared
/// it, so it names Component's own function unless T or a base between overrides it. The
/// hooks must therefore be overridden as protected (or public), and T must not be final.
template <class T>
struct PhaseProbe : T {
    static constexpr uint8_t Value() {
        uint8_t phases = 0;
        if constexpr (!std::is_same_v<decltype(&PhaseProbe::Update), void (Component::*)()>)
            phases |= 1;
        if constexpr (!std::is_same_v<decltype(&PhaseProbe::LateUpdate), void (Component::*)()>)
            phases |= 2;
        return phases;
    }
};
} // namespace Detail

} // namespace Engine
