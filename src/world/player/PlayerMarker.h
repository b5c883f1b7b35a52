#pragma once

#include "framework/scene/Physical.h"

namespace Client::Physicals {

class Player;

/// A soft ring on the ground under the child's avatar, which says which figure the child is.
/// Once it stands it rides on the avatar, just above its feet.
class PlayerMarker : public Tech::Vexel::CloneableWrapper<PlayerMarker, Tech::Vexel::Physical> {
public:
    static constexpr const char* MouldAddress = "assets/internalassets/world/ui/playermarker.mould";
    /// Above the avatar's origin, so that the ring does not flicker with the ground.
    static constexpr float GroundOffset = 0.01f;

    PlayerMarker(Tech::Vexel::Scope& scope, Player& player);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<Player> _player;
};

} // namespace Client::Physicals
