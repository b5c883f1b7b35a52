#include "support/drive/Stats.h"

#include "engine/core/FrameParts.h"
#include "engine/core/Object.h"
#include "engine/platform/Storage.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/CanvasSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sys/resource.h>

namespace Drive {

namespace {
using WallClock = std::chrono::steady_clock;

/// Taken while the program's statics are made, just after it was started.
const WallClock::time_point ProcessStart = WallClock::now();

double MsSince(WallClock::time_point from) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - from).count();
}

/// Drawn frames counted after each loading screen.
constexpr int FramesAfterLoading = 2;

/// A counted drawn frame, kept to name the slowest ones.
struct DrawnFrame {
    double Ms = 0;
    int64_t Index = 0;
    int64_t DrawCalls = 0;
    int64_t Triangles = 0;
    Engine::DeviceWork Work;
    std::string Where;
};

struct Samples {
    std::vector<double> Logic;
    std::vector<double> Draw;
    /// Triangles of each drawn frame, for a bare draw of as many to be measured against.
    std::vector<double> DrawnTriangles;
    /// The same frames one by one, in order.
    std::vector<DrawnFrame> DrawnFrames;
    /// Logic of the frames without a loading screen.
    std::vector<double> PlayLogic;
    int64_t MaxDrawCalls = 0;
    int64_t MaxTriangles = 0;
    int64_t PeakLive = 0;
    std::optional<double> FirstPictureMs;
    double LoadingMs = 0;
    double PlayWallMs = 0;
    int64_t PlayFrames = 0;
    double Step = 1.0 / 60.0;
    std::optional<WallClock::time_point> LastFrame;
    /// The drawing times of the first frames drawn after each loading screen went, which show
    /// what was left to compile and send when the world appeared.
    std::vector<double> AfterLoading;
    /// What the device made and sent in each of those frames: a loading screen that prepared
    /// the world's drawing leaves none of it to them.
    std::vector<Engine::DeviceWork> AfterLoadingWork;
    /// The device's counts when the last frame ended.
    Engine::DeviceWork WorkSeen;
    /// What the drawn frames made, summed (`DrawnWork`).
    Engine::DeviceWork DrawnWork;
    bool WasLoading = false;
    /// Whether the frames go into the samples (see `SetCounting`).
    bool Counting = true;
    int DrawnSinceLoading = FramesAfterLoading;
    std::function<bool()> LoadingProbe;
    std::function<std::string()> ScreenProbe;
    std::map<std::string, double> Marks;
    /// The process's peak resident memory when each mark was reached, in KiB.
    std::map<std::string, long> MarksPeakMemory;
    /// The per-frame log (`LogFrames`), and the number of the next frame it writes.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> FrameLog{nullptr, &std::fclose};
    int64_t FramesLogged = 0;
};
Samples& TheSamples() {
    static Samples samples;
    return samples;
}

/// What the device made and sent, as the figures give it.
nlohmann::json WorkJson(const Engine::DeviceWork& work) {
    return {{"programsLinked", work.programsLinked},
            {"picturesSent", work.picturesSent},
            {"targetsMade", work.targetsMade},
            {"buffersMade", work.buffersMade},
            {"statesFirstDrawn", work.statesFirstDrawn}};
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

void Stats::Record(double logicMs, double drawMs, bool drawn, int64_t drawCalls, int64_t triangles,
                   const std::string& where) {
    auto& s = TheSamples();
    auto now = WallClock::now();
    // A frame's wall time runs from the end of the last one, so it holds the wait for loads.
    double wallMs = std::chrono::duration<double, std::milli>(now - s.LastFrame.value_or(now)).count();
    s.LastFrame = now;
    Engine::DeviceWork frameWork = Engine::GraphicsDevice::Work().Since(s.WorkSeen);
    s.WorkSeen = Engine::GraphicsDevice::Work();
    if (s.Counting)
        s.Logic.push_back(logicMs);
    if (drawn) {
        s.DrawnWork += frameWork;
        if (s.Counting) {
            s.Draw.push_back(drawMs);
            s.DrawnTriangles.push_back(static_cast<double>(triangles));
            s.DrawnFrames.push_back(
                {drawMs, static_cast<int64_t>(s.DrawnFrames.size()), drawCalls, triangles, frameWork, where});
        }
        if (!s.FirstPictureMs)
            s.FirstPictureMs = MsSince(ProcessStart);
    }
    bool loading = s.LoadingProbe && s.LoadingProbe();
    if (s.WasLoading && !loading)
        s.DrawnSinceLoading = 0;
    s.WasLoading = loading;
    if (!loading && drawn && s.DrawnSinceLoading < FramesAfterLoading) {
        ++s.DrawnSinceLoading;
        s.AfterLoading.push_back(drawMs);
        s.AfterLoadingWork.push_back(frameWork);
    }
    if (loading) {
        s.LoadingMs += wallMs;
    } else if (s.Counting) {
        s.PlayLogic.push_back(logicMs);
        s.PlayWallMs += wallMs;
        ++s.PlayFrames;
    }
    if (s.Counting) {
        s.MaxDrawCalls = std::max(s.MaxDrawCalls, drawCalls);
        s.MaxTriangles = std::max(s.MaxTriangles, triangles);
    }
    s.PeakLive = std::max(s.PeakLive, Engine::Object::LiveCount());
    if (std::FILE* log = s.FrameLog.get()) {
        // Kept in the order written, the frame's parts in the order they came.
        nlohmann::ordered_json line = {
            {"frame", s.FramesLogged++},
            {"endS", std::chrono::duration<double>(now.time_since_epoch()).count()},
            {"counted", s.Counting},
            {"loading", loading},
            {"logicMs", logicMs},
            {"drawMs", drawn ? drawMs : 0.0},
            {"calls", drawn ? drawCalls : 0},
            {"triangles", drawn ? triangles : 0}};
        const nlohmann::json work = WorkJson(frameWork);
        for (const auto& [name, count] : work.items())
            line[name] = count;
        nlohmann::ordered_json parts = nlohmann::ordered_json::object();
        for (const auto& [name, ms] : Engine::FrameParts::Last())
            parts[name] = ms;
        line["parts"] = std::move(parts);
        line["where"] = where;
        if (s.ScreenProbe)
            line["screen"] = s.ScreenProbe();
        std::fprintf(log, "%s\n", line.dump().c_str());
    }
}

bool Stats::LogFrames(const std::filesystem::path& file) {
    auto& s = TheSamples();
    s.FrameLog.reset(std::fopen(file.c_str(), "w"));
    s.FramesLogged = 0;
    return s.FrameLog != nullptr;
}

Engine::DeviceWork Stats::DrawnWork() { return TheSamples().DrawnWork; }

int64_t Stats::Frames() { return static_cast<int64_t>(TheSamples().Logic.size()); }

void Stats::SetLoadingProbe(std::function<bool()> probe) { TheSamples().LoadingProbe = std::move(probe); }

void Stats::SetScreenProbe(std::function<std::string()> probe) {
    TheSamples().ScreenProbe = std::move(probe);
}

void Stats::SetStep(double seconds) { TheSamples().Step = seconds; }

void Stats::Mark(const std::string& name) {
    TheSamples().Marks[name] = MsSince(ProcessStart);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    TheSamples().MarksPeakMemory[name] = usage.ru_maxrss;
}

void Stats::ResetFrames() {
    auto& s = TheSamples();
    s.Logic.clear();
    s.Draw.clear();
    s.DrawnTriangles.clear();
    s.DrawnFrames.clear();
    s.PlayLogic.clear();
    s.PlayWallMs = 0;
    s.PlayFrames = 0;
    s.MaxDrawCalls = 0;
    s.MaxTriangles = 0;
}

void Stats::SetCounting(bool counting) { TheSamples().Counting = counting; }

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
    out["drawnTriangles"] = Percentiles(s.DrawnTriangles);
    out["liveObjects"] = Engine::Object::LiveCount();
    out["peakLiveObjects"] = s.PeakLive;
    out["peakMemoryKiB"] = usage.ru_maxrss;
    // How often canvases built their batches, graphics their triangles and layouts ran again
    // in the whole run: what stays still should cost none of them.
    const auto& canvas = Engine::UI::CanvasSystem::Stats();
    out["canvasBatchBuilds"] = canvas.BatchBuilds;
    out["canvasGraphicRebuilds"] = canvas.GraphicRebuilds;
    out["canvasLayoutRebuilds"] = canvas.LayoutRebuilds;
    out["playLogicMs"] = Percentiles(s.PlayLogic);
    out["playFramesOver16Ms"] =
        std::count_if(s.PlayLogic.begin(), s.PlayLogic.end(), [](double ms) { return ms > 16.0; });
    if (s.PlayWallMs > 0)
        out["playSpeedOverRealTime"] = static_cast<double>(s.PlayFrames) * s.Step * 1000.0 / s.PlayWallMs;
    if (s.FirstPictureMs)
        out["firstPictureMs"] = *s.FirstPictureMs;
    out["loadingMs"] = s.LoadingMs;
    out["afterLoadingDrawMs"] = s.AfterLoading;
    out["afterLoadingWork"] = nlohmann::json::array();
    for (const auto& work : s.AfterLoadingWork)
        out["afterLoadingWork"].push_back(WorkJson(work));
    out["marksMs"] = s.Marks;
    out["marksPeakMemoryKiB"] = s.MarksPeakMemory;
    // The frames from the 99th percentile up, slowest first, to say what makes them slow.
    std::vector<DrawnFrame> slowest = s.DrawnFrames;
    std::sort(slowest.begin(), slowest.end(),
              [](const DrawnFrame& a, const DrawnFrame& b) { return a.Ms > b.Ms; });
    slowest.resize(std::min(slowest.size(), slowest.size() / 100 + 1));
    out["slowestDrawnFrames"] = nlohmann::json::array();
    for (const auto& frame : slowest) {
        nlohmann::json line = WorkJson(frame.Work);
        line.update({{"ms", frame.Ms},
                     {"frame", frame.Index},
                     {"drawCalls", frame.DrawCalls},
                     {"triangles", frame.Triangles},
                     {"where", frame.Where}});
        out["slowestDrawnFrames"].push_back(std::move(line));
    }
    Engine::Storage::WriteFileAtomic(file, out.dump(2) + "\n");
}

} // namespace Drive
