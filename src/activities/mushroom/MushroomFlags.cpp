/*
 * Finds the flag store by falling through three sources, and reads and writes through whichever
 * one answers first.
 */
#include "activities/mushroom/MushroomFlags.h"

#include "rewards/RewardServices.h"

namespace Client::Activities::MushroomCollector {

// Asked anew on every access, so a store that becomes available later takes over; values already
// in the local one are not carried across.
Engine::Ref<Tech::Fernwick::IInGameFlagStore> MushroomFlags::Store() {
    if (Override)
        if (auto store = Override())
            return store;
    if (auto store = Rewards::RewardServices::FlagStore())
        return store;
    static Engine::Ref<Tech::Fernwick::IInGameFlagStore> local =
        Engine::New<Tech::Fernwick::InGameFlagMemoryStore>();
    return local;
}

int32_t MushroomFlags::Get(Tech::Fernwick::InGameFlags flag, int32_t fallback) {
    return Store()->GetValue(flag, fallback);
}

void MushroomFlags::Set(Tech::Fernwick::InGameFlags flag, int32_t value) { Store()->Set(flag, value); }

} // namespace Client::Activities::MushroomCollector
