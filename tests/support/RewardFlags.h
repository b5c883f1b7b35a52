#pragma once

#include "rewards/RewardServices.h"

#include <memory>

namespace Client::Testing {

/// The rewards' stores as a test gives them: a flag store of the test's own, and no sticker book.
class RewardFlags : public Client::Rewards::RewardStores {
public:
    explicit RewardFlags(Engine::Ref<Tech::Fernwick::IInGameFlagStore> flags) : _flags(std::move(flags)) {}
    Engine::Ref<Tech::Fernwick::IInGameFlagStore> Flags() override { return _flags; }

    /// Installs one over the given store; none puts the null form back.
    static void Install(Engine::Ref<Tech::Fernwick::IInGameFlagStore> flags) {
        Client::Rewards::RewardStores::Install(flags ? std::make_shared<RewardFlags>(std::move(flags))
                                                     : nullptr);
    }

private:
    Engine::Ref<Tech::Fernwick::IInGameFlagStore> _flags;
};

} // namespace Client::Testing
