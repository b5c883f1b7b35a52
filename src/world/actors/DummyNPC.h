#pragma once

#include "framework/scene/Physical.h"

#include <string_view>

namespace Client::Physicals {

/// A character that only stands and plays its animations: no controller, no interaction.
class DummyNPC : public Tech::Vexel::CloneableWrapper<DummyNPC, Tech::Vexel::Physical> {
public:
    DummyNPC(Tech::Vexel::Assets::AssetKey actor, Tech::Vexel::Scope& scope, bool disableNavMesh = false);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _actor; }

    /// The resting state ("Default") returns to rest through "ReturnToDefault"; any other
    /// state lowers it first and cross-fades in over a share of the state's length.
    void PlayAnimation(std::string_view state, float crossFade = 0.0f);
    /// Plays at once or from a normalised start, with a fixed cross-fade in seconds when given.
    void PlayAnimation(std::string_view state, int layer, std::optional<float> startTime,
                       std::optional<float> crossfadeDuration);
    /// Whether the state plays on any layer (or is being faded into) and has not ended.
    bool IsPlayingAnimation(std::string_view state) const;

    static constexpr std::string_view Default = "Default";

protected:
    void PostInstantiate() override;

private:
    Tech::Vexel::Assets::AssetKey _actor;
    bool _disableNavMesh;
};

} // namespace Client::Physicals
