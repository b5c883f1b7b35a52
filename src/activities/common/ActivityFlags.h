#pragma once

#include "services/accounts/FlagStore.h"

namespace Client::Activities::Common {

/// The account's in-game flags the games keep their introductions and struggles in: the store
/// that the rewards use (`Rewards::RewardStores`, where a test puts its own), or, with no
/// account, one kept for the process.
struct ActivityFlags {
    static Engine::Ref<Tech::Fernwick::IInGameFlagStore> Store();
    static int32_t Get(Tech::Fernwick::InGameFlags flag, int32_t fallback = 0);
    static void Set(Tech::Fernwick::InGameFlags flag, int32_t value);
};

} // namespace Client::Activities::Common
