#pragma once

#include "framework/flow/Flow.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Tech::Vexel {
class Physical;
}

namespace Client::Rewards {

/// What a finished activity earned: a coin for each right answer and, now and then for a
/// perfect run, an outfit item in a mystery box.
struct CoinsOrItemReward {
    int32_t Coins = 0;
    std::optional<std::string> MysteryItem;
};

/// Hands out the coins-or-item reward. The coins are the child's as soon as the reward is
/// made: the screen lets the child pick them up, and whatever is not picked up is kept too.
class RewardCoinsOrItemSequence {
public:
    static constexpr float MysteryBoxChance = 0.2f;
    /// Decides the next perfect run's draw for the box, once, in place of its chance: a test
    /// that plays a run to its box (or to none) sets it, as it supplies the seed. The draw is
    /// still taken, so every later draw is what it would have been.
    static void DecideNextBoxDraw(bool box);

    /// Nothing for none; otherwise counts the reward in and shows it.
    static Engine::Ref<Tech::Flow::Transient> TryRun(const std::optional<int32_t>& correctAnswers,
                                                     bool perfectWithoutCheat);
    /// The reward the last TryRun made.
    static const CoinsOrItemReward& LastReward();

    /// When a reward on show still has a coin or a box waiting, the one that stands nearest the
    /// actor as the child sees them is collected (a coin) or opened (a box), and the answer is
    /// true; otherwise false and nothing happens.
    static bool DealWithRewardObject(const Tech::Vexel::Physical& actor);
};

} // namespace Client::Rewards
