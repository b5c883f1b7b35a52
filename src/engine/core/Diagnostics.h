#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace Engine {

enum class Severity { Debug, Info, Warning, Error };

/// How the engine reports what it cannot throw: the application's log installs a sink;
/// until then lines go to standard error.
class Diagnostics {
public:
    using Sink = std::function<void(Severity, std::string_view category, std::string_view message)>;

    static void Report(Severity severity, std::string_view category, std::string_view message);
    static void SetSink(Sink sink);
    static bool HasSink();
    /// Reports the exception that left a frame step, so the next frame can run.
    static void ReportException(std::string_view where, const std::exception_ptr& error);
};

} // namespace Engine
