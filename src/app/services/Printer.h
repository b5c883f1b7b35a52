#pragma once

#include "framework/flow/Transient.h"

#include <string>
#include <vector>

namespace Client {

/// The printing entry point. This build has no print path: a print request ends at once and
/// prints nothing, and says so in the log rather than passing for a finished job.
class Printer {
public:
    static Engine::Ref<Tech::Flow::Transient> Print(const std::string& documentName,
                                                    const std::vector<std::string>& files);
};

} // namespace Client
