#pragma once

#include "framework/scene/Physical.h"

#include <glm/vec3.hpp>

namespace Client::Activities::Fishing {

class FishingActivity;

/// The trail of bubbles behind a fish that rushes off or rises to the surface.
class Bubbles : public Tech::Vexel::CloneableWrapper<Bubbles, Tech::Vexel::Physical> {
public:
    explicit Bubbles(FishingActivity& activity);
    Bubbles(const Bubbles& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Makes a new master in the game's scope, in place of any earlier one.
    static void Prepare(FishingActivity& activity);
    /// A clone of the master; none when there is no master.
    static Engine::Ref<Bubbles> GetClone();
    /// Follows the physical at its middle; with `dependOn` it goes when the physical goes.
    void Attach(Tech::Vexel::Physical& physical, bool dependOn);
    /// Stops blowing bubbles and goes once the last ones have risen.
    void Die();

private:
    Engine::Weak<FishingActivity> _activity;
};

/// Water thrown up where a fish leaves the surface; it lives a second.
class Splash : public Tech::Vexel::CloneableWrapper<Splash, Tech::Vexel::Physical> {
public:
    static constexpr int32_t MaxLifeTime = 1000;

    explicit Splash(FishingActivity& activity);
    Splash(const Splash& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// A master in the game's scope, kept by the scope.
    static void Prepare(FishingActivity& activity);
    /// A clone of the scope's master of that kind, placed at the position.
    template <class T>
    static Engine::Ref<T> Spawn(Tech::Vexel::Scope& scope, glm::vec3 position) {
        auto splash = scope.CloneMaster<T>();
        splash->SetPosition(position);
        return splash;
    }

protected:
    void PostInstantiate() override;
    Engine::Weak<FishingActivity> _activity;
};

/// A splash with a spreading ring on the water, where a leaping fish goes in and out.
class SplashWithRipple : public Tech::Vexel::CloneableWrapper<SplashWithRipple, Splash> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
};

/// The golden twinkle around a fish hooked just right.
class FishPerfect : public Tech::Vexel::CloneableWrapper<FishPerfect, Tech::Vexel::Physical> {
public:
    explicit FishPerfect(FishingActivity& activity);
    FishPerfect(const FishPerfect& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    static void Prepare(FishingActivity& activity);
    /// A clone of the master on the fish, at its middle, going when the fish goes.
    static Engine::Ref<FishPerfect> SpawnAttach(Tech::Vexel::Physical& fish);

private:
    Engine::Weak<FishingActivity> _activity;
};

} // namespace Client::Activities::Fishing
