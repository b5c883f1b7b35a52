#pragma once

#include "framework/scene/Physical.h"
#include "framework/scene/PointerTarget.h"

#include "engine/core/Event.h"

#include <glm/vec2.hpp>

namespace Client::Activities {

/// The pointer as a game hears it in one frame: read once, through OrvaneInput (the one way
/// the automation drives the pointer), with what the main loop's one pick found under a press.
struct ActivityPointer : Tech::Vexel::PointerFrame {
    /// What the game's pick found at the press; empty without a press or without a hit.
    Engine::Weak<Tech::Vexel::Physical> Picked;

    /// The pointer as it is now, before any pick.
    static ActivityPointer Read();
    /// Whether a canvas element that takes presses (a button, a popup's dim: the event system's
    /// TakesPressAt) stands at the point of the screen: what it takes stays on the canvas, and
    /// reaches nothing of the game below. A picture or text that only shows (a score panel, a
    /// header) takes none, so a press on it goes on to the game.
    static bool OnCanvas(glm::vec2 position);
};

/// What hands a game's pointer out once a frame to what follows it without being picked (a
/// dragged piece): the game's main loop. What follows finds it as the scope of the object it
/// moves.
class ActivityPointerSource {
public:
    virtual ~ActivityPointerSource() = default;

    /// Raised by the game's input pass once a frame (HandOut), after what the press picked has
    /// heard the pointer.
    Engine::Event<const ActivityPointer&> HandedOut;
    /// Records the pointer as the latest and raises HandedOut with it.
    void HandOut(const ActivityPointer& pointer);
    /// The pointer as the game last read it (the frame's, once its loop has read it); where a
    /// drag grabs its object.
    const Tech::Vexel::PointerFrame& Latest() const noexcept { return _latest; }
    void SetLatest(const Tech::Vexel::PointerFrame& pointer) const { _latest = pointer; }

    /// The source of the scope the object belongs to, none where that scope hands out no
    /// pointer.
    static ActivityPointerSource* Of(const Tech::Vexel::Physical& physical);

private:
    mutable Tech::Vexel::PointerFrame _latest;
};

} // namespace Client::Activities
