#pragma once

#include "framework/flow/Flow.h"

#include "engine/render/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Tech::Vexel {

/// The pointer as game code reads it: the engine's mouse or touch, unless a simulated press
/// has been injected (the play-through bots tap this way), which then takes precedence.
/// Code that the bots must be able to drive reads the pointer only through this class.
class OrvaneInput {
public:
    static constexpr float ChanceOfTapping = 0.7f;
    static constexpr int64_t MaxTapTime = 300;
    static constexpr int64_t MaxHoldTime = 3000;

    /// Creates the input service that runs Step every frame; once, at start-up.
    static void Initialize();
    /// The per-frame step: ends the begun marks, allows the next injection, moves the jitter.
    static void Step();

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    /// The engine's release only; the end of a simulated press is not reported.
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MousePosition();

    /// A tap of a random duration below 300 ms, with jitter.
    static void SetMouseClick(int button, glm::vec3 position);
    /// A tap that is held up to 3 s longer three times in ten.
    static void SetMouseClickOrHold(int button, glm::vec3 position);
    /// Holds `button` at `position` (screen pixels) for `durationMS`. Only the first injection
    /// between two steps counts, and only for buttons 0 to 2.
    static void SetMouseInput(int button, glm::vec3 position, int64_t durationMS, bool jitter);
    static int64_t RollForClickTime();
    static void AddMouseJitter();

    /// The rectangles of the marker over the simulated pointer, in screen pixels from the lower
    /// left: a cross, preceded by a screen-wide cross in the step a press began. Empty while no
    /// press is held.
    static std::vector<Engine::Rect> DebugVisualRects();
    /// Draws DebugVisualRects in opaque red over the screen.
    static void DrawDebugVisuals();

private:
    static constexpr int MouseButtons = 3;
};

} // namespace Tech::Vexel
