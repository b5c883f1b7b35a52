/*
 * Passes reports to an installed sink, or prints them to standard error when there is none.
 * ReportException turns a caught exception into text and sends it through Report, so it reaches
 * the same place.
 */
#include "engine/core/Diagnostics.h"

#include <cstdio>
#include <exception>
#include <string>

namespace Engine {

namespace {
Diagnostics::Sink& TheSink() {
    // Created on first use, so code running during static initialisation can already report.
    static Diagnostics::Sink sink;
    return sink;
}
const char* SeverityName(Severity severity) {
    switch (severity) {
    case Severity::Debug: return "debug";
    case Severity::Info: return "info";
    case Severity::Warning: return "warning";
    case Severity::Error: return "error";
    }
    return "?";
}
} // namespace

void Diagnostics::Report(Severity severity, std::string_view category, std::string_view message) {
    if (auto& sink = TheSink()) {
        sink(severity, category, message);
        return;
    }
    // The views need not end in a null, so their lengths are passed along.
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", SeverityName(severity), static_cast<int>(category.size()),
                 category.data(), static_cast<int>(message.size()), message.data());
}

void Diagnostics::SetSink(Sink sink) { TheSink() = std::move(sink); }

bool Diagnostics::HasSink() { return static_cast<bool>(TheSink()); }

void Diagnostics::ReportException(std::string_view where, const std::exception_ptr& error) {
    std::string text;
    try {
        // `error` must hold an exception: rethrowing a null pointer is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "unknown exception";
    }
    Report(Severity::Error, where, text);
}

} // namespace Engine
