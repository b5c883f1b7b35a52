/*
 * Ties the hackysack and the yo-yo to their assets: each answers MouldKey with its own key from
 * the common physical assets.
 */
#include "world/crowd/StudentToys.h"

#include "assets/Common.h"

namespace Client::Physicals::StudentActivities {

std::optional<Tech::Vexel::Assets::AssetKey> Hackysack::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Common::Physicals::HackySack::HackySack);
}

std::optional<Tech::Vexel::Assets::AssetKey> Yoyo::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Common::Physicals::Yoyo::Yoyo);
}

} // namespace Client::Physicals::StudentActivities
