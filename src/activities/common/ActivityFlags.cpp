#include "activities/common/ActivityFlags.h"

#include "rewards/RewardServices.h"

namespace Client::Activities::Common {

Engine::Ref<Tech::Fernwick::IInGameFlagStore> ActivityFlags::Store() {
    if (auto store = Rewards::RewardStores::Get().Flags())
        return store;
    // The flags where no account keeps them (a test, the developer menu): the child's, not a run's.
    static Engine::Ref<Tech::Fernwick::IInGameFlagStore> local =
        Engine::New<Tech::Fernwick::InGameFlagMemoryStore>();
    return local;
}

int32_t ActivityFlags::Get(Tech::Fernwick::InGameFlags flag, int32_t fallback) {
    return Store()->GetValue(flag, fallback);
}

void ActivityFlags::Set(Tech::Fernwick::InGameFlags flag, int32_t value) { Store()->Set(flag, value); }

} // namespace Client::Activities::Common
