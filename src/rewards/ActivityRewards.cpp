#include "rewards/ActivityRewards.h"

#include "rewards/CelebrateProgressionSequence.h"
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

#include <memory>

namespace Client::Rewards {

void RewardServices::Reset() {
    Flags = {};
    Stickers = {};
    OutfitItemsToBuy = {};
    GiveOutfitItem = {};
    OutfitItemPicture = {};
    CoinHandedOut = {};
}

namespace {

/// A run's rewards: stickers for its new points, the growth-mindset turn, and coins or an item.
class RewardSteps final : public Activities::ActivityRewardSteps {
public:
    void StartMonitoringNewStickerPoints(Activities::ActivitySequence& sequence) override {
        RewardStickerSequence::StartMonitoringNewStickerPoints(sequence, sequence.LearningElementTracker());
    }
    void ResetNewStickerPoints() override { RewardStickerSequence::ResetNewStickerPoints(); }
    Engine::Ref<Tech::Flow::Transient> RunStickerReward(Activities::ActivitySequence&) override {
        return RewardStickerSequence::TryRun();
    }
    Engine::Ref<Tech::Flow::Transient> RunGrowthMindset(bool effort) override {
        return GrowthMindsetSequence::TryRun(effort);
    }
    void RunCoinsOrItemReward(const Activities::ActivityResult& result) override {
        auto coins = RewardCoinsOrItemSequence::TryRun(result.CorrectAnswers, result.ShouldGiveMysteryBox());
        // Once the coins are in, a level the run finished is celebrated, and a hat is offered.
        ProgressionRewards::AfterRun(std::move(coins));
    }
};

} // namespace

void InstallActivityRewards() {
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
    RewardCoinsOrItemSequence::CollectNearest = [](const glm::vec3& world) {
        return CoinRewardScreen::CollectNearest(world);
    };
    RewardStickerSequence::Present = [](const StickerReward& reward) {
        return StickerRewardScreen::Present(reward);
    };
    Activities::ActivityRewardSteps::Install(std::make_shared<RewardSteps>());
}

} // namespace Client::Rewards
