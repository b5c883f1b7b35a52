#pragma once

#include "framework/scene/Physical2D.h"

#include <glm/vec2.hpp>

namespace Client::Layouts::Activities::Common::Physicals::TickStarburst {
class TickStarburstLayout;
}

namespace Client::Activities::Common {

/// The burst of ticks and stars over a right answer in a flat game's view: it comes in front of
/// everything drawn so far and removes itself once its particles are gone.
class TickStarburst : public Tech::Vexel::CloneableWrapper<TickStarburst, Tech::Vexel::Physical2D> {
public:
    using Layout = Layouts::Activities::Common::Physicals::TickStarburst::TickStarburstLayout;

    static constexpr int LifetimeMs = 5000;
    /// The push the tick gets as the burst appears.
    static constexpr glm::vec2 Force{128.0f, 128.0f};
    static constexpr float PhysicsStepSeconds = 0.02f;

    explicit TickStarburst(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
    TickStarburst(const TickStarburst& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

protected:
    void PostInstantiate() override;
};

} // namespace Client::Activities::Common
