#pragma once

namespace Client::Rewards {

/// Joins the rewards to the activity framework: sticker points during each run, the sticker
/// reward and the growth-mindset turn at its end, and the coins-or-item reward after it.
void InstallActivityRewards();

} // namespace Client::Rewards
