#pragma once

#include "services/accounts/FlagStore.h"

#include <functional>

namespace Client::Activities::MushroomCollector {

/// The account's in-game flags the race keeps its play count and introductions in: the store
/// that the rewards use, or, with no account, one kept for the process.
struct MushroomFlags {
    static inline std::function<Engine::Ref<Tech::Fernwick::IInGameFlagStore>()> Override;
    static Engine::Ref<Tech::Fernwick::IInGameFlagStore> Store();
    static int32_t Get(Tech::Fernwick::InGameFlags flag, int32_t fallback = 0);
    static void Set(Tech::Fernwick::InGameFlags flag, int32_t value);
};

} // namespace Client::Activities::MushroomCollector
