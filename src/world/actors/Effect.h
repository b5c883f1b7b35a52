#pragma once

#include "framework/scene/Physical.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Client::Physicals {

/// A short-lived particle effect (a puff, sparkles, confetti). An owner registers the templates
/// it will need with `Initialize`, they load with its scope, and `Spawn` then makes running
/// copies, which can delete themselves once their particles have died out.
class Effect : public Tech::Vexel::CloneableWrapper<Effect, Tech::Vexel::Physical> {
public:
    Effect(Tech::Vexel::Scope& scope, std::vector<Tech::Vexel::Assets::AssetKey> mouldKeys);
    Effect(const Effect& other);
    ~Effect() override;

    /// The master keeps no template of its own; each spawn points it at the one asked for.
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }

    static Engine::Ref<Effect> Initialize(Tech::Vexel::Scope& scope,
                                          std::vector<Tech::Vexel::Assets::AssetKey> keys);
    /// Every member of the asset enumeration E.
    template <class E>
    static Engine::Ref<Effect> Initialize(Tech::Vexel::Scope& scope) {
        std::vector<Tech::Vexel::Assets::AssetKey> keys;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
            [&](auto d) { keys.emplace_back(Engine::EnumKey(d.value)); });
        return Initialize(scope, std::move(keys));
    }

    static Engine::Ref<Effect> Spawn(Tech::Vexel::Scope& scope, const Tech::Vexel::Assets::AssetKey& key,
                                     glm::vec3 position, std::optional<glm::quat> rotation = {},
                                     bool deleteWhenFinished = true);
    static Engine::Ref<Effect> Spawn(Tech::Vexel::Scope& scope, const Tech::Vexel::Assets::AssetKey& key,
                                     const Engine::SceneObject& at, bool deleteWhenFinished = true);
    static Engine::Ref<Effect> Spawn(Tech::Vexel::Scope& scope, const Tech::Vexel::Assets::AssetKey& key,
                                     const Tech::Vexel::Physical& at, bool deleteWhenFinished = true);

    /// Makes these the effects that characters' animation events spawn.
    static void ServeAnimationEvents();

    /// Stops emitting and goes once the longest of its systems would have ended (1 s at least).
    void Die();
    void SetSortingOrder(int32_t order);
    size_t WatchedCount() const noexcept { return _allParticleSystems.size(); }

    void Suspend() override;
    void Resume() override;
    using Physical::Suspend;

protected:
    Tech::Flow::Routine LoadInternal() override;

private:
    void FinishCheck();
    static Tech::Flow::Routine WaitUntilLoaded(Engine::Ref<Effect> master);

    std::vector<Engine::Weak<Engine::ParticleSystem>> _allParticleSystems;
    std::vector<Tech::Vexel::Assets::AssetKey> _mouldKeys;
};

/// The trail of sparkles under the finger while the child walks by holding it on the ground.
class DragWalkParticles : public Tech::Vexel::CloneableWrapper<DragWalkParticles, Tech::Vexel::Physical> {
public:
    static constexpr const char* MouldAddress =
        "Assets/InternalAssets/Common/Effects/DragWalkParticles.mould";

    explicit DragWalkParticles(Tech::Vexel::Scope& scope);
    DragWalkParticles(const DragWalkParticles& other);
    ~DragWalkParticles() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override {
        return Tech::Vexel::Assets::AssetKey(MouldAddress);
    }

    void Enable();
    /// Live particles fade out.
    void Disable();
    /// Particles vanish at once.
    void StopInstant();
    void SetPosition(glm::vec3 position);
    bool IsEnabled() const noexcept { return _enabled; }
    Engine::ParticleSystem* System() const;

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<Engine::ParticleSystem> _particleSystem;
    bool _enabled = false;
};

} // namespace Client::Physicals
