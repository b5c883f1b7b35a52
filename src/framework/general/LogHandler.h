#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tech::General {

/// A callback taking a message text, comparable the way a subscriber list needs: a plain
/// function compares by its address, any other callable by the identity it was given (or,
/// without one, by the handler it was created as, so that its copies compare equal).
class LogHandler {
public:
    using Function = void (*)(const std::string&);

    LogHandler(Function function) : _call(function), _key(reinterpret_cast<uintptr_t>(function)) {}
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, LogHandler> && std::is_invocable_v<F, const std::string&>)
    LogHandler(F callable) : _call(std::move(callable)), _key(NextKey()) {}
    /// `identity` names the callback, so that a later, separately built handler can remove it.
    template <class F>
    LogHandler(const void* identity, F callable)
        : _call(std::move(callable)), _key(reinterpret_cast<uintptr_t>(identity)) {}

    void operator()(const std::string& message) const { _call(message); }
    bool operator==(const LogHandler& other) const noexcept { return _key == other._key; }

private:
    static uintptr_t NextKey() noexcept;

    std::function<void(const std::string&)> _call;
    uintptr_t _key;
};

/// A combinable callback slot: assigned, cleared, or grown and shrunk one callback at a time.
class LogSlot {
public:
    LogSlot& operator=(LogHandler handler) {
        _handlers.assign(1, std::move(handler));
        return *this;
    }
    void Clear() noexcept { _handlers.clear(); }
    void Add(LogHandler handler) { _handlers.push_back(std::move(handler)); }
    /// Takes out the most recently added equal callback, if any.
    void Remove(const LogHandler& handler);
    explicit operator bool() const noexcept { return !_handlers.empty(); }
    void operator()(const std::string& message) const;

private:
    std::vector<LogHandler> _handlers;
};

} // namespace Tech::General
