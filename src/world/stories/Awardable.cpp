/*
 * Adds a coin reward to the count kept in a flag store, either the world service's own or one the
 * caller passes.
 */
#include "world/stories/Awardable.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include "engine/core/Errors.h"

namespace Client::Stories {

void AwardableGold::Award() {
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    if (!world || !world->FlagStore)
        throw Engine::InvalidOperationError(
            "Coins are awarded to the home edition's account, which is not started");
    Award(*world->FlagStore);
}

void AwardableGold::Award(Tech::Fernwick::IInGameFlagStore& flags) const {
    using Tech::Fernwick::InGameFlags;
    // A missing count reads as 0. With 40 stored and a Value of 5, 45 is written back.
    flags.Set(InGameFlags::Coins, flags.GetValue(InGameFlags::Coins, 0) + Value);
}

} // namespace Client::Stories
