#pragma once

#include "engine/input/KeyCode.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One change of a key in a frame, in the order the changes arrived.
struct KeyEvent {
    KeyCode Key = KeyCode::None;
    bool Down = false;
};

struct Touch {
    int64_t FingerId = 0;
    /// Screen pixels, origin at the bottom left.
    glm::vec2 Position{0.0f};
    glm::vec2 DeltaPosition{0.0f};
    TouchPhase Phase = TouchPhase::Began;
};

/// The polled state of mouse, touch and keyboard for the current frame.
///
/// Positions are in drawable pixels with the origin at the bottom left of the window.
/// Devices queue raw events; BeginFrame applies them. A press and its release that arrive
/// in one frame are split over two: the press is seen, held, for one frame and the release
/// in the next, so even the shortest click is held for one frame. The frames see the events in
/// the order they came: once one waits for the next frame, every later one waits behind it.
class Input {
public:
    /// Button 0 is the primary (left) button, 1 the secondary, 2 the middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MousePosition();
    /// Wheel movement this frame; y is positive away from the user.
    static glm::vec2 MouseScrollDelta();
    static bool MousePresent();

    static size_t TouchCount();
    static Touch GetTouch(size_t index);
    static const std::vector<Touch>& Touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();
    /// The presses and releases of keys this frame, in the order they arrived.
    static const std::vector<KeyEvent>& KeyEvents();
    /// Text typed this frame (UTF-8).
    static const std::string& InputString();

    // Device side: queue events, then start a frame.
    static void QueueMouseMove(glm::vec2 position);
    static void QueueMouseButton(int button, bool down, glm::vec2 position);
    static void QueueScroll(glm::vec2 delta);
    static void QueueTouch(int64_t fingerId, TouchPhase phase, glm::vec2 position);
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(std::string_view text);
    /// Applies the queued events for the frame that begins now.
    static void BeginFrame();
    /// Forgets every press and queued event (focus lost, restart, tests).
    static void Reset();
};

} // namespace Engine
