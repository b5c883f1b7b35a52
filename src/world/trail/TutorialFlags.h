#pragma once

#include "services/accounts/FlagStore.h"

namespace Client::Areas::Tutorials {

/// The account's in-game flags as the world's tutorials (the hub's and the bedroom's) and the
/// wardrobe read them: the store the rewards use, else the signed-in world's own. The tutorials
/// keep in them what the child has been shown.
struct TutorialFlags {
    /// None before any account is signed in.
    static Engine::Ref<Tech::Fernwick::IInGameFlagStore> Store();
    /// False without a store.
    static bool IsSet(Tech::Fernwick::InGameFlags flag);
    /// Records a lesson as given, unless tutorials are forced to show every time.
    static void MarkDone(Tech::Fernwick::InGameFlags flag);
};

} // namespace Client::Areas::Tutorials
