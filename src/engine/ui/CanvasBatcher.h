#pragma once

#include <cstdint>

namespace Engine::UI {

class Canvas;

/// Turns a canvas's graphics into drawing order: triangles placed in world space, clipped by
/// rectangle masks and tinted by canvas groups, one entry per graphic and texture. The draw
/// list then merges entries that share a look wherever nothing between them overlaps.
class CanvasBatcher {
public:
    /// A number that changes whenever anything that batching reads changes.
    static uint64_t Signature(Canvas& canvas);
    static void Build(Canvas& canvas);
};

} // namespace Engine::UI
