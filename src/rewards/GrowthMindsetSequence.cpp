/*
 * Counts activities in the account's flags and presents the screen when the count before this one
 * equals the stored trigger; with both at 0, the first activity is a turn.
 */
#include "rewards/GrowthMindsetSequence.h"

#include "rewards/RewardScreens.h"
#include "rewards/RewardServices.h"

#include "framework/general/Rand.h"

namespace Client::Rewards {

using Tech::Fernwick::InGameFlags;

Engine::Ref<Tech::Flow::Transient> GrowthMindsetSequence::TryRun(bool overallEffort) {
    auto flags = RewardStores::Get().Flags();
    if (!flags)
        return {};
    const int32_t count = flags->GetValue(InGameFlags::GrowthMindset_HitCount, 0);
    const int32_t due = flags->GetValue(InGameFlags::GrowthMindset_NextTrigger, 0);
    flags->Set(InGameFlags::GrowthMindset_HitCount, count + 1);
    if (count == due) {
        flags->Set(InGameFlags::GrowthMindset_NextTrigger, count + (Tech::General::Rand::NextBool() ? 3 : 4));
        return RewardScreens::Get().PresentGrowthMindset(overallEffort);
    }
    // A trigger already passed would never be equal again, so it moves ahead: due 5 at count 9
    // becomes 12.
    if (due < count)
        flags->Set(InGameFlags::GrowthMindset_NextTrigger, count + 3);
    return {};
}

} // namespace Client::Rewards
