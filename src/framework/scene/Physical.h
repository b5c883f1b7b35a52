#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/engine/GeTransform.h"
#include "framework/flow/Flow.h"
#include "framework/scene/PointerTarget.h"
#include "framework/scene/Scope.h"

#include "engine/assets/AssetStore.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

#include <boost/describe/enum.hpp>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <typeindex>
#include <vector>

namespace Engine {
class Animator;
class Collider;
class SceneObject;
class TemplateAsset;
class Transform;
} // namespace Engine

namespace Tech::Vexel {

class Scope;

enum class PhysicalState { NotLoaded = 0, Loaded = 1, Instantiated = 2, Destroyed = 3 };
BOOST_DESCRIBE_ENUM(PhysicalState, NotLoaded, Loaded, Instantiated, Destroyed)

/// Wraps exactly one scene object made from a named template. Its scope constructs it, loads
/// it and deletes it; the owner instantiates it once the scope has loaded, and the subclass
/// binds its view in PostInstantiate. The scene object is destroyed only by deleting the
/// wrapper (or its scope). A press the game's pick finds on it reaches it as a pointer target.
class Physical : public Flow::Service, public PointerTarget {
public:
    /// Engine layers that world objects switch their colliders between.
    static int InteractLayer();
    static int IgnoreRaycastLayer();

    explicit Physical(Scope& scope);
    /// Wraps an existing object; it is destroyed with the scope unless preserved.
    Physical(Engine::SceneObject& sceneNode, Scope& scope, bool preserveSceneNode);
    Physical(Engine::SceneObject& sceneNode, Scope& scope, bool preserveSceneNode, bool shouldSetColliders);
    /// A clone: a wrapper of its own with the next id; see CloneInstantiate.
    Physical(const Physical& other);

    Engine::Event<> Loaded;
    Engine::Event<> Instantiated;
    std::vector<Engine::Collider*> Colliders;

    int32_t ID() const noexcept { return _id; }
    PhysicalState State() const noexcept { return _state; }
    void SetState(PhysicalState state) noexcept { _state = state; }
    bool IsClone() const noexcept { return _isClone; }
    bool IsLoaded() const noexcept { return _state == PhysicalState::Loaded; }
    bool IsInstatiated() const noexcept { return _state == PhysicalState::Instantiated; }
    bool IsMaster() const noexcept { return !_isClone && _state != PhysicalState::Instantiated; }
    bool IsPhysicalSingleton() const noexcept { return !_isClone && _state == PhysicalState::Instantiated; }
    Scope& GetScope() const;
    /// Whether this wrapper is a `type` or derives from it.
    virtual bool IsKindOf(std::type_index type) const { return type == std::type_index(typeid(Physical)); }

    virtual bool ListenForCollisions() const { return _listenForCollisions; }
    virtual void SetListenForCollisions(bool listen);
    virtual int ColliderPriority() const { return 0; }
    /// The key of the template; none for wrappers that build their object themselves.
    virtual std::optional<Assets::AssetKey> MouldKey() const = 0;
    virtual bool EnsuringEnabled() const { return false; }
    virtual bool CanvasObject() const { return false; }
    virtual bool CanvasMainContainer() const { return true; }

    Flow::Routine Load();

    void Instantiate(std::optional<glm::vec3> position = {}, std::optional<glm::quat> rotation = {},
                     std::optional<glm::vec3> scale = {});
    void Instantiate(const GeTransform& placement);
    void Instantiate(const Engine::Transform& transform);
    Engine::Ref<Physical> CloneInstantiate(std::optional<glm::vec3> position = {},
                                           std::optional<glm::quat> rotation = {},
                                           std::optional<glm::vec3> scale = {});
    Engine::Ref<Physical> CloneInstantiate(const GeTransform& placement);
    template <class T>
    Engine::Ref<T> CloneInstantiate(std::optional<glm::vec3> position = {}) {
        return Engine::Cast<T>(CloneInstantiate(position));
    }
    void CallInstantiated() { Instantiated.Raise(); }

    Engine::SceneObject& SceneNode() const;
    bool HasSceneNode() const;
    Engine::Transform& GetTransform() const;
    std::string SceneNodeName() const;
    void SetSceneNodeName(std::string name);
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::quat LocalRotation() const;
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const;
    void SetLocalScale(glm::vec3 scale);
    glm::vec3 Direction() const;
    glm::vec3 AboveHeadPosition() const { return Position() + glm::vec3(0, 1.25f, 0); }
    void Rotate(float degrees);
    void SetParent(Engine::SceneObject& parent, bool worldPositionStays = true);
    void SetParent(Physical& parent, bool worldPositionStays = true);
    void SetParentAndReset(Engine::SceneObject& parent);
    void RemoveParent();
    void SetCanvasAsParent();
    /// Parents the instance under the canvas's main or common container.
    void SetCanvasParentTo(bool mainContainer, bool worldPositionStays);
    void ResetScale();
    bool MatchesSceneNode(const Engine::SceneObject& sceneNode) const;
    bool IsActive() const;
    virtual void SetActive(bool active);

    /// Also stops the instance's animators (its own and its direct children's) and its tweens,
    /// whatever the service state was. Resuming starts again only the animators a pause stopped:
    /// one that was already off stays off.
    void Suspend() override;
    void Resume() override;
    using Service::Suspend;
    /// The animator on the instance's object, fetched when it was instantiated or wrapped.
    Engine::Animator* Animator() const;

    std::string ToString() const override;

    /// How a canvas object is parented; installed by the game canvas.
    using CanvasParenting =
        std::function<void(Engine::Transform&, bool mainContainer, bool worldPositionStays)>;
    static void SetCanvasParenting(CanvasParenting parenting);

protected:
    friend class Scope;
    friend class PhysicalCollisionListener;
    friend class Physical2D;

    void OnConstructed() override;
    virtual Flow::Routine LoadInternal();
    virtual Flow::Routine LoadInternalPost();
    virtual void InternalInstantiate(std::optional<glm::vec3> position, std::optional<glm::quat> rotation,
                                     std::optional<glm::vec3> scale);
    /// The first steps of instantiation: the copy of the template (or an empty object) in its
    /// starting pose, recorded as the instance and as the original pose.
    Engine::SceneObject& CreateInstance(std::optional<glm::vec3> position, std::optional<glm::quat> rotation,
                                        std::optional<glm::vec3> scale);
    /// Under the canvas for canvas objects, else under the scope's parent object.
    void ParentInstance();
    void OnDeletedDestroy(Flow::Transient&);
    virtual void SetColliders(bool shouldSetLayer);
    virtual void PostInstantiate() {}
    virtual void Destroy();
    virtual void OnTriggerEnter(Physical* other) {}
    virtual void OnTriggerStay(Physical* other) {}
    virtual void OnTriggerExit(Physical* other) {}
    virtual void OnCollisionEnter(Physical* other, const Engine::Collision& collision,
                                  Engine::Collider& own) {}

    /// Makes a field-by-field copy of the most derived class; supplied by CloneableWrapper.
    virtual Engine::Ref<Physical> CopyForClone() const;

    Engine::Ref<Engine::TemplateAsset> _asset;
    glm::vec3 _originalPosition{0.0f};
    glm::quat _originalRotation{1, 0, 0, 0};
    glm::vec3 _originalScale{1.0f};

private:
    void Register(Scope& scope);

    int32_t _id;
    PhysicalState _state = PhysicalState::NotLoaded;
    bool _isClone = false;
    bool _listenForCollisions = false;
    bool _preserveSceneNode = false;
    int _setCollidersOnConstruct = 0; // 0: no, 1: collect, 2: collect and set the layer
    Engine::Weak<Scope> _scope;
    Engine::Weak<Engine::SceneObject> _instance;
    Engine::Weak<Engine::Animator> _animator;
    /// The animators the pause switched off, for Resume to switch on again.
    std::vector<Engine::Weak<Engine::Animator>> _pausedAnimators;

    void FetchAnimator();
};

/// Gives a wrapper subclass cloning and kind tests without writing a copy by hand:
/// `class Card : public CloneableWrapper<Card, Physical>`.
template <class Derived, class Base>
class CloneableWrapper : public Base {
public:
    using Base::Base;
    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(Derived)) || Base::IsKindOf(type);
    }

protected:
    Engine::Ref<Physical> CopyForClone() const override {
        return Engine::New<Derived>(static_cast<const Derived&>(*this));
    }
};

/// Forwards the 3D trigger and collision notifications of one collider to its wrapper.
class PhysicalCollisionListener : public Engine::Cloneable<PhysicalCollisionListener, Engine::Component>,
                                  public Engine::ICollisionHandler {
public:
    void Initialize(Physical& physical, Engine::Collider& collider);
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Weak<Physical> _physical;
    Engine::Weak<Engine::Collider> _collider;
};

template <class T>
Engine::Ref<T> Scope::CloneMaster() {
    T* master = FindMaster<T>();
    if (!master)
        throw Engine::InvalidOperationError("No master of type " + Engine::FullTypeName(typeid(T)) +
                                            " found!");
    return Engine::Cast<T>(master->CloneInstantiate());
}

} // namespace Tech::Vexel
