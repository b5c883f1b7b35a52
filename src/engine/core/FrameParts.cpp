/*
 * Sums named times for the frame under way in Current, and EndFrame copies them to Last for
 * readers. The state is one static without a lock, so calls belong on one thread.
 */
#include "engine/core/FrameParts.h"

#include "engine/core/Clock.h"

namespace Engine {

namespace {
struct Frames {
    std::vector<FrameParts::Part> Current;
    std::vector<FrameParts::Part> Last;
    /// Parts of `Current` in use; the rest keep their names' storage for the next frames.
    size_t Used = 0;
};

Frames& TheFrames() {
    static Frames frames;
    return frames;
}
} // namespace

void FrameParts::Add(std::string_view name, double ms) {
    auto& f = TheFrames();
    for (size_t i = 0; i < f.Used; ++i)
        if (f.Current[i].first == name) {
            f.Current[i].second += ms;
            return;
        }
    if (f.Used == f.Current.size())
        f.Current.emplace_back();
    f.Current[f.Used].first.assign(name);
    f.Current[f.Used].second = ms;
    ++f.Used;
}

void FrameParts::EndFrame() {
    auto& f = TheFrames();
    // Copied, not swapped, so that Current keeps its strings for reuse. A reference obtained from
    // Last() shows the new figures after this.
    f.Last.resize(f.Used);
    for (size_t i = 0; i < f.Used; ++i) {
        f.Last[i].first.assign(f.Current[i].first);
        f.Last[i].second = f.Current[i].second;
    }
    f.Used = 0;
}

const std::vector<FrameParts::Part>& FrameParts::Last() { return TheFrames().Last; }

double FrameParts::Now() { return Clock::Seconds() * 1000.0; }

} // namespace Engine
