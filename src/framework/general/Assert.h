#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Format.h"

#include <string_view>

namespace Tech::General {

/// Checks that throw with a formatted message; they never log. The message is formatted
/// only when the check fails.
class Assert {
public:
    template <class... A>
    static void True(bool value, std::string_view message, const A&... args) {
        if (!value)
            throw Engine::Error(Engine::Format(message, args...));
    }
    template <class... A>
    static void False(bool value, std::string_view message, const A&... args) {
        if (value)
            throw Engine::Error(Engine::Format(message, args...));
    }
    /// Any pointer-like value that compares with nullptr: raw pointers, Ref, Weak, functions.
    template <class T, class... A>
    static void NotNull(const T& object, std::string_view message, const A&... args) {
        if (IsMissing(object))
            throw Engine::NullReferenceError(Engine::Format(message, args...));
    }

private:
    template <class T>
    static bool IsMissing(const T& object) {
        if constexpr (requires { object.IsAlive(); })
            return !object.IsAlive();
        else
            return object == nullptr;
    }
};

} // namespace Tech::General
