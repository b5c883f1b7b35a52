#pragma once

#include "services/accounts/FlagStore.h"
#include "services/accounts/WorldStores.h"

#include <functional>
#include <string>
#include <vector>

namespace Client::Rewards {

/// Where rewards are kept: the account's stores, supplied by start-up. Without a flag store
/// nothing is counted; without a sticker store no sticker is earned.
struct RewardServices {
    static inline std::function<Engine::Ref<Tech::Fernwick::IInGameFlagStore>()> Flags;
    static inline std::function<Engine::Ref<Tech::Fernwick::IStickerbookEntryStore>()> Stickers;
    /// The outfit items the child could still buy; the mystery box gives one of them.
    static inline std::function<std::vector<std::string>()> OutfitItemsToBuy;
    static inline std::function<void(const std::string& item)> GiveOutfitItem;
    /// The picture of an outfit item that the mystery box shows; empty for none. The wardrobe
    /// installs it.
    static inline std::function<std::string(const std::string& item)> OutfitItemPicture;
    /// The overlay's flourish and counter for each coin the child picks up; the home overlay
    /// installs it.
    static inline std::function<void()> CoinHandedOut;

    static void Reset();
    static Engine::Ref<Tech::Fernwick::IInGameFlagStore> FlagStore() { return Flags ? Flags() : nullptr; }
};

} // namespace Client::Rewards
