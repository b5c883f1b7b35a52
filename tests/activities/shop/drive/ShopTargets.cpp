#include "support/drive/Driver.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/shop/LevelGenerator.h"
#include "activities/shop/OrvaneMartActivity.h"
#include "activities/shop/PlayTimer.h"
#include "activities/shop/levelgen/GridArea.h"

#include "world/player/Player.h"

#include "engine/core/Enum.h"

#include <string>

namespace Drive {

namespace {

namespace S = Client::Activities::OrvaneMart;

S::OrvaneMartActivity* CurrentShop() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<S::OrvaneMartActivity*>(sequence->MainLoop.Get()) : nullptr;
}

} // namespace

/// Commands and conditions of the shop: `shop-play-time SECONDS|default`, `wait-for shop
/// PHASE`, `expect shop-timer MM:SS`, `expect shop-store` (a store was built and the child
/// stands on it).
void RegisterShopTargets() {
    Commands::Register("shop-play-time", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: shop-play-time SECONDS|default");
        if (a[0] == "default") {
            S::OrvaneMartActivity::PlayTimeOverride().reset();
            return;
        }
        const float seconds = std::stof(a[0]);
        if (seconds <= 0)
            throw Failure("shop-play-time takes a time above 0");
        S::OrvaneMartActivity::PlayTimeOverride() = seconds / 60.0f;
    });
    Commands::RegisterCondition("shop", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: wait-for shop Loading|Startup|Playing|Finished");
        auto* shop = CurrentShop();
        return shop && Engine::EnumName(shop->CurrentPhase()) == a[0];
    });
    Commands::RegisterCondition("shop-timer", [](Context&, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: expect shop-timer MM:SS");
        auto* shop = CurrentShop();
        return shop && S::TimerText(shop->Timer().Countdown()) == a[0];
    });
    Commands::RegisterCondition("shop-store", [](Context&, const std::vector<std::string>&) {
        auto* shop = CurrentShop();
        auto* player = Client::Physicals::Player::Current();
        if (!shop || !player || !player->HasSceneNode() || !shop->Generator().Grid())
            return false;
        const auto bounds = shop->Generator().Grid()->AreaBounds();
        const glm::vec3 at = player->Position();
        return at.x >= bounds.Min().x && at.x <= bounds.Max().x && at.z >= bounds.Min().z &&
               at.z <= bounds.Max().z;
    });
}

[[maybe_unused]] const bool Registered = AddGameTargets("shop", &RegisterShopTargets);

} // namespace Drive
