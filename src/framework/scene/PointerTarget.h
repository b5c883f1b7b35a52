#pragma once

#include <glm/vec2.hpp>

namespace Tech::Vexel {

/// The pointer as a game's input pass reads it once a frame.
struct PointerFrame {
    /// Screen pixels.
    glm::vec2 Position{0.0f};
    /// The button went down in this frame.
    bool Pressed = false;
    bool Held = false;
    bool Released = false;
};

/// What a press can pick. The press captures it: it hears the press, the pointer on every
/// frame the button stays down, and the release, wherever that is, told whether the pointer
/// was still over it. The hover is told as the pointer comes over it and leaves. Nothing by
/// default.
class PointerTarget {
public:
    virtual void PointerPressed(const PointerFrame&) {}
    virtual void PointerDragged(const PointerFrame&) {}
    virtual void PointerReleased(const PointerFrame&, bool over) {}
    virtual void PointerHovered(bool over) {}

protected:
    ~PointerTarget() = default;
};

} // namespace Tech::Vexel
