#pragma once

#include "services/accounts/FlagStore.h"

#include <functional>

namespace Client::Activities::Common {

/// The account's in-game flags the games keep their introductions and struggles in: the store
/// that the rewards use, or, with no account, one kept for the process.
struct ActivityFlags {
    /// A store of its own for a test.
    static inline std::function<Engine::Ref<Tech::Fernwick::IInGameFlagStore>()> Override;
    static Engine::Ref<Tech::Fernwick::IInGameFlagStore> Store();
    static int32_t Get(Tech::Fernwick::InGameFlags flag, int32_t fallback = 0);
    static void Set(Tech::Fernwick::InGameFlags flag, int32_t value);
};

} // namespace Client::Activities::Common
