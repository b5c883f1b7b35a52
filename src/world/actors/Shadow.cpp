/*
 * Puts a blob shadow under a character and keeps it there. Initialize makes a master in a scope,
 * and Create clones that master for a target once it is loaded; CreateWhenReady polls until then.
 * Each copy follows either the target's shadow bone or its root, and its own tick calls SnapTo to
 * renew position, visibility and, with a bone, size. The scope of the master is shared by all
 * shadows through MasterScope.
 */
#include "world/actors/Shadow.h"

#include "world/areas/AreaManager.h"

#include "framework/engine/NavMeshMasks.h"
#include "framework/flow/Flow.h"
#include "framework/scene/Scope.h"
#include "layouts/MediaAndAreas.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Physicals {

namespace {
/// The scope whose master the next copies are cloned from.
Engine::Weak<Tech::Vexel::Scope>& MasterScope() {
    static Engine::Weak<Tech::Vexel::Scope> scope;
    return scope;
}

// Searches inactive children too and returns the first match, or null when no transform has the
// name.
Engine::Transform* FindBone(Engine::Transform& root, std::string_view name) {
    for (auto* transform : root.Owner().GetComponentsInChildren<Engine::Transform>(true))
        if (transform->Owner().Name() == name)
            return transform;
    return nullptr;
}

/// A shadow a little wider than the collider's footprint, as the characters are drawn.
constexpr float FootprintScale = 2.5f;
constexpr float DefaultSize = 0.7f;
} // namespace

Shadow::Shadow(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {
    // The scope given last wins: later copies come from the master found there.
    MasterScope() = Engine::Weak<Tech::Vexel::Scope>(&scope);
}

Engine::Ref<Shadow> Shadow::Initialize(Tech::Vexel::Scope& scope) {
    auto master = Engine::New<Shadow>(scope);
    // A scope past its loading loads what it is given later itself.
    if (!scope.InLoadingPhase() && master->State() == Tech::Vexel::PhysicalState::NotLoaded)
        master->NewCoroutine(&Tech::Vexel::Physical::Load, static_cast<Tech::Vexel::Physical*>(master.Get()));
    return master;
}

// The scope is held weakly, so one that has been destroyed or deleted simply makes this false.
bool Shadow::Ready() {
    auto scope = MasterScope().Lock();
    auto* master = scope && !scope->IsDeleted() ? scope->FindMaster<Shadow>() : nullptr;
    return master && master->IsLoaded();
}

void Shadow::PostInstantiate() {
    Physical::PostInstantiate();
    Layout = std::make_shared<Layouts::Common::Physicals::Shadow::ShadowLayout>(SceneNode());
    _blob = Layout->BlobShadow;
    // Remembers the disc's unscaled radius, since SetScale overwrites the one on the blob.
    if (auto* blob = _blob.Get())
        _radius = blob->Radius();
}

// Returns null when no master is loaded or the target has no scene object yet. An exception from
// SnapTo, such as a missing box collider for ZBottom, passes on to the caller.
Engine::Ref<Shadow> Shadow::Create(Tech::Vexel::Physical& target, Anchor anchor) {
    if (!Ready() || !target.HasSceneNode())
        return nullptr;
    auto shadow = MasterScope().Lock()->CloneMaster<Shadow>();
    shadow->SetParent(target, true);
    target.SetDependant(*shadow);
    auto& followedRoot = target.GetTransform();
    auto* bone = FindBone(followedRoot, ShadowBone);
    shadow->_hasShadowBone = bone != nullptr;
    shadow->_followed = Engine::Weak<Engine::Transform>(bone ? bone : &followedRoot);
    shadow->_anchor = anchor;
    if (!bone) {
        // Without a bone of its own the shadow takes the size of the character's footprint.
        float size = DefaultSize;
        // The capsule is looked for on the target's own object, not its children. A radius of 0.3
        // gives 2.5 × 0.3 = 0.75; without a capsule the size stays 0.7.
        if (auto* capsule = target.SceneNode().GetComponent<Engine::CapsuleCollider>())
            size = FootprintScale * capsule->Radius();
        shadow->SetScale(size);
    }
    Engine::Weak<Shadow> weak(shadow.Get());
    shadow->NewService()->Tick.Add(shadow.Get(), [weak] {
        if (auto* s = weak.Get(); s && !s->IsDeleted())
            s->SnapTo(s->_followed.Get(), s->_anchor);
    });
    // Placed once right away, so the shadow does not wait for its first tick to stand in the right
    // spot.
    shadow->SnapTo(shadow->_followed.Get(), anchor);
    shadow->SceneNode().SetName(target.SceneNode().Name() + "_shadow");
    return shadow;
}

// Calls `made` before returning if the master is ready, otherwise from a later frame. It is not
// called at all when the wait is given up, the target goes away or no shadow results.
void Shadow::CreateWhenReady(Tech::Vexel::Physical& target, Anchor anchor,
                             std::function<void(Shadow&)> made) {
    if (Ready()) {
        if (auto shadow = Create(target, anchor); shadow && made)
            made(*shadow);
        return;
    }
    struct Waiter {
        // The parameters are taken by value so that the coroutine's frame owns them. A lambda that
        // was itself the coroutine would lose its captures once the lambda object was destroyed.
        static Tech::Flow::Routine Run(Engine::Weak<Tech::Vexel::Physical> target, Anchor anchor,
                                       std::function<void(Shadow&)> made) {
            // Only while a master is still loading; without one there is nothing to wait for.
            while (!Ready()) {
                // Looked up afresh each frame, because another Shadow may have changed the master
                // scope meanwhile.
                auto scope = MasterScope().Lock();
                auto* master = scope && !scope->IsDeleted() ? scope->FindMaster<Shadow>() : nullptr;
                if (!master || master->State() != Tech::Vexel::PhysicalState::NotLoaded)
                    co_return;
                co_yield nullptr;
            }
            if (auto* t = target.Get(); t && !t->IsDeleted() && t->HasSceneNode())
                if (auto shadow = Create(*t, anchor); shadow && made)
                    made(*shadow);
        }
    };
    Engine::Weak<Tech::Vexel::Physical> weak(&target);
    target.NewCoroutine([weak, anchor, made]() { return Waiter::Run(weak, anchor, made); });
}

float Shadow::Radius() const {
    auto* blob = _blob.Get();
    return blob ? blob->Radius() : 0.0f;
}

// In the World area the shadow may settle on any ground; elsewhere only on the areas of the mask
// that NavMeshMasks gives.
int Shadow::GetNavAreas() {
    if (Areas::AreaManager::CurrentAreaIs(Areas::AreaNames::World))
        return Tech::Vexel::NavMeshMasks::AllAreas;
    return Tech::Vexel::NavMeshMasks::Area();
}

void Shadow::SetScale(float scale) { SetScale(glm::vec3(scale)); }

// Works from the remembered radius, not the blob's current one, so repeated calls do not compound:
// a radius of 0.5 at scale 2 gives 1.0 every time. Only x sizes the disc.
void Shadow::SetScale(glm::vec3 scale) {
    SetLocalScale(scale);
    // The disc is drawn flat at its own radius; the scale of the shadow sizes it.
    if (auto* blob = _blob.Get())
        blob->SetRadius(_radius * scale.x);
}

void Shadow::SnapTo(Engine::Transform* followed, Anchor anchor) {
    if (!followed || !HasSceneNode())
        return;
    // The shadow shows and hides with the transform it follows, so hiding just the bone hides the
    // shadow too.
    bool active = followed->Owner().ActiveInHierarchy();
    if (SceneNode().ActiveSelf() != active)
        SceneNode().SetActive(active);
    glm::vec3 at = followed->Position();
    switch (anchor) {
    case Anchor::Feet: at.y += ZFightingOffset; break;
    case Anchor::NavMesh: {
        Engine::NavMeshHit hit;
        // Looks for ground within 100 units. If there is none, the shadow keeps its x and z and
        // lies just off height 0.
        if (Engine::NavMesh::SamplePosition(at, hit, 100.0f, GetNavAreas()))
            at = hit.Position + glm::vec3(0, ZFightingOffset, 0);
        else
            at.y = ZFightingOffset;
        break;
    }
    case Anchor::ZBottom: {
        // The box must be on the followed transform itself, which is the bone if there is one.
        // Half its height is taken off the position: at y 1.0 with a box 0.8 high, the shadow lies
        // at 0.6 plus the offset.
        auto* box = followed->Owner().GetComponent<Engine::BoxCollider>();
        if (!box)
            throw Engine::InvalidOperationError(followed->Owner().Name() +
                                                " has no box collider to stand a shadow under");
        at.y = at.y - box->Size().y * 0.5f + ZFightingOffset;
        break;
    }
    case Anchor::Y0:
        // No caller places a shadow at the world's floor; it is refused, as an anchor that was
        // never finished.
        SetPosition({at.x, ZFightingOffset, at.z});
        throw Engine::NotImplementedError(Engine::EnumName(anchor));
    }
    SetPosition(at);
    if (auto* blob = _blob.Get())
        blob->SetGroundHeight(at.y);
    // With a bone, its local scale sets the size anew at each call, so an animation can shrink the
    // shadow during a jump. Without one, the size chosen in Create remains.
    if (_hasShadowBone)
        SetScale(followed->LocalScale());
}

} // namespace Client::Physicals
