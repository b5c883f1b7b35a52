#include "framework/general/LogHandler.h"

#include <atomic>

namespace Tech::General {

uintptr_t LogHandler::NextKey() noexcept {
    // Odd numbers never collide with the (aligned) addresses that other handlers use.
    static std::atomic<uintptr_t> next{1};
    return next.fetch_add(2, std::memory_order_relaxed);
}

void LogSlot::Remove(const LogHandler& handler) {
    for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
        if (*it == handler) {
            _handlers.erase(std::next(it).base());
            return;
        }
    }
}

void LogSlot::operator()(const std::string& message) const {
    auto snapshot = _handlers;
    for (const auto& handler : snapshot)
        handler(message);
}

} // namespace Tech::General
