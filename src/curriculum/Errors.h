#pragma once
#include "engine/core/Errors.h"

namespace Orvane::Curriculum::Data {

/// A value is of the wrong kind for the place that receives it.
class InvalidCastError : public Engine::Error {
public:
    using Engine::Error::Error;
};

/// Text that should hold a number or an identifier does not.
class FormatError : public Engine::Error {
public:
    using Engine::Error::Error;
};

/// A curriculum document or collection could not be read; the message names the place.
class DocumentReadError : public Engine::Error {
public:
    using Engine::Error::Error;
};

/// An index or enumeration value outside its range.
class ArgumentOutOfRangeError : public Engine::InvalidArgumentError {
public:
    using Engine::InvalidArgumentError::InvalidArgumentError;
};

} // namespace Orvane::Curriculum::Data
