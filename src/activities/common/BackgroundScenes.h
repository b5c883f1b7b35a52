#pragma once

#include "framework/scene/Physical.h"

#include <memory>

namespace Engine {
class Camera;
}
namespace Client::Layouts::Activities::Common::Content::BackgroundScenes {
namespace FishingHole {
class FishingHoleLayout;
}
namespace GrassyHill {
class GrassyHillLayout;
}
} // namespace Client::Layouts::Activities::Common::Content::BackgroundScenes

namespace Client::Activities::Common {

/// A painted place shown behind a game's cards, seen through a camera of its own.
class BaseBackgroundScene : public Tech::Vexel::Physical {
public:
    using Physical::Physical;
    /// The scene's own camera; none before the scene stands.
    virtual Engine::Camera* Camera() const = 0;
};

/// The fishing hole: the pond and the jetty under trees.
class FishingHoleBackgroundScene : public BaseBackgroundScene {
public:
    explicit FishingHoleBackgroundScene(Tech::Vexel::Scope& scope);
    ~FishingHoleBackgroundScene() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Engine::Camera* Camera() const override;

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layouts::Activities::Common::Content::BackgroundScenes::FishingHole::FishingHoleLayout>
        _layout;
};

/// The grassy hill: a green hill with trees and bushes.
class GrassyHillBackgroundScene : public BaseBackgroundScene {
public:
    explicit GrassyHillBackgroundScene(Tech::Vexel::Scope& scope);
    ~GrassyHillBackgroundScene() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Engine::Camera* Camera() const override;

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layouts::Activities::Common::Content::BackgroundScenes::GrassyHill::GrassyHillLayout>
        _layout;
};

} // namespace Client::Activities::Common
