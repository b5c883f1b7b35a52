#pragma once

#include <filesystem>
#include <vector>

namespace Drive {

/// Frame costs gathered while a script runs.
class Stats {
public:
    static void Record(double logicMs, double drawMs, bool drawn, int64_t drawCalls, int64_t triangles);
    static int64_t Frames();
    /// Writes percentiles of the logic and drawing times, draw calls, triangles, live objects
    /// and peak memory as JSON.
    static void Write(const std::filesystem::path& file);
};

} // namespace Drive
