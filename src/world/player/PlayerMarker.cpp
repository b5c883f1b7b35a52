/*
 * Hangs a ring, loaded from its mould, on the avatar once the ring has been instantiated.
 */
#include "world/player/PlayerMarker.h"

#include "world/player/Player.h"

#include "framework/assets/AssetKey.h"

namespace Client::Physicals {

PlayerMarker::PlayerMarker(Tech::Vexel::Scope& scope, Player& player)
    : CloneableWrapper(scope), _player(&player) {}

std::optional<Tech::Vexel::Assets::AssetKey> PlayerMarker::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(MouldAddress);
}

void PlayerMarker::PostInstantiate() {
    Physical::PostInstantiate();
    // The avatar is held weakly, so it may be gone by now; the ring then stays unparented.
    auto* player = _player.Get();
    if (!player || player->IsDeleted() || !player->HasSceneNode())
        return;
    SetParent(*player, true);
    SetLocalPosition({0, GroundOffset, 0});
}

} // namespace Client::Physicals
