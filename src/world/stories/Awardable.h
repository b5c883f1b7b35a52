#pragma once

#include "engine/core/Object.h"

#include <cstdint>

namespace Tech::Fernwick {
class IInGameFlagStore;
}

namespace Client::Stories {

/// A reward a story can give.
class Awardable : public Engine::Object {
public:
    virtual void Award() = 0;

protected:
    Awardable() = default;
};

/// Coins added to the child's purse.
class AwardableGold : public Awardable {
public:
    explicit AwardableGold(int32_t value) : Value(value) {}
    int32_t Value;

    /// Into the home edition's account; without one (the classroom edition) it is an error.
    void Award() override;
    /// Into the given flag store, which saves it to its account.
    void Award(Tech::Fernwick::IInGameFlagStore& flags) const;
};

} // namespace Client::Stories
