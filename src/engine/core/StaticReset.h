#pragma once

#include <functional>
#include <string>

namespace Engine {

/// The one place where static state registers how to clear itself, so that an in-app
/// restart or a test can start from nothing. Resets run in reverse registration order.
class StaticReset {
public:
    /// Registers once per name; a second registration under the same name replaces the first.
    static void Register(std::string name, std::function<void()> reset);
    static void ResetAll();
};

} // namespace Engine
