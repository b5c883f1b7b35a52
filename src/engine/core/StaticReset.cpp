/*
 * Keeps a list of named reset functions and runs them from the newest to the oldest.
 */
#include "engine/core/StaticReset.h"

#include <utility>
#include <vector>

namespace Engine {

namespace {
std::vector<std::pair<std::string, std::function<void()>>>& Resets() {
    static auto* resets = new std::vector<std::pair<std::string, std::function<void()>>>();
    return *resets;
}
} // namespace

void StaticReset::Register(std::string name, std::function<void()> reset) {
    for (auto& [existing, fn] : Resets()) {
        if (existing == name) {
            // The replacement keeps the old place in the order.
            fn = std::move(reset);
            return;
        }
    }
    Resets().emplace_back(std::move(name), std::move(reset));
}

void StaticReset::ResetAll() {
    // Works on a copy, so a reset that registers something cannot invalidate the loop's iterators.
    auto copy = Resets();
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        it->second();
}

} // namespace Engine
