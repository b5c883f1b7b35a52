#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// A general error: a failed assertion or a condition that has no better kind.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The object is in the wrong state for the call.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

/// An argument is unusable.
class InvalidArgumentError : public Error {
public:
    using Error::Error;
};

/// An empty reference, or one whose object is freed, was followed.
class NullReferenceError : public Error {
public:
    using Error::Error;
};

/// The call asks for something that is not offered.
class NotImplementedError : public Error {
public:
    using Error::Error;
};

} // namespace Engine
