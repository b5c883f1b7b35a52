#pragma once

#include "engine/core/Diagnostics.h"

#include <string>
#include <vector>

namespace Wrenfold::Testing {

/// The error lines the engine reports while this lives; the report sink is cleared when it goes.
struct ErrorLines {
    std::vector<std::string> Lines;

    ErrorLines() {
        Engine::Diagnostics::SetSink(
            [this](Engine::Severity severity, std::string_view, std::string_view message) {
                if (severity == Engine::Severity::Error)
                    Lines.emplace_back(message);
            });
    }
    ~ErrorLines() { Engine::Diagnostics::SetSink(nullptr); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
};

} // namespace Wrenfold::Testing
