#pragma once

#include "framework/assets/ManagedAssets.h"
#include "framework/flow/Flow.h"

#include "engine/physics/Physics.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {
class Collider;
class Collider2D;
class SceneObject;
} // namespace Engine

namespace Tech::Vexel {

class Physical;
class Physical2D;

/// What a scope's ray cast found: whether something was hit, the wrapper that owns the hit
/// collider (or none) and the hit itself.
struct RaycastResult {
    bool HitSomething = false;
    Engine::Ref<Physical> HitPhysical;
    Engine::RaycastHit HitInfo;
};

/// The unit of loading and lifetime of the scene layer. A scope owns a parent scene object,
/// the assets loaded into it, its wrappers and the engine objects registered with it. It
/// loads itself from the frame after its construction: the subclass creates its wrappers,
/// they load in parallel, the scope becomes active and PostLoad runs. Deleting it tears down
/// everything it owns.
class Scope : public AssetOwner {
public:
    Engine::Ref<Flow::Transient> Loading;
    bool KeepScreenActive = false;
    std::unordered_map<const Engine::Collider*, Engine::Weak<Physical>> CollidersToPhysicals;
    std::unordered_map<const Engine::Collider2D*, Engine::Weak<Physical2D>> Colliders2DToPhysicals;

    /// Out of line, where a wrapper is a complete type: a scope's subclass needs no more than
    /// this header to be made and deleted.
    ~Scope() override;

    static const std::vector<Scope*>& ActiveScopes();
    static void SetMainVexelSceneName(std::string sceneName);

    static Physical* GetPhysical(const Engine::Collider* other);
    static Physical* GetPhysical(const Engine::SceneObject& sceneNode);
    static Physical2D* GetPhysical(const Engine::Collider2D* other);
    /// The object look-up of GetPhysical; a match that is not a 2D wrapper is an invalid cast.
    static Physical2D* GetPhysical2D(const Engine::SceneObject& sceneNode);
    static RaycastResult Raycast(const Engine::Ray& ray, float maxDistance, uint32_t layerMask);
    /// The nearest hit whose wrapper is none of the ignored kinds.
    static RaycastResult Raycast(const Engine::Ray& ray, float maxDistance, uint32_t layerMask,
                                 const std::vector<std::type_index>& ignorePhysicalTypes);
    static std::vector<RaycastResult> RaycastAll(const Engine::Ray& ray, float maxDistance,
                                                 uint32_t layerMask);
    /// The hit whose wrapper has the highest ColliderPriority; the first of equals.
    static RaycastResult RaycastPriority(const Engine::Ray& ray, float maxDistance, uint32_t layerMask);

    bool IsLoading() const { return Loading && !Loading->IsDeleted(); }
    bool InLoadingPhase() const noexcept { return _inLoadingPhase; }

    /// The asset recorded under `key`; asserts that it was loaded into this scope.
    Engine::Ref<Engine::Object> operator[](const Assets::AssetKey& key) const;

    virtual void SetActive(bool active);
    void Add(Physical& physical);
    void RemovePhysical(Flow::Transient& physical);
    /// Deletes the dependants newest first, then destroys the registered objects and the
    /// parent object. The scope itself stays.
    void DestroyAll(bool destroyTransients = false);
    Engine::SceneObject& NewSceneNode(std::string name = "dynamic sceneNode");
    Engine::SceneObject& Instantiate(const Assets::AssetKey& key);
    Engine::SceneObject& GetParentSceneNode() const;
    /// The parent object, or none once it is destroyed (as a 2D game's scene goes before it).
    Engine::SceneObject* FindParentSceneNode() const noexcept;
    const std::vector<Engine::Ref<Physical>>& Physicals() const noexcept { return _physicals; }

    /// The first wrapper of exactly that class that is not a clone.
    Physical* FindMaster(std::type_index physicalType) const;
    template <class T>
    T* FindMaster() const {
        return static_cast<T*>(FindMaster(typeid(T)));
    }
    template <class T>
    Engine::Ref<T> CloneMaster();

    std::string ToString() const override;

protected:
    explicit Scope(bool keepScreenActive = false);
    void OnConstructed() override;

    virtual bool ShouldShowLoadingIcon() const { return true; }
    void AllowPhysical2DMouseInput(bool allow);
    virtual void CreatePhysicals() = 0;
    virtual void PostLoad() {}
    virtual Flow::Routine LoadAllContent();
    Engine::Ref<Flow::Barrier> LoadAllPhysicals();

private:
    static bool ShouldKeepScreenOn();
    static void UpdateScreenTimeoutSetting();
    void OnDelete(Flow::Transient&);
    void Unload();

    std::vector<Engine::Ref<Physical>> _physicals;
    bool _inLoadingPhase = true;
    Engine::Weak<Engine::SceneObject> _parentSceneNode;
};

/// The base of objects that live exactly as long as a scope.
class ScopeDependent : public Flow::Transient {
public:
    explicit ScopeDependent(Scope* scope);
    Scope* GetScope() const { return _scope.Get(); }

protected:
    void OnConstructed() override;
    virtual void OnDeleted() {}

private:
    Engine::Weak<Scope> _scope;
};

} // namespace Tech::Vexel
