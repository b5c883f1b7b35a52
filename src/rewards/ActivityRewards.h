#pragma once

#include "rewards/RewardServices.h"

namespace Client::Rewards {

/// The account's stores: coins go to the signed-in or guest account's flags, stickers to the
/// book the world's tracker read at its start. Each is none while there is no such account or
/// book.
class AccountRewardStores : public RewardStores {
public:
    Engine::Ref<Tech::Fernwick::IInGameFlagStore> Flags() override;
    Engine::Ref<Tech::Fernwick::IStickerbookEntryStore> Stickers() override;
};

/// Joins the rewards to the activity framework: sticker points during each run, the sticker
/// reward and the growth-mindset turn at its end, and the coins-or-item reward after it; the
/// account's stores where no others are installed, and the coin and sticker screens.
void InstallActivityRewards();

} // namespace Client::Rewards
