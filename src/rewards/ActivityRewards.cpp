/*
 * Connects the activity framework's reward hooks to the sequences and screens that carry the
 * rewards out. RewardSteps receives the framework's calls and forwards them to the sticker,
 * growth-mindset and coin sequences, while Screens forwards presentation to the coin and sticker
 * screens. Both are stateless adapters, so what a run has earned is held elsewhere.
 * InstallActivityRewards puts them in place, and ResetRewardSeams clears the reward seams again.
 */
#include "rewards/ActivityRewards.h"

#include "rewards/CelebrateProgressionSequence.h"
#include "rewards/CoinRewardScreen.h"
#include "rewards/EffortTracker.h"
#include "rewards/GrowthMindsetSequence.h"
#include "rewards/PlayerStickerTracker.h"
#include "rewards/RewardCoinsOrItemSequence.h"
#include "rewards/RewardScreens.h"
#include "rewards/RewardServices.h"
#include "rewards/RewardStickerSequence.h"
#include "rewards/StickerRewardScreen.h"

#include "activities/ActivityHost.h"
#include "activities/ActivitySequence.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include <memory>

namespace Client::Rewards {

// The world service is asked at each call and nothing is cached, so the answer follows the account
// as it changes; null means there is no world service or it has no store.
Engine::Ref<Tech::Fernwick::IInGameFlagStore> AccountRewardStores::Flags() {
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    return world ? world->FlagStore : nullptr;
}

Engine::Ref<Tech::Fernwick::IStickerbookEntryStore> AccountRewardStores::Stickers() {
    auto* tracker = PlayerStickerTracker::Instance();
    return tracker ? tracker->Store() : nullptr;
}

// Passes null to the reward seams only. The steps installed with Activities::ActivityRewardSteps
// are not touched here.
void ResetRewardSeams() {
    RewardStores::Install(nullptr);
    RewardOutfits::Install(nullptr);
    RewardOverlay::Install(nullptr);
    RewardWorld::Install(nullptr);
    RewardScreens::Install(nullptr);
    EffortMeters::Install(nullptr);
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
        // The screen may be absent when nothing was presented; AfterRun accepts an empty reference
        // and then goes straight on to the level check.
        auto coins = RewardCoinsOrItemSequence::TryRun(result.CorrectAnswers, result.ShouldGiveMysteryBox());
        // Once the coins are in, a level the run finished is celebrated, and a hat is offered.
        ProgressionRewards::AfterRun(std::move(coins));
    }
};

class Screens : public RewardScreens {
public:
    Engine::Ref<Tech::Flow::Transient> PresentCoinsOrItem(const CoinsOrItemReward& reward) override {
        return CoinRewardScreen::Present(reward);
    }
    bool CollectNearest(const glm::vec3& world) override { return CoinRewardScreen::CollectNearest(world); }
    Engine::Ref<Tech::Flow::Transient> PresentStickers(const StickerReward& reward) override {
        return StickerRewardScreen::Present(reward);
    }
};

} // namespace

// Stores that are already installed are kept, so a caller that wants its own must install them
// before this call. The screens and the steps are replaced each time.
void InstallActivityRewards() {
    if (!RewardStores::IsInstalled())
        RewardStores::Install(std::make_shared<AccountRewardStores>());
    RewardScreens::Install(std::make_shared<Screens>());
    Activities::ActivityRewardSteps::Install(std::make_shared<RewardSteps>());
}

} // namespace Client::Rewards
