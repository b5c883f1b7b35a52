#pragma once

#include "engine/render/GraphicsDevice.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Drive {

/// Frame costs gathered while a script runs.
class Stats {
public:
    /// `where` is the script line the frame was drawn under, kept for the slowest frames.
    static void Record(double logicMs, double drawMs, bool drawn, int64_t drawCalls, int64_t triangles,
                       const std::string& where = {});
    static int64_t Frames();
    /// What the device made and sent in the drawn frames so far, counted or not; what frames
    /// prepared in place of drawn made is left out.
    static Engine::DeviceWork DrawnWork();
    /// Whether a loading screen is up: its frames count as loading time, the others as play.
    static void SetLoadingProbe(std::function<bool()> probe);
    /// The screen on top, which the per-frame log names in each frame's line.
    static void SetScreenProbe(std::function<std::string()> probe);
    /// Game seconds a frame advances, for the speed against real time.
    static void SetStep(double seconds);
    /// Notes the wall-clock time since the process started, and the peak memory so far, under
    /// `name`.
    static void Mark(const std::string& name);
    /// Forgets the frame samples so far (marks, the first picture, loading time and the frames
    /// drawn after loading stay), so that the percentiles describe only what follows.
    static void ResetFrames();
    /// Whether the frames that follow add to the samples: a script leaves out frames that are
    /// not what it measures (the village between two boards of a game) with `false`, and
    /// counts again with `true`. Loading time and the frames drawn after loading still count.
    static void SetCounting(bool counting);
    /// Writes one line of JSON a frame to `file` from now on: its number, when it ended on the
    /// steady clock (seconds, as a profiler's monotonic clock counts them), whether it was
    /// counted and under a loading screen, its logic and drawing times, calls and triangles,
    /// what the device made and sent in it, the times of its parts (`Engine::FrameParts`) and
    /// its script line, to find what the slowest frames spent their time on. False when the file cannot be
    /// made.
    static bool LogFrames(const std::filesystem::path& file);
    /// Writes percentiles of the logic and drawing times, draw calls, triangles, live objects,
    /// peak memory, the canvases' builds, the first picture, the time spent loading, the first frames drawn
    /// after each loading screen with what the device made and sent in them, the speed against real time, the
    /// marks and the slowest counted drawn frames (those at the 99th percentile and above, each with its
    /// script line, calls, triangles and what the device made and sent in it) as JSON.
    static void Write(const std::filesystem::path& file);
};

} // namespace Drive
