#pragma once

#include "curriculum/Errors.h"

namespace GameWorld::Learning::Core {

/// A look-up of an identity or category that the learning model does not hold.
class KeyNotFoundError : public Engine::Error {
public:
    using Engine::Error::Error;
};

using Orvane::Curriculum::Data::ArgumentOutOfRangeError;
using Orvane::Curriculum::Data::InvalidCastError;

} // namespace GameWorld::Learning::Core
