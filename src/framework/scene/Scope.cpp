/*
 * Runs a scope from construction to tear-down and answers which wrapper a collider, object or ray
 * hit belongs to. OnConstructed makes the parent object and starts LoadAllContent, which creates
 * the wrappers, waits for their loads and then puts the scope on the static Active list. The
 * static look-ups and ray casts walk that list in the order scopes joined it, so a scope still
 * loading is not found by them. Deletion runs OnDelete, which tears down what the scope owns,
 * takes it off the list and works out the screen timeout afresh.
 */
#include "framework/scene/Scope.h"

#include "framework/assets/Asset.h"
#include "framework/scene/LoadingIcon.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Physical2D.h"

#include "engine/core/StaticReset.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Tech::Vexel {

namespace {
struct Statics {
    std::vector<Scope*> Active;
    std::string MainSceneName = "Bootstrap";
};
// The reset hook is registered on the first call; it clears the active list but leaves the scene
// name. Its lambda calls TheStatics again when the reset runs, not while the static is being
// initialised.
Statics& TheStatics() {
    static Statics statics;
    static bool registered = [] {
        Engine::StaticReset::Register("Scope", [] { TheStatics().Active.clear(); });
        return true;
    }();
    (void)registered;
    return statics;
}
} // namespace

Scope::Scope(bool keepScreenActive) : AssetOwner("service"), KeepScreenActive(keepScreenActive) {}
Scope::~Scope() = default;

void Scope::OnConstructed() {
    // The parent object is named after the most derived class, so it is made here.
    auto parent = Engine::SceneObject::Create(ToString());
    if (auto* main = Engine::SceneManager::FindScene(TheStatics().MainSceneName))
        Engine::SceneManager::MoveObjectToScene(*parent, *main);
    _parentSceneNode = Engine::Weak<Engine::SceneObject>(parent.Get());
    _inLoadingPhase = true;
    // The routine refers to the scope weakly, so Loading, which the scope holds, does not keep the
    // scope alive in return.
    Loading = NewCoroutine([self = Engine::Weak<Scope>(this)] { return self->LoadAllContent(); }, false,
                           std::string(ClassName()) + "_LoadAllContent");
    // Loading can end with the scope already deleted; PostLoad is skipped then, while the handler
    // below clears the loading flag either way.
    Loading->Deleted.Add(this, [this](Flow::Transient&) {
        if (!IsDeleted())
            PostLoad();
    });
    Loading->Deleted.Add(this, [this](Flow::Transient&) { _inLoadingPhase = false; });
    Deleted.Add(this, &Scope::OnDelete);
}

const std::vector<Scope*>& Scope::ActiveScopes() { return TheStatics().Active; }
void Scope::SetMainVexelSceneName(std::string sceneName) {
    TheStatics().MainSceneName = std::move(sceneName);
}

Flow::Routine Scope::LoadAllContent() {
    if (ShouldShowLoadingIcon())
        LoadingIcon::Show(Loading.Get());
    CreatePhysicals();
    // The routine waits here for the barrier; joining Active after it keeps look-ups from meeting
    // half-loaded wrappers. The timeout is worked out last, as it reads the Active list.
    co_yield LoadAllPhysicals();
    TheStatics().Active.push_back(this);
    UpdateScreenTimeoutSetting();
}

Engine::Ref<Flow::Barrier> Scope::LoadAllPhysicals() {
    auto barrier = Engine::New<Flow::Barrier>(std::string("Scope Loading"));
    // A copy, so that wrappers added or removed while the loads are being set up do not upset the
    // loop. Those already loaded are left out, so the barrier may get nothing to wait for.
    auto physicals = _physicals;
    for (auto& physical : physicals) {
        if (physical->State() == PhysicalState::Loaded)
            continue;
        auto load =
            Engine::New<Flow::Coroutine>([physical] { return physical->Load(); }, std::string(), true);
        barrier->Add(load);
    }
    return barrier;
}

Engine::Ref<Engine::Object> Scope::operator[](const Assets::AssetKey& key) const {
    if (!Assets.Contains(key))
        throw Engine::Error(Engine::Format("Key {0} was not loaded in scope assets", key.ToString()));
    return Assets.GetObject(key);
}

void Scope::SetActive(bool active) {
    auto physicals = _physicals;
    for (auto& physical : physicals)
        physical->SetActive(active);
}

// Ties the wrapper to the scope three ways: a strong reference in _physicals, a dependant link
// through which DestroyAll deletes it, and a Deleted handler that drops the reference when the
// wrapper goes first.
void Scope::Add(Physical& physical) {
    _physicals.emplace_back(&physical);
    SetDependant(physical);
    physical.Deleted.Add(this, &Scope::RemovePhysical);
}

void Scope::RemovePhysical(Flow::Transient& physical) {
    std::erase_if(_physicals, [&](const Engine::Ref<Physical>& p) { return p.Get() == &physical; });
}

// Works on its own list of dependants, newest first. The parent object goes last, since the nodes
// made by NewSceneNode and Instantiate hang under it, and it may already be gone with its scene.
void Scope::DestroyAll(bool) {
    auto dependants = GetDependants();
    for (auto it = dependants.rbegin(); it != dependants.rend(); ++it)
        (*it)->Delete();
    DestroySceneNodes();
    if (auto* parent = _parentSceneNode.Get(); Engine::Exists(parent))
        Engine::SceneObject::Destroy(*parent);
}

Engine::SceneObject& Scope::NewSceneNode(std::string name) {
    auto node = Engine::SceneObject::Create(std::move(name));
    node->SetParent(&GetParentSceneNode(), true);
    AddSceneNode(*node);
    return *node;
}

Engine::SceneObject& Scope::Instantiate(const Assets::AssetKey& key) {
    auto mould = Engine::Cast<Engine::TemplateAsset>((*this)[key]);
    if (!mould)
        throw Engine::InvalidOperationError("Asset " + key.ToString() + " is not a template");
    auto copy = Engine::SceneObject::Instantiate(mould->Root());
    copy->SetParent(&GetParentSceneNode(), true);
    AddSceneNode(*copy);
    return *copy;
}

Engine::SceneObject* Scope::FindParentSceneNode() const noexcept {
    auto* parent = _parentSceneNode.Get();
    return Engine::Exists(parent) ? parent : nullptr;
}

Engine::SceneObject& Scope::GetParentSceneNode() const {
    auto* parent = FindParentSceneNode();
    if (!parent)
        throw Engine::InvalidOperationError("Scope SceneNode is null (or destroyed): " + ToString());
    return *parent;
}

// Compares the dynamic type, so an object of a subclass does not match; the template FindMaster
// relies on this for its static_cast.
Physical* Scope::FindMaster(std::type_index physicalType) const {
    for (const auto& physical : _physicals)
        if (const Physical& p = *physical; std::type_index(typeid(p)) == physicalType && !p.IsClone())
            return physical.Get();
    return nullptr;
}

std::string Scope::ToString() const { return Engine::Format("{0}({1})", std::string(ClassName()), Id()); }

bool Scope::ShouldKeepScreenOn() {
    return std::ranges::any_of(TheStatics().Active, [](Scope* s) { return s->KeepScreenActive; });
}

void Scope::UpdateScreenTimeoutSetting() { Engine::Screen::SetNeverSleep(ShouldKeepScreenOn()); }

// Unload comes first because the timeout must be worked out without this scope: if it was the one
// active scope with KeepScreenActive, the screen may sleep again.
void Scope::OnDelete(Flow::Transient&) {
    Unload();
    UpdateScreenTimeoutSetting();
}

// The scope leaves Active after its tear-down, so look-ups made while its wrappers are being
// deleted can still find it. If it never finished loading it is not on the list, and the erase
// does nothing.
void Scope::Unload() {
    DestroyAll(false);
    std::erase(TheStatics().Active, this);
}

// The first scope that has an entry for the collider decides, even if the wrapper behind its weak
// reference is gone and the answer is null. An unknown collider also gives null.
Physical* Scope::GetPhysical(const Engine::Collider* other) {
    for (Scope* scope : TheStatics().Active) {
        auto found = scope->CollidersToPhysicals.find(other);
        if (found != scope->CollidersToPhysicals.end())
            return found->second.Get();
    }
    return nullptr;
}

Physical* Scope::GetPhysical(const Engine::SceneObject& sceneNode) {
    for (Scope* scope : TheStatics().Active)
        for (const auto& physical : scope->_physicals)
            if (physical->MatchesSceneNode(sceneNode))
                return physical.Get();
    return nullptr;
}

Physical2D* Scope::GetPhysical(const Engine::Collider2D* other) {
    for (Scope* scope : TheStatics().Active) {
        auto found = scope->Colliders2DToPhysicals.find(other);
        if (found != scope->Colliders2DToPhysicals.end())
            return found->second.Get();
    }
    return nullptr;
}

Physical2D* Scope::GetPhysical2D(const Engine::SceneObject& sceneNode) {
    auto* physical = GetPhysical(sceneNode);
    if (!physical)
        return nullptr;
    auto* flat = dynamic_cast<Physical2D*>(physical);
    if (!flat)
        throw Engine::InvalidOperationError("Specified cast is not valid: " + physical->ToString() +
                                            " is not a Physical2D");
    return flat;
}

void Scope::AllowPhysical2DMouseInput(bool allow) {
    for (const auto& physical : _physicals)
        if (auto* flat = dynamic_cast<Physical2D*>(physical.Get()))
            flat->AllowMouseInput = allow;
}

RaycastResult Scope::Raycast(const Engine::Ray& ray, float maxDistance, uint32_t layerMask) {
    auto hit = Engine::Physics::Raycast(ray, maxDistance, layerMask);
    if (!hit)
        return {};
    return {true, Engine::Ref<Physical>(GetPhysical(hit->GetCollider())), *hit};
}

RaycastResult Scope::Raycast(const Engine::Ray& ray, float maxDistance, uint32_t layerMask,
                             const std::vector<std::type_index>& ignorePhysicalTypes) {
    // Takes hits in the order RaycastAll gives them. A collider with no wrapper is never ignored:
    // with hits on an ignored wrapper, a bare collider and a third object, the bare one is
    // returned with a null HitPhysical.
    for (const auto& hit : Engine::Physics::RaycastAll(ray, maxDistance, layerMask)) {
        Physical* owner = nullptr;
        for (Scope* scope : TheStatics().Active) {
            for (const auto& physical : scope->_physicals) {
                if (physical->State() != PhysicalState::Instantiated)
                    continue;
                const auto& colliders = physical->Colliders;
                if (std::find(colliders.begin(), colliders.end(), hit.GetCollider()) != colliders.end()) {
                    owner = physical.Get();
                    break;
                }
            }
            if (owner)
                break;
        }
        bool ignored = owner && std::ranges::any_of(ignorePhysicalTypes, [&](std::type_index type) {
                           return owner->IsKindOf(type);
                       });
        if (!ignored)
            return {true, Engine::Ref<Physical>(owner), hit};
    }
    return {};
}

std::vector<RaycastResult> Scope::RaycastAll(const Engine::Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastResult> results;
    for (const auto& hit : Engine::Physics::RaycastAll(ray, maxDistance, layerMask))
        results.push_back({true, Engine::Ref<Physical>(GetPhysical(hit.GetCollider())), hit});
    return results;
}

RaycastResult Scope::RaycastPriority(const Engine::Ray& ray, float maxDistance, uint32_t layerMask) {
    auto hits = Engine::Physics::RaycastAll(ray, maxDistance, layerMask);
    RaycastResult kept;
    for (const auto& hit : hits) {
        Physical* owner = GetPhysical(hit.GetCollider());
        if (!owner)
            continue;
        // The strict comparison keeps the earlier hit on a tie: priorities 1, 3, 3 give the second
        // hit. If no hit has a wrapper, the first one is returned below without one.
        if (!kept.HitPhysical || owner->ColliderPriority() > kept.HitPhysical->ColliderPriority())
            kept = {true, Engine::Ref<Physical>(owner), hit};
    }
    if (!kept.HitSomething && !hits.empty())
        return {true, nullptr, hits.front()};
    return kept;
}

ScopeDependent::ScopeDependent(Scope* scope) : Flow::Transient("transient"), _scope(scope) {}

// Makes the object a dependant of the scope, so DestroyAll deletes it; the weak _scope may read
// null once the scope is gone.
void ScopeDependent::OnConstructed() {
    DependsOn(_scope.Get());
    Deleted.Add(this, [this](Flow::Transient&) { OnDeleted(); });
}

} // namespace Tech::Vexel
