#pragma once

#include <cstddef>

namespace Engine::UI {

class RectTransform;

/// Runs layouts: marked ones once a frame, before graphics rebuild, or one at once when
/// forced. A layout runs from the highest rectangle whose parent still has a layout group,
/// so that a change inside nested groups resizes everything around it.
class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Lays the rectangle and everything below it out now, as the frame would.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Runs the marked layouts and those whose inputs changed; returns how many ran.
    static size_t RebuildDirty();
    /// Whether anything waits for a layout, without running it.
    static bool RebuildPending();
};

} // namespace Engine::UI
