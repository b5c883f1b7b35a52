#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// How long each part of a frame took on the main thread (the update, the physics, each
/// camera's drawing, the present, the wait for the drawing to end), to find what a slow frame
/// spent its time on. A part's name may be given several times in a frame; its times add up.
class FrameParts {
public:
    using Part = std::pair<std::string, double>;

    /// Adds `ms` to the part `name` of the frame under way.
    static void Add(std::string_view name, double ms);
    /// Runs `run`, adding the time it took to the part `name` (also when it throws).
    template <class F>
    static void Time(std::string_view name, F&& run) {
        double start = Now();
        struct Stop {
            std::string_view name;
            double start;
            ~Stop() { Add(name, Now() - start); }
        } stop{name, start};
        std::forward<F>(run)();
    }
    /// Ends the frame under way: its parts, in the order they were first given, become
    /// `Last()`, and the next frame starts with none.
    static void EndFrame();
    /// The parts of the last frame ended.
    static const std::vector<Part>& Last();

private:
    /// Milliseconds on the engine's clock.
    static double Now();
};

} // namespace Engine
