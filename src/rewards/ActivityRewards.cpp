#include "rewards/ActivityRewards.h"

#include "rewards/CoinRewardScreen.h"
#include "rewards/GrowthMindsetSequence.h"
#include "rewards/PlayerStickerTracker.h"
#include "rewards/RewardCoinsOrItemSequence.h"
#include "rewards/RewardServices.h"
#include "rewards/RewardStickerSequence.h"
#include "rewards/StickerRewardScreen.h"

#include "activities/ActivityHost.h"
#include "activities/ActivitySequence.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

namespace Client::Rewards {

void RewardServices::Reset() {
    Flags = {};
    Stickers = {};
    OutfitItemsToBuy = {};
    GiveOutfitItem = {};
    CoinHandedOut = {};
}

void InstallActivityRewards() {
    using Activities::ActivityHost;
    // Coins go to the signed-in or guest account's flags.
    if (!RewardServices::Flags)
        RewardServices::Flags = []() -> Engine::Ref<Tech::Fernwick::IInGameFlagStore> {
            auto* world = Tech::Fernwick::Fernwick::WorldService();
            return world ? world->FlagStore : nullptr;
        };
    // Stickers go to the book the world's tracker read at its start.
    if (!RewardServices::Stickers)
        RewardServices::Stickers = []() -> Engine::Ref<Tech::Fernwick::IStickerbookEntryStore> {
            auto* tracker = PlayerStickerTracker::Instance();
            return tracker ? tracker->Store() : nullptr;
        };
    RewardCoinsOrItemSequence::Present = [](const CoinsOrItemReward& reward) {
        return CoinRewardScreen::Present(reward);
    };
    RewardStickerSequence::Present = [](const std::vector<std::string>& stickers) {
        return StickerRewardScreen::Present(stickers);
    };
    ActivityHost::StartMonitoringNewStickerPoints = [](Activities::ActivitySequence& sequence) {
        RewardStickerSequence::StartMonitoringNewStickerPoints(sequence, sequence.LearningElementTracker());
    };
    ActivityHost::ResetNewStickerPoints = [] { RewardStickerSequence::ResetNewStickerPoints(); };
    ActivityHost::RunStickerReward = [](Activities::ActivitySequence&) {
        return RewardStickerSequence::TryRun();
    };
    ActivityHost::RunGrowthMindset = [](bool effort) { return GrowthMindsetSequence::TryRun(effort); };
    ActivityHost::RunCoinsOrItemReward = [](const Activities::ActivityResult& result) {
        RewardCoinsOrItemSequence::TryRun(result.CorrectAnswers, result.ShouldGiveMysteryBox());
    };
}

} // namespace Client::Rewards
