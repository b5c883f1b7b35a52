#pragma once

#include "framework/general/LogHandler.h"

#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace Tech::General {

/// The application's one log. It writes nothing itself: each level has its own subscriber
/// list, every recorded message also reaches OnAnyMessage, and the latest 500 are kept in
/// Messages for error reports.
class Log {
public:
    enum class LogCategory : int32_t { Info = 0, Debug = 1, Warning = 2, Error = 3 };

    static constexpr size_t MaxMessages = 500;
    /// Longer messages are cut in the history (subscribers still get them whole).
    static constexpr size_t MaxStoredLength = 25000;

    /// Never gated by LoggingEnabled.
    static void Error(const std::string& message);
    template <class... A>
        requires(sizeof...(A) > 0)
    static void Error(std::string_view format, const A&... args) {
        Error(Engine::Format(format, args...));
    }
    /// "(Null)" for a missing object, else its text form.
    static void Error(const Engine::Object* object);
    template <class T>
    static void Error(const Engine::Ref<T>& object) {
        Error(static_cast<const Engine::Object*>(object.Get()));
    }

    static void Warning(const std::string& message);
    static void Info(const std::string& message);
    static void Debug(const std::string& message);

    /// The formatted forms of the lower levels are deliberately silent: they format nothing
    /// and reach no one, so costly arguments in verbose call sites cost nothing.
    template <class... A>
        requires(sizeof...(A) > 0)
    static void Warning(std::string_view, const A&...) {}
    template <class... A>
        requires(sizeof...(A) > 0)
    static void Info(std::string_view, const A&...) {}
    template <class... A>
        requires(sizeof...(A) > 0)
    static void Debug(std::string_view, const A&...) {}
    static void Debug(const Engine::Object*) {}

    /// Walks the list through the formatter but records nothing: list dumps are kept at
    /// call sites for debugging and produce no output.
    template <class List, class Formatter>
    static void LogList(std::string_view, const List& list, Formatter formatter) {
        for (const auto& item : list)
            (void)formatter(item);
    }
    template <class List>
    static void LogList(std::string_view header, const List& list) {
        LogList(header, list, [](const auto& item) { return Engine::ToText(item); });
    }

    static void SubscribeDebug(LogHandler handler);
    static void UnsubscribeDebug(const LogHandler& handler);
    static void SubscribeInfo(LogHandler handler);
    static void UnsubscribeInfo(const LogHandler& handler);
    static void SubscribeWarning(LogHandler handler);
    static void UnsubscribeWarning(const LogHandler& handler);
    static void SubscribeError(LogHandler handler);
    static void UnsubscribeError(const LogHandler& handler);

    /// Called with every recorded message, uncut; any code may assign, clear or combine it.
    static LogSlot& OnAnyMessage();
    /// "Category: message", oldest first.
    static std::deque<std::string>& Messages();

    static bool LoggingEnabled();
    static void SetLoggingEnabled(bool enabled);

    /// Makes the log the sink of the engine's diagnostics, each line tagged with its category
    /// as "#category#[category] message". Done on first use of the log when no other sink is
    /// installed; the start-up's logging step calls it too. Safe to repeat.
    static void ConnectEngineDiagnostics();
    /// Whether the log is the sink of the engine's diagnostics (so writing there comes back here).
    static bool IsEngineSink();
};

} // namespace Tech::General
