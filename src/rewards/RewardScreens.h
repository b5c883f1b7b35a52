#pragma once

#include "rewards/RewardCoinsOrItemSequence.h"
#include "rewards/RewardStickerSequence.h"

#include "framework/general/Seam.h"

namespace Client::Rewards {

/// The screens that show what a run earned. `InstallActivityRewards` installs the coin and
/// sticker screens; a test installs its own. The null form shows nothing (each returns none)
/// and collects no reward object. No screen plays the growth-mindset turn yet, so it is the
/// null form's everywhere.
class RewardScreens : public Tech::General::Seam<RewardScreens> {
public:
    virtual Engine::Ref<Tech::Flow::Transient> PresentCoinsOrItem(const CoinsOrItemReward& reward) {
        return {};
    }
    /// Collects or opens the waiting reward object nearest a point of the world; false when none
    /// waits.
    virtual bool CollectNearest(const glm::vec3& world) { return false; }
    virtual Engine::Ref<Tech::Flow::Transient> PresentStickers(const StickerReward& reward) { return {}; }
    virtual Engine::Ref<Tech::Flow::Transient> PresentGrowthMindset(bool overallEffort) { return {}; }
};

} // namespace Client::Rewards
