/*
 * Takes a scene object's wrapper from loading to destruction. Load fetches the template and moves
 * the state from NotLoaded to Loaded; Instantiate or CloneInstantiate then builds the object,
 * collects its colliders, parents it and ends in Instantiated, and deletion leads to Destroy.
 * Wrapping an existing object skips these steps and starts at Instantiated. The wrapper refers to
 * its scope and its object weakly, so either may go first, and it records its colliders in the
 * scope's map, which has to be cleared again on destruction.
 */
#include "framework/scene/Physical.h"

#include "framework/assets/Asset.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

#include <limits>
#include <unordered_set>

namespace Tech::Vexel {

namespace {
// Originals and clones draw from this one counter, so a clone never shares its source's id. It is
// a plain integer: wrappers must not be constructed on two threads at once.
int32_t g_nextId = 0;
/// The physicals whose load is under way. A second load of one of them (its scope loads what
/// it holds, and a caller may load it too) waits for the first: run twice, the later would set
/// the state back to loaded after the physical was instantiated, and its deletion would throw.
std::unordered_set<const Physical*>& LoadsUnderWay() {
    static std::unordered_set<const Physical*> loads;
    return loads;
}
// Marks a wrapper as loading for as long as this object lives. Because the destructor takes the
// mark away, a failed template, an exception or a destroyed coroutine frame cannot leave a waiting
// second load stuck.
struct LoadUnderWay {
    explicit LoadUnderWay(const Physical* physical) : Physical(physical) { LoadsUnderWay().insert(physical); }
    ~LoadUnderWay() { LoadsUnderWay().erase(Physical); }
    // A copy would take the mark away when the first of the two died, while the load was still
    // running.
    LoadUnderWay(const LoadUnderWay&) = delete;
    LoadUnderWay& operator=(const LoadUnderWay&) = delete;
    // The member has the same name as the type, hence the qualified type here.
    const Tech::Vexel::Physical* Physical;
};
Physical::CanvasParenting& TheCanvasParenting() {
    static Physical::CanvasParenting parenting;
    return parenting;
}
// Lists an object's own colliders before those of its children, and leaves out an inactive child
// with everything below it. The root is taken even when inactive, since InternalInstantiate
// collects before it switches the instance on. Example: an inactive root with an active child A
// and an inactive child B yields the colliders of the root and A.
void CollectColliders(Engine::SceneObject& object, std::vector<Engine::Collider*>& out, bool root) {
    if (!root && !object.ActiveSelf())
        return;
    for (auto* collider : object.GetComponents<Engine::Collider>())
        out.push_back(collider);
    for (const auto& child : object.Children())
        CollectColliders(*child, out, false);
}
} // namespace

// Looked up each time: a copy kept from before the layer names were defined would stay -1 for
// the rest of the process.
int Physical::InteractLayer() { return Engine::Layers::NameToLayer("INTERACT"); }

int Physical::IgnoreRaycastLayer() { return Engine::Layers::NameToLayer("Ignore Raycast"); }

// One function serves the whole process, and a later call replaces it. While it is empty,
// SetCanvasParentTo throws.
void Physical::SetCanvasParenting(CanvasParenting parenting) { TheCanvasParenting() = std::move(parenting); }

// The scope receives the wrapper while its subclass part is not yet built, so a virtual call made
// on it during Add would not reach the subclass's override.
Physical::Physical(Scope& scope) : Flow::Service("service"), _id(g_nextId++), _scope(&scope) {
    Register(scope);
}

// Starts at Instantiated without raising Loaded or Instantiated. An object that is not preserved
// is handed to the scope here, because the Deleted handler that destroys built instances is added
// only in InternalInstantiate.
Physical::Physical(Engine::SceneObject& sceneNode, Scope& scope, bool preserveSceneNode)
    : Flow::Service("service"), _id(g_nextId++), _preserveSceneNode(preserveSceneNode), _scope(&scope),
      _instance(&sceneNode) {
    Register(scope);
    _state = PhysicalState::Instantiated;
    if (!preserveSceneNode)
        scope.AddSceneNode(sceneNode);
}

Physical::Physical(Engine::SceneObject& sceneNode, Scope& scope, bool preserveSceneNode,
                   bool shouldSetColliders)
    : Physical(sceneNode, scope, preserveSceneNode) {
    // Only noted here and acted on in OnConstructed: true gives 2, which collects the colliders
    // and sets their layer; false gives 1, which only collects them.
    _setCollidersOnConstruct = shouldSetColliders ? 2 : 1;
}

// The clone shares the loaded template and takes over the state, so it can be instantiated without
// a load of its own. The instance, colliders and animator are not copied, as they belong to the
// source's object; for the same reason listening for collisions starts off. The copy does not
// register itself: CloneInstantiate adds it to the scope.
Physical::Physical(const Physical& other)
    : Flow::Service(other), Loaded(other.Loaded), Instantiated(other.Instantiated), _asset(other._asset),
      _originalPosition(other._originalPosition), _originalRotation(other._originalRotation),
      _originalScale(other._originalScale), _id(g_nextId++), _state(other._state), _isClone(true),
      _listenForCollisions(false), _preserveSceneNode(other._preserveSceneNode), _scope(other._scope) {}

void Physical::Register(Scope& scope) { scope.Add(*this); }

void Physical::OnConstructed() {
    // Collecting colliders of a wrapped object needs the most derived class (virtual).
    if (_setCollidersOnConstruct) {
        SetColliders(_setCollidersOnConstruct == 2);
        FetchAnimator();
    }
}

Scope& Physical::GetScope() const {
    // Throws when the scope is gone; Destroy reads the weak reference directly instead, because it
    // must still finish in that case.
    auto* scope = _scope.Get();
    if (!scope)
        throw Engine::NullReferenceError("The scope of " + ToString() + " is gone");
    return *scope;
}

// The two loading hooks. LoadInternal runs first, and also for a wrapper that already has its
// object; LoadInternalPost runs only once the template is held, or none is needed, and before the
// state becomes Loaded.
Flow::Routine Physical::LoadInternal() { co_return; }
Flow::Routine Physical::LoadInternalPost() { co_return; }

Flow::Routine Physical::Load() {
    // Has to come before the state check: a wrapped object is already Instantiated and would throw
    // there. Its state stays as it is and Loaded is not raised.
    if (HasSceneNode()) {
        co_yield LoadInternal();
        co_return;
    }
    if (_state != PhysicalState::NotLoaded)
        throw Engine::InvalidOperationError(
            "You can't load a Physical if it has already been loaded. Physical: " + ToString());
    if (LoadsUnderWay().contains(this)) {
        // The wrapper may be deleted during the wait, so the weak reference is tested before a
        // member is touched; the set lookup uses just the pointer's value. The wait also ends when
        // the first load failed, so a caller should check the state afterwards.
        const Engine::Weak<Physical> self(this);
        while (self.Get() && !self->IsDeleted() && LoadsUnderWay().contains(this))
            co_yield nullptr;
        co_return;
    }
    const LoadUnderWay underWay(this);
    co_yield LoadInternal();
    // Without a key `_asset` stays empty, the wrapper still becomes Loaded, and CreateInstance
    // later makes an empty object for it.
    if (auto key = MouldKey()) {
        auto future = Assets::Asset::LoadAsync<Engine::TemplateAsset>(*key, &GetScope());
        co_yield future;
        // A template that failed to load was logged by the asset layer: the wrapper stays
        // not loaded, and its scope finishes loading without it.
        if (!future->Available())
            co_return;
        _asset = future->Value();
    }
    co_yield LoadInternalPost();
    // Set before the event, so that a handler of Loaded can call Instantiate at once.
    _state = PhysicalState::Loaded;
    Loaded.Raise();
}

void Physical::Instantiate(std::optional<glm::vec3> position, std::optional<glm::quat> rotation,
                           std::optional<glm::vec3> scale) {
    // A second call throws as well, since the first leaves the state at Instantiated.
    if (_state != PhysicalState::Loaded)
        throw Engine::InvalidOperationError(
            "You can't Instantiate a Physical that's not in the 'Loaded' state. Physical: " + ToString() +
            " State: " + Engine::EnumName(_state) + " " + std::string(ClassName()));
    InternalInstantiate(position, rotation, scale);
}

void Physical::Instantiate(const GeTransform& placement) {
    Instantiate(placement.Position, placement.Rotation, placement.Scale);
}

void Physical::Instantiate(const Engine::Transform& transform) {
    Instantiate(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
}

Engine::Ref<Physical> Physical::CloneInstantiate(std::optional<glm::vec3> position,
                                                 std::optional<glm::quat> rotation,
                                                 std::optional<glm::vec3> scale) {
    // The source stays Loaded and can be cloned again and again; once it has been instantiated
    // itself, this throws.
    if (_state != PhysicalState::Loaded)
        throw Engine::InvalidOperationError(
            "You can't CloneInstantiate a Physical that's not in the 'Loaded' state. Physical: " +
            ToString() + " State: " + Engine::EnumName(_state));
    auto copy = CopyForClone();
    copy->InternalInstantiate(position, rotation, scale);
    GetScope().Add(*copy);
    return copy;
}

Engine::Ref<Physical> Physical::CloneInstantiate(const GeTransform& placement) {
    return CloneInstantiate(placement.Position, placement.Rotation, placement.Scale);
}

// Physical is abstract, so it cannot build a copy of itself; only a subclass knows the type to
// create.
Engine::Ref<Physical> Physical::CopyForClone() const {
    throw Engine::InvalidOperationError(std::string(ClassName()) +
                                        " cannot be cloned: derive it through CloneableWrapper");
}

// The order matters to subclasses: PostInstantiate finds the colliders collected, the parent set
// and the animator fetched.
void Physical::InternalInstantiate(std::optional<glm::vec3> position, std::optional<glm::quat> rotation,
                                   std::optional<glm::vec3> scale) {
    auto& instance = CreateInstance(position, rotation, scale);
    SetColliders(true);
    if (EnsuringEnabled())
        instance.SetActive(true);
    ParentInstance();
    FetchAnimator();
    PostInstantiate();
    // Handlers run while the state still reads Loaded, so IsInstatiated() is false inside them.
    Instantiated.Raise();
    _state = PhysicalState::Instantiated;
    // Added only now, so deleting a wrapper that was never instantiated does not reach Destroy,
    // which throws in any state but Instantiated.
    Deleted.Add(this, &Physical::OnDeletedDestroy);
}

Engine::SceneObject& Physical::CreateInstance(std::optional<glm::vec3> position,
                                              std::optional<glm::quat> rotation,
                                              std::optional<glm::vec3> scale) {
    auto& scope = GetScope();
    Engine::Ref<Engine::SceneObject> instance;
    if (_asset) {
        auto& mould = _asset->Root();
        // A walking template starts on the ground: at the point nearest the given position.
        if (auto* agent = mould.GetComponent<Engine::NavMeshAgent>(); agent && agent->Enabled()) {
            // Without a given position the search starts at the origin, not at the template's own
            // place. If no point is found, `position` stays as it was, and an empty one falls back
            // to the template's below.
            Engine::NavMeshHit hit;
            if (Engine::NavMesh::SamplePosition(position.value_or(glm::vec3(0)), hit,
                                                std::numeric_limits<float>::infinity(),
                                                Engine::NavMesh::AllAreas))
                position = hit.Position;
        }
        glm::vec3 p = position.value_or(mould.GetTransform().Position());
        glm::quat r = rotation.value_or(mould.GetTransform().Rotation());
        instance = Engine::SceneObject::Instantiate(mould, p, r);
    } else {
        auto& node = scope.NewSceneNode("dynamic sceneNode");
        node.GetTransform().SetPositionAndRotation(position.value_or(glm::vec3(0)),
                                                   rotation.value_or(glm::quat(1, 0, 0, 0)));
        instance = Engine::Ref<Engine::SceneObject>(&node);
    }
    // Held weakly: the wrapper does not keep its object alive, and HasSceneNode turns false once
    // it is gone.
    _instance = Engine::Weak<Engine::SceneObject>(instance.Get());
    if (scale)
        instance->GetTransform().SetLocalScale(*scale);
    // Recorded before parenting, with any given scale applied. Position and rotation are world
    // values, the scale is local.
    _originalPosition = instance->GetTransform().Position();
    _originalRotation = instance->GetTransform().Rotation();
    _originalScale = instance->GetTransform().LocalScale();
    return *instance;
}

void Physical::ParentInstance() {
    if (CanvasObject())
        SetCanvasAsParent();
    else
        SceneNode().SetParent(&GetScope().GetParentSceneNode(), true);
}

// Replaces the list, so it can be run again after the object's colliders have changed.
void Physical::SetColliders(bool shouldSetLayer) {
    Colliders.clear();
    if (!HasSceneNode())
        return;
    CollectColliders(SceneNode(), Colliders, true);
    auto& scope = GetScope();
    for (auto* collider : Colliders) {
        scope.CollidersToPhysicals[collider] = Engine::Weak<Physical>(this);
        // An undefined layer name gives -1, which must not reach SetLayer.
        if (shouldSetLayer && InteractLayer() >= 0)
            collider->Owner().SetLayer(InteractLayer());
    }
}

// Works from the collected colliders, so call it after SetColliders has run. An object gets at
// most one listener: with two colliders on it, the first in the list is the one bound.
void Physical::SetListenForCollisions(bool listen) {
    if (listen == _listenForCollisions)
        return;
    _listenForCollisions = listen;
    if (listen) {
        for (auto* collider : Colliders) {
            auto& owner = collider->Owner();
            if (owner.GetComponent<PhysicalCollisionListener>())
                continue;
            owner.AddComponent<PhysicalCollisionListener>().Initialize(*this, *collider);
        }
    } else if (HasSceneNode()) {
        for (auto* listener : SceneNode().GetComponentsInChildren<PhysicalCollisionListener>())
            Engine::SceneObject::Destroy(*listener);
    }
}

void Physical::OnDeletedDestroy(Flow::Transient&) { Destroy(); }

// Reached through Deleted, when IsDeleted() is already true.
void Physical::Destroy() {
    if (!IsDeleted())
        throw Engine::InvalidOperationError(
            "Physical.Destroy() should never be called directly. Use Delete() instead.");
    if (_state != PhysicalState::Instantiated)
        throw Engine::InvalidOperationError(
            "You can't destroy a Physical that's not in the 'Instantiated' state. "
            "Physical: " +
            ToString() + ". State: " + Engine::EnumName(_state));
    // The map is keyed by raw collider pointers, so the entries go before the object and its
    // colliders are destroyed.
    if (auto* scope = _scope.Get())
        for (auto* collider : Colliders)
            scope->CollidersToPhysicals.erase(collider);
    if (!_preserveSceneNode)
        if (auto* instance = _instance.Get(); Engine::Exists(instance))
            Engine::SceneObject::Destroy(*instance);
    _state = PhysicalState::Destroyed;
}

bool Physical::HasSceneNode() const { return Engine::Exists(_instance.Get()); }

Engine::SceneObject& Physical::SceneNode() const {
    auto* instance = _instance.Get();
    if (!instance)
        throw Engine::NullReferenceError("Physical has no scene object: " + ToString());
    return *instance;
}

// The accessors below go through SceneNode() and so throw while there is no instance; IsActive and
// SetActive test for one first.
Engine::Transform& Physical::GetTransform() const { return SceneNode().GetTransform(); }
std::string Physical::SceneNodeName() const { return SceneNode().Name(); }
void Physical::SetSceneNodeName(std::string name) { SceneNode().SetName(std::move(name)); }
glm::vec3 Physical::Position() const { return GetTransform().Position(); }
void Physical::SetPosition(glm::vec3 position) { GetTransform().SetPosition(position); }
glm::vec3 Physical::LocalPosition() const { return GetTransform().LocalPosition(); }
void Physical::SetLocalPosition(glm::vec3 position) { GetTransform().SetLocalPosition(position); }
glm::quat Physical::Rotation() const { return GetTransform().Rotation(); }
void Physical::SetRotation(glm::quat rotation) { GetTransform().SetRotation(rotation); }
glm::quat Physical::LocalRotation() const { return GetTransform().LocalRotation(); }
void Physical::SetLocalRotation(glm::quat rotation) { GetTransform().SetLocalRotation(rotation); }
glm::vec3 Physical::LocalScale() const { return GetTransform().LocalScale(); }
void Physical::SetLocalScale(glm::vec3 scale) { GetTransform().SetLocalScale(scale); }
glm::vec3 Physical::Direction() const { return GetTransform().Forward(); }
void Physical::Rotate(float degrees) { GetTransform().Rotate(glm::vec3(0, degrees, 0)); }

void Physical::SetParent(Engine::SceneObject& parent, bool worldPositionStays) {
    SceneNode().SetParent(&parent, worldPositionStays);
}
void Physical::SetParent(Physical& parent, bool worldPositionStays) {
    SceneNode().SetParent(&parent.SceneNode(), worldPositionStays);
}
void Physical::SetParentAndReset(Engine::SceneObject& parent) {
    // Whether the world position is kept makes no difference here, as the whole local pose is
    // overwritten next.
    SceneNode().SetParent(&parent, true);
    GetTransform().SetLocalPose(glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1));
}
void Physical::RemoveParent() { SceneNode().SetParent(nullptr, true); }

void Physical::SetCanvasAsParent() { SetCanvasParentTo(CanvasMainContainer(), false); }

void Physical::SetCanvasParentTo(bool mainContainer, bool worldPositionStays) {
    auto& parenting = TheCanvasParenting();
    if (!parenting)
        throw Engine::InvalidOperationError("The game canvas is not initialised; cannot parent " +
                                            ToString());
    parenting(GetTransform(), mainContainer, worldPositionStays);
}

// Returns to the local scale recorded in CreateInstance. A wrapped object never passes through
// there, so it goes to the default of 1, even if it was wrapped at 2.
void Physical::ResetScale() { SetLocalScale(_originalScale); }
bool Physical::MatchesSceneNode(const Engine::SceneObject& sceneNode) const {
    return _instance.Get() == &sceneNode;
}
bool Physical::IsActive() const { return HasSceneNode() && SceneNode().ActiveSelf(); }

void Physical::SetActive(bool active) {
    if (HasSceneNode())
        SceneNode().SetActive(active);
}

Engine::Animator* Physical::Animator() const { return _animator.Get(); }

void Physical::FetchAnimator() {
    auto* instance = _instance.Get();
    _animator =
        Engine::Weak<Engine::Animator>(instance ? instance->GetComponent<Engine::Animator>() : nullptr);
}

void Physical::Suspend() {
    Service::Suspend();
    // A second pause finds them off already and keeps the first one's record.
    auto pause = [this](Engine::Animator* animator) {
        if (!animator || !animator->Enabled())
            return;
        animator->SetEnabled(false);
        // Kept weakly, since an animator may be destroyed during the pause; Resume skips those.
        _pausedAnimators.emplace_back(animator);
    };
    pause(_animator.Get());
    if (auto* instance = _instance.Get(); Engine::Exists(instance)) {
        Engine::Tweener::Pause(*instance);
        for (const auto& child : instance->Children())
            pause(child->GetComponent<Engine::Animator>());
    }
}

void Physical::Resume() {
    Service::Resume();
    // The record is taken out and left empty, so a second Resume switches nothing on and the next
    // pause starts afresh. The clear is needed because a moved-from vector has no guaranteed
    // content.
    auto paused = std::move(_pausedAnimators);
    _pausedAnimators.clear();
    for (const auto& weak : paused)
        if (auto* animator = weak.Get(); Engine::Exists(animator))
            animator->SetEnabled(true);
    if (auto* instance = _instance.Get(); Engine::Exists(instance))
        Engine::Tweener::Resume(*instance);
}

// Used in the messages of GetScope and SceneNode when they throw, so it must call neither of them:
// a missing instance would otherwise recurse without end.
std::string Physical::ToString() const {
    if (auto* instance = _instance.Get())
        return instance->Name() + " : Vexel id: " + std::to_string(instance->InstanceId()) +
               ", Physical id: " + std::to_string(_id);
    return std::string(ClassName()) + "(null), Physical id: " + std::to_string(_id);
}

void PhysicalCollisionListener::Initialize(Physical& physical, Engine::Collider& collider) {
    // Both references are weak because this component sits on the scene object, which outlives the
    // wrapper when it is preserved. Notifications that arrive after that are dropped.
    _physical = Engine::Weak<Physical>(&physical);
    _collider = Engine::Weak<Engine::Collider>(&collider);
}

void PhysicalCollisionListener::OnTriggerEnter(Engine::Collider& other) {
    if (auto* p = _physical.Get())
        p->OnTriggerEnter(Scope::GetPhysical(&other));
}
void PhysicalCollisionListener::OnTriggerStay(Engine::Collider& other) {
    if (auto* p = _physical.Get())
        p->OnTriggerStay(Scope::GetPhysical(&other));
}
void PhysicalCollisionListener::OnTriggerExit(Engine::Collider& other) {
    if (auto* p = _physical.Get())
        p->OnTriggerExit(Scope::GetPhysical(&other));
}
void PhysicalCollisionListener::OnCollisionEnter(const Engine::Collision& collision) {
    auto* p = _physical.Get();
    auto* own = _collider.Get();
    // Unlike the trigger calls, this one passes the wrapper's own collider by reference, so that
    // collider must still exist too.
    if (p && own)
        p->OnCollisionEnter(Scope::GetPhysical(collision.Other.Get()), collision, *own);
}

} // namespace Tech::Vexel
