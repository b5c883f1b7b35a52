#include "support/drive/Stats.h"

#include "engine/core/Object.h"
#include "engine/platform/Storage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sys/resource.h>

namespace Drive {

namespace {
struct Samples {
    std::vector<double> Logic;
    std::vector<double> Draw;
    int64_t MaxDrawCalls = 0;
    int64_t MaxTriangles = 0;
    int64_t PeakLive = 0;
};
Samples& TheSamples() {
    static Samples samples;
    return samples;
}

nlohmann::json Percentiles(std::vector<double> values) {
    nlohmann::json out = nlohmann::json::object();
    out["count"] = values.size();
    if (values.empty())
        return out;
    std::sort(values.begin(), values.end());
    auto at = [&](double p) {
        size_t index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
        return values[std::min(index, values.size() - 1)];
    };
    out["p50"] = at(0.50);
    out["p90"] = at(0.90);
    out["p99"] = at(0.99);
    out["max"] = values.back();
    return out;
}
} // namespace

void Stats::Record(double logicMs, double drawMs, bool drawn, int64_t drawCalls, int64_t triangles) {
    auto& s = TheSamples();
    s.Logic.push_back(logicMs);
    if (drawn)
        s.Draw.push_back(drawMs);
    s.MaxDrawCalls = std::max(s.MaxDrawCalls, drawCalls);
    s.MaxTriangles = std::max(s.MaxTriangles, triangles);
    s.PeakLive = std::max(s.PeakLive, Engine::Object::LiveCount());
}

int64_t Stats::Frames() { return static_cast<int64_t>(TheSamples().Logic.size()); }

void Stats::Write(const std::filesystem::path& file) {
    auto& s = TheSamples();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    nlohmann::json out;
    out["frames"] = s.Logic.size();
    out["logicMs"] = Percentiles(s.Logic);
    out["drawMs"] = Percentiles(s.Draw);
    out["maxDrawCalls"] = s.MaxDrawCalls;
    out["maxTriangles"] = s.MaxTriangles;
    out["liveObjects"] = Engine::Object::LiveCount();
    out["peakLiveObjects"] = s.PeakLive;
    out["peakMemoryKiB"] = usage.ru_maxrss;
    Engine::Storage::WriteFileAtomic(file, out.dump(2) + "\n");
}

} // namespace Drive
