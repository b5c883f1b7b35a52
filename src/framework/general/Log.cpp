/*
 * Routes each message to the subscribers of its level, then to the OnAnyMessage slot, then into a
 * bounded history. The public level calls go through Emit, which applies the enable switch, and
 * Record, which does the last two steps. They share one LogState, created on first use and emptied
 * by a registered reset. Engine diagnostics enter through the same public calls once the sink is
 * connected, so they follow the same path.
 */
#include "framework/general/Log.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Tech::General {

namespace {
using HandlerList = std::vector<LogHandler>;

/// A subscriber list that any thread may change: each change builds a new list and swaps
/// it in, retrying until no other change came between, so raising always sees a whole list.
class SubscriberList {
public:
    SubscriberList() : _list(std::make_shared<const HandlerList>()) {}

    void Add(const LogHandler& handler) {
        Change([&](HandlerList& list) { list.push_back(handler); });
    }
    void Remove(const LogHandler& handler) {
        Change([&](HandlerList& list) {
            // Searching from the back removes the latest of several equal handlers. A reverse
            // iterator's base() points one past its element, hence the std::next before
            // converting.
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (*it == handler) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }
    void Raise(const std::string& message) const {
        // The loaded pointer keeps this list alive while handlers run, so a handler may subscribe
        // or unsubscribe during the raise; the change shows from the next raise on.
        auto list = _list.load();
        for (const auto& handler : *list)
            handler(message);
    }
    void Clear() { _list.store(std::make_shared<const HandlerList>()); }

private:
    // The callable may run several times, each time on a fresh copy, so it must touch nothing but
    // the list it is given.
    template <class F>
    void Change(F change) {
        auto current = _list.load();
        for (;;) {
            auto next = std::make_shared<HandlerList>(*current);
            change(*next);
            std::shared_ptr<const HandlerList> replacement = std::move(next);
            // On failure, even a spurious one, current is reloaded with the list now in place, so
            // the next round builds on the other thread's change instead of overwriting it.
            if (_list.compare_exchange_weak(current, replacement))
                return;
        }
    }

    std::atomic<std::shared_ptr<const HandlerList>> _list;
};

struct LogState {
    SubscriberList OnDebugMessage;
    SubscriberList OnWarningMessage;
    SubscriberList OnErrorMessage;
    SubscriberList OnInfoMessage;
    LogSlot OnAnyMessage;
    std::deque<std::string> Messages;
    bool LoggingEnabled = true;
};

LogState& State() {
    static LogState* state = [] {
        // Allocated and never deleted, so code that logs while statics are being destroyed at exit
        // still finds it.
        auto* created = new LogState();
        Engine::StaticReset::Register("Tech.General.Log", [] {
            // The object is emptied in place, not replaced, so references handed out by
            // OnAnyMessage() and Messages() stay valid across a reset.
            auto& s = State();
            s.OnDebugMessage.Clear();
            s.OnWarningMessage.Clear();
            s.OnErrorMessage.Clear();
            s.OnInfoMessage.Clear();
            s.OnAnyMessage.Clear();
            s.Messages.clear();
            s.LoggingEnabled = true;
        });
        return created;
    }();
    // Engine lines reach the log from its first use, unless something (a test, the driver)
    // has installed a sink of its own.
    static bool connected = Engine::Diagnostics::HasSink() ? false : (Log::ConnectEngineDiagnostics(), true);
    (void)connected;
    return *state;
}

const char* CategoryName(Log::LogCategory category) {
    switch (category) {
    case Log::LogCategory::Info: return "Info";
    case Log::LogCategory::Debug: return "Debug";
    case Log::LogCategory::Warning: return "Warning";
    case Log::LogCategory::Error: return "Error";
    }
    // Reached only by a value cast into the enum that matches none of its names.
    return "Info";
}

void Record(const std::string& message, Log::LogCategory category) {
    auto& state = State();
    // The slot runs before the entry is stored, so a message logged from inside a callback lands
    // in the history ahead of the one that caused it.
    if (state.OnAnyMessage)
        state.OnAnyMessage(message);
    std::string entry = CategoryName(category);
    entry += ": ";
    // The limit covers the message alone and the prefix comes on top, so the longest "Error: "
    // entry has 7 + 25000 characters.
    entry.append(message, 0, std::min(message.size(), Log::MaxStoredLength));
    state.Messages.push_back(std::move(entry));
    // Each call adds one entry, so a single pop from the front brings 501 back to 500.
    if (state.Messages.size() > Log::MaxMessages)
        state.Messages.pop_front();
}

// The member pointer picks the level's list, so one body serves all four levels. A message stopped
// by the switch reaches neither subscribers nor history, and a handler that throws ends the call
// before Record.
void Emit(SubscriberList LogState::* list, const std::string& message, Log::LogCategory category) {
    auto& state = State();
    if (category != Log::LogCategory::Error && !state.LoggingEnabled)
        return;
    (state.*list).Raise(message);
    Record(message, category);
}
} // namespace

void Log::Error(const std::string& message) { Emit(&LogState::OnErrorMessage, message, LogCategory::Error); }
void Log::Error(const Engine::Object* object) { Error(object ? object->ToString() : std::string("(Null)")); }
void Log::Warning(const std::string& message) {
    Emit(&LogState::OnWarningMessage, message, LogCategory::Warning);
}
void Log::Info(const std::string& message) { Emit(&LogState::OnInfoMessage, message, LogCategory::Info); }
void Log::Debug(const std::string& message) { Emit(&LogState::OnDebugMessage, message, LogCategory::Debug); }

void Log::SubscribeDebug(LogHandler handler) { State().OnDebugMessage.Add(handler); }
void Log::UnsubscribeDebug(const LogHandler& handler) { State().OnDebugMessage.Remove(handler); }
void Log::SubscribeInfo(LogHandler handler) { State().OnInfoMessage.Add(handler); }
void Log::UnsubscribeInfo(const LogHandler& handler) { State().OnInfoMessage.Remove(handler); }
void Log::SubscribeWarning(LogHandler handler) { State().OnWarningMessage.Add(handler); }
void Log::UnsubscribeWarning(const LogHandler& handler) { State().OnWarningMessage.Remove(handler); }
void Log::SubscribeError(LogHandler handler) { State().OnErrorMessage.Add(handler); }
void Log::UnsubscribeError(const LogHandler& handler) { State().OnErrorMessage.Remove(handler); }

LogSlot& Log::OnAnyMessage() { return State().OnAnyMessage; }
std::deque<std::string>& Log::Messages() { return State().Messages; }
bool Log::LoggingEnabled() { return State().LoggingEnabled; }
void Log::SetLoggingEnabled(bool enabled) { State().LoggingEnabled = enabled; }

namespace {
std::atomic<bool>& EngineSink() {
    static std::atomic<bool> sink{false};
    return sink;
}
} // namespace

// The flag is needed as well as HasSink(), since a sink may be installed without this log ever
// having been connected.
bool Log::IsEngineSink() { return EngineSink() && Engine::Diagnostics::HasSink(); }

void Log::ConnectEngineDiagnostics() {
    EngineSink() = true;
    Engine::Diagnostics::SetSink(
        [](Engine::Severity severity, std::string_view category, std::string_view message) {
            std::string line = "#" + std::string(category) + "#[" + std::string(category) + "] ";
            line += message;
            // Passing the line as the only argument selects the plain overloads: the text is not
            // read as a format string, and the lower levels are not swallowed by their silent
            // formatted forms.
            switch (severity) {
            case Engine::Severity::Debug: Log::Debug(line); break;
            case Engine::Severity::Info: Log::Info(line); break;
            case Engine::Severity::Warning: Log::Warning(line); break;
            case Engine::Severity::Error: Log::Error(line); break;
            }
        });
}

} // namespace Tech::General
