/*
 * Reads and writes the flags behind the tutorials, fetching the store anew on each call so that
 * one which appears later is picked up.
 */
#include "world/trail/TutorialFlags.h"

#include "activities/TutorialSequence.h"
#include "activities/UITutorial.h"
#include "framework/scene/Scope.h"
#include "rewards/RewardServices.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

namespace Client::Areas::Tutorials {

Engine::Ref<Tech::Fernwick::IInGameFlagStore> TutorialFlags::Store() {
    if (auto flags = Rewards::RewardStores::Get().Flags())
        return flags;
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    return world ? world->FlagStore : nullptr;
}

bool TutorialFlags::IsSet(Tech::Fernwick::InGameFlags flag) {
    auto flags = Store();
    return flags && flags->GetFlag(flag, false);
}

void TutorialFlags::MarkDone(Tech::Fernwick::InGameFlags flag) {
    if (Activities::TutorialSequence::AlwaysShowTutorial())
        return;
    // Without a store nothing is recorded, so IsSet does not report the lesson as done.
    if (auto flags = Store())
        flags->Set(flag, 1);
}

} // namespace Client::Areas::Tutorials
