/*
 * Works out a run's reward, grants it and only then presents it, so the screen shows what the
 * child already owns. LastReward is emptied at the start of each TryRun and filled again before
 * the screen is asked for.
 */
#include "rewards/RewardCoinsOrItemSequence.h"

#include "rewards/RewardScreens.h"
#include "rewards/RewardServices.h"

#include "framework/general/Rand.h"
#include "framework/scene/Physical.h"

#include "engine/core/StaticReset.h"

#include <optional>

namespace Client::Rewards {

namespace {
CoinsOrItemReward& Last() {
    static CoinsOrItemReward reward;
    return reward;
}

std::optional<bool>& DecidedBoxDraw() {
    static std::optional<bool> decided;
    [[maybe_unused]] static const bool registered =
        (Engine::StaticReset::Register("RewardCoinsOrItemSequence.DecidedBoxDraw", [] { decided.reset(); }),
         true);
    return decided;
}

/// The 20 % draw of a perfect run, unless a test decided it.
bool DrawBox() {
    // Drawn even when a test has decided the outcome, so the random sequence moves on the same way
    // in both cases.
    const bool drawn = Tech::General::Rand::NextBool(RewardCoinsOrItemSequence::MysteryBoxChance);
    auto& decided = DecidedBoxDraw();
    const bool box = decided.value_or(drawn);
    // A decision counts for one draw. A run that is not perfect makes no draw, so the decision
    // waits for the next perfect one.
    decided.reset();
    return box;
}
} // namespace

void RewardCoinsOrItemSequence::DecideNextBoxDraw(bool box) { DecidedBoxDraw() = box; }

const CoinsOrItemReward& RewardCoinsOrItemSequence::LastReward() { return Last(); }

Engine::Ref<Tech::Flow::Transient>
RewardCoinsOrItemSequence::TryRun(const std::optional<int32_t>& correctAnswers, bool perfectWithoutCheat) {
    Last() = {};
    if (!correctAnswers)
        return {};
    CoinsOrItemReward reward;
    // A negative count gives 0 coins instead of taking some away.
    reward.Coins = std::max(0, *correctAnswers);
    if (perfectWithoutCheat && DrawBox()) {
        auto items = RewardOutfits::Get().ItemsToBuy();
        // A won box with nothing left to buy is dropped, and the reward is the coins alone.
        if (!items.empty())
            reward.MysteryItem = Tech::General::Rand::RandomItem(items);
    }
    if (auto flags = RewardStores::Get().Flags(); flags && reward.Coins > 0)
        flags->Set(Tech::Fernwick::InGameFlags::Coins,
                   flags->GetValue(Tech::Fernwick::InGameFlags::Coins, 0) + reward.Coins);
    if (reward.MysteryItem)
        RewardOutfits::Get().Give(*reward.MysteryItem);
    Last() = reward;
    if (reward.Coins == 0 && !reward.MysteryItem)
        return {};
    return RewardScreens::Get().PresentCoinsOrItem(reward);
}

bool RewardCoinsOrItemSequence::DealWithRewardObject(const Tech::Vexel::Physical& actor) {
    // Checked first, since the position is read from the actor's scene node.
    if (actor.IsDeleted() || !actor.HasSceneNode())
        return false;
    return RewardScreens::Get().CollectNearest(actor.Position());
}

} // namespace Client::Rewards
