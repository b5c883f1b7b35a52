#pragma once

#include "framework/scene/Physical.h"

#include <glm/vec2.hpp>

namespace Client::Activities {

/// The pointer as a game hears it in one frame: read once, through OrvaneInput (the one way
/// the automation drives the pointer), with what the main loop's one pick found under a press.
struct ActivityPointer {
    /// Screen pixels.
    glm::vec2 Position{0.0f};
    /// The button went down in this frame.
    bool Pressed = false;
    bool Held = false;
    bool Released = false;
    /// What the game's pick found at the press; empty without a press or without a hit.
    Engine::Weak<Tech::Vexel::Physical> Picked;

    /// The pointer as it is now, before any pick.
    static ActivityPointer Read();
};

} // namespace Client::Activities
