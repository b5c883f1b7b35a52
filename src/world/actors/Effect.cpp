/*
 * Loads particle templates into a scope and makes running copies of them. Initialize creates a
 * master whose LoadInternal fetches its keys; Spawn then finds a master in the scope, points its
 * _asset at the requested template and clones it, so the key has to be loaded first. A clone
 * spawned with deleteWhenFinished lists its systems in _allParticleSystems, and a per-tick
 * FinishCheck strikes off the dead ones. ServeAnimationEvents offers the same steps to animation
 * events. DragWalkParticles stands apart: it keeps one system and switches it on and off, with
 * _enabled filtering out repeated calls.
 */
#include "world/actors/Effect.h"

#include "world/animation/AnimationFXEventTrigger.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"
#include "framework/general/Assert.h"
#include "framework/scene/Scope.h"

#include "engine/assets/AssetStore.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Client::Physicals {

using Tech::Vexel::Assets::AssetKey;

Effect::Effect(Tech::Vexel::Scope& scope, std::vector<AssetKey> mouldKeys)
    : CloneableWrapper(scope), _mouldKeys(std::move(mouldKeys)) {}

/// A copy watches systems of its own, none to begin with.
Effect::Effect(const Effect& other) : CloneableWrapper(other), _mouldKeys(other._mouldKeys) {}

Effect::~Effect() = default;

Engine::Ref<Effect> Effect::Initialize(Tech::Vexel::Scope& scope, std::vector<AssetKey> keys) {
    auto master = Engine::New<Effect>(scope, std::move(keys));
    // A scope past its loading loads what it is given later itself.
    if (!scope.InLoadingPhase() && master->State() == Tech::Vexel::PhysicalState::NotLoaded)
        master->NewCoroutine(&Tech::Vexel::Physical::Load, static_cast<Tech::Vexel::Physical*>(master.Get()));
    return master;
}

void Effect::ServeAnimationEvents() {
    using Tech::Vexel::Scope;
    AnimationFXEventTrigger::Effects = {
        [](Scope& scope, const AssetKey& key) {
            // Both conditions are needed because Spawn asserts both: the template can be in the
            // scope's assets without an Effect master there to clone.
            return scope.Assets.Contains(key) && scope.FindMaster<Effect>() != nullptr;
        },
        [](Scope& scope, const AssetKey& key) -> Engine::Ref<Tech::Flow::Transient> {
            auto master = Initialize(scope, {key});
            return scope.NewCoroutine([master] { return WaitUntilLoaded(master); });
        },
        [](Scope& scope, const AssetKey& key, const Engine::SceneObject& at)
            -> Engine::Ref<Tech::Vexel::Physical> { return Spawn(scope, key, at); }};
}

// The Ref is taken by value so that the suspended coroutine holds its own handle to the master.
// Testing for deletion as well ends the wait when the master goes before it has loaded.
Tech::Flow::Routine Effect::WaitUntilLoaded(Engine::Ref<Effect> master) {
    while (!master->IsLoaded() && !master->IsDeleted())
        co_yield nullptr;
}

// The check runs just before each load, so a key that is already in the scope, or listed twice, is
// not loaded again.
Tech::Flow::Routine Effect::LoadInternal() {
    // One after another, each into the scope's assets, where Spawn finds it.
    for (const auto& key : _mouldKeys)
        if (!GetScope().Assets.Contains(key))
            co_yield Tech::Vexel::Assets::Asset::LoadAsync<Engine::TemplateAsset>(key, &GetScope());
}

Engine::Ref<Effect> Effect::Spawn(Tech::Vexel::Scope& scope, const AssetKey& key, glm::vec3 position,
                                  std::optional<glm::quat> rotation, bool deleteWhenFinished) {
    constexpr const char* NotLoaded =
        "Effect {0} isn't loaded, did you include it in your activities Effect.Initialize()?";
    Tech::General::Assert::True(scope.Assets.Contains(key), NotLoaded, key.ToString());
    // Any Effect master of the scope will do: its own key list isn't consulted here, only the
    // scope's assets.
    auto* master = scope.FindMaster<Effect>();
    Tech::General::Assert::True(master != nullptr, NotLoaded, key.ToString());
    // The master is shared by all spawns and still points at the template of the previous one, so
    // this has to be set before each clone.
    master->_asset = scope.Assets.Get<Engine::TemplateAsset>(key);
    auto clone = Engine::Cast<Effect>(master->CloneInstantiate(position, rotation));
    clone->_allParticleSystems.clear();
    clone->SceneNode().SetName(key.ToString());
    // The watch list is filled only in this branch. Without the flag WatchedCount stays at zero
    // and no finish check is scheduled.
    if (deleteWhenFinished) {
        // The root's own systems come twice, once by themselves and once among the children;
        // the finish check drops both together.
        for (auto* system : clone->SceneNode().GetComponents<Engine::ParticleSystem>())
            clone->_allParticleSystems.emplace_back(system);
        for (auto* system : clone->SceneNode().GetComponentsInChildren<Engine::ParticleSystem>(true))
            clone->_allParticleSystems.emplace_back(system);
        // The tick handler captures a weak handle, so it doesn't keep the clone alive.
        Engine::Weak<Effect> weak(clone.Get());
        // Its systems start playing at their first update: an effect spawned after this frame's
        // updates (from an animation event, say) is not judged until they have had it.
        clone->NewService()->Tick.Add(clone.Get(), [weak, first = std::make_shared<bool>(true)] {
            // The flag sits behind a shared pointer because the lambda isn't mutable, and copies
            // of the handler then share one flag. The first tick only lowers it; checks begin with
            // the second.
            if (std::exchange(*first, false))
                return;
            if (auto* effect = weak.Get(); effect && !effect->IsDeleted())
                effect->FinishCheck();
        });
    }
    return clone;
}

Engine::Ref<Effect> Effect::Spawn(Tech::Vexel::Scope& scope, const AssetKey& key,
                                  const Engine::SceneObject& at, bool deleteWhenFinished) {
    // Only the pose at this moment is passed on, so the effect doesn't follow the object
    // afterwards.
    return Spawn(scope, key, at.GetTransform().Position(), at.GetTransform().Rotation(), deleteWhenFinished);
}

Engine::Ref<Effect> Effect::Spawn(Tech::Vexel::Scope& scope, const AssetKey& key,
                                  const Tech::Vexel::Physical& at, bool deleteWhenFinished) {
    return Spawn(scope, key, at.Position(), at.Rotation(), deleteWhenFinished);
}

void Effect::FinishCheck() {
    // Each system is asked about itself alone, since the children have entries of their own. An
    // effect whose template has no particle systems starts with an empty list and is deleted at
    // its first check.
    std::erase_if(_allParticleSystems, [](const Engine::Weak<Engine::ParticleSystem>& weak) {
        auto* system = weak.Get();
        return !system || !system->IsAlive(false);
    });
    if (_allParticleSystems.empty() && !IsDeleted())
        Delete();
}

void Effect::Die() {
    float delay = 1.0f;
    for (auto& weak : _allParticleSystems)
        if (auto* system = weak.Get()) {
            system->emission.enabled = false;
            delay = std::max(delay, system->main.duration);
        }
    _allParticleSystems.clear();
    Engine::Weak<Effect> weak(this);
    // The effect may be deleted some other way before the delay runs out, so the callback looks it
    // up again and tests it first.
    NewScheduleOncef(delay, [weak] {
        if (auto* effect = weak.Get(); effect && !effect->IsDeleted())
            effect->Delete();
    });
}

void Effect::SetSortingOrder(int32_t order) {
    for (auto& weak : _allParticleSystems)
        if (auto* system = weak.Get())
            if (auto* renderer = system->Owner().GetComponent<Engine::ParticleSystemRenderer>())
                renderer->SetSortingOrder(order);
}

void Effect::Suspend() {
    Physical::Suspend();
    // Tested after the base call, so that an effect found deleted by then leaves its systems
    // alone.
    if (IsDeleted())
        return;
    for (auto& weak : _allParticleSystems)
        if (auto* system = weak.Get())
            system->Pause(false);
}

void Effect::Resume() {
    Physical::Resume();
    if (IsDeleted())
        return;
    for (auto& weak : _allParticleSystems)
        if (auto* system = weak.Get())
            system->Play(false);
}

// ---- The drag-walk trail ----

DragWalkParticles::DragWalkParticles(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Only the base is copied. The members take their defaults, so a copy has no system until
// PostInstantiate finds its own.
DragWalkParticles::DragWalkParticles(const DragWalkParticles& other) : CloneableWrapper(other) {}
DragWalkParticles::~DragWalkParticles() = default;

Engine::ParticleSystem* DragWalkParticles::System() const { return _particleSystem.Get(); }

void DragWalkParticles::PostInstantiate() {
    Physical::PostInstantiate();
    // A system on the root wins; otherwise the children are searched, inactive ones included.
    auto* system = SceneNode().GetComponent<Engine::ParticleSystem>();
    if (!system)
        system = SceneNode().GetComponentInChildren<Engine::ParticleSystem>(true);
    _particleSystem = Engine::Weak<Engine::ParticleSystem>(system);
    // It starts stopped, until the child holds a finger on the ground.
    _enabled = true;
    // _enabled was raised just above because Disable returns early while it is false, and the
    // system would then never be told to stop here.
    StopInstant();
}

void DragWalkParticles::Enable() {
    if (_enabled)
        return;
    // StopInstant leaves the node inactive, so it has to be active again before the system plays.
    SceneNode().SetActive(true);
    if (auto* system = System())
        system->Play();
    _enabled = true;
}

void DragWalkParticles::Disable() {
    if (!_enabled)
        return;
    if (auto* system = System())
        system->Stop();
    _enabled = false;
}

void DragWalkParticles::StopInstant() {
    // Disable does nothing if the trail is already off, but the node is still deactivated below.
    // Calling this after Disable therefore also removes particles that are still fading.
    Disable();
    SceneNode().SetActive(false);
}

void DragWalkParticles::SetPosition(glm::vec3 position) { Physical::SetPosition(position); }

} // namespace Client::Physicals
