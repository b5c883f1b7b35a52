/*
 * Collects raw input events and turns them into state that is rebuilt once per frame. The Queue
 * functions append to a queue under a lock; BeginFrame takes the queue, clears what lasted one
 * frame and applies the events in order, putting back those that must wait. The getters read the
 * resulting state without the lock, so they belong on the thread that calls BeginFrame. Call
 * BeginFrame once per frame, before anything reads input.
 */
#include "engine/input/Input.h"

#include "engine/core/StaticReset.h"

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace Engine {

namespace {

enum class Kind { MouseMove, MouseButton, Scroll, TouchEvent, Key, Text };

// The Queue functions fill this with designated initializers, which must follow the declaration
// order, so reordering the fields breaks them.
struct RawEvent {
    Kind What;
    int Button = 0;
    bool Down = false;
    glm::vec2 Position{0.0f};
    int64_t Finger = 0;
    TouchPhase Phase = TouchPhase::Began;
    KeyCode Key = KeyCode::None;
    std::string Text;
};

struct State {
    // Guards Queue alone; the fields below it are used without it.
    std::mutex Lock;
    std::deque<RawEvent> Queue;

    // Held lasts from press to release; Down and Up are set only for the frame in which the change
    // is applied.
    std::array<bool, 3> Held{};
    std::array<bool, 3> Down{};
    std::array<bool, 3> Up{};
    glm::vec2 Mouse{0.0f};
    glm::vec2 Scroll{0.0f};
    bool MouseSeen = false;

    std::vector<Touch> Touches;
    std::unordered_set<int32_t> Keys;
    std::unordered_set<int32_t> KeysDown;
    std::unordered_set<int32_t> KeysUp;
    std::vector<KeyEvent> KeyChanges;
    std::string Typed;
};

// The reset is registered on first use, so a run that never touches input registers nothing.
State& TheState() {
    static State* state = [] {
        StaticReset::Register("Engine.Input", [] { Input::Reset(); });
        return new State();
    }();
    return *state;
}

bool ValidButton(int button) { return button >= 0 && button < 3; }

Touch* FindTouch(State& s, int64_t finger) {
    for (auto& t : s.Touches)
        if (t.FingerId == finger)
            return &t;
    return nullptr;
}

} // namespace

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && TheState().Down[button]; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && TheState().Held[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && TheState().Up[button]; }
glm::vec2 Input::MousePosition() { return TheState().Mouse; }
glm::vec2 Input::MouseScrollDelta() { return TheState().Scroll; }
bool Input::MousePresent() { return TheState().MouseSeen; }
size_t Input::TouchCount() { return TheState().Touches.size(); }
// An index past the end throws std::out_of_range.
Touch Input::GetTouch(size_t index) { return TheState().Touches.at(index); }
// The reference shows the live list, which the next BeginFrame changes; copy it to keep a frame's
// touches.
const std::vector<Touch>& Input::Touches() { return TheState().Touches; }
bool Input::GetKey(KeyCode key) { return TheState().Keys.contains(static_cast<int32_t>(key)); }
bool Input::GetKeyDown(KeyCode key) { return TheState().KeysDown.contains(static_cast<int32_t>(key)); }
bool Input::GetKeyUp(KeyCode key) { return TheState().KeysUp.contains(static_cast<int32_t>(key)); }
const std::vector<KeyEvent>& Input::KeyEvents() { return TheState().KeyChanges; }
bool Input::AnyKey() {
    auto& s = TheState();
    return !s.Keys.empty() || s.Held[0] || s.Held[1] || s.Held[2];
}
bool Input::AnyKeyDown() {
    auto& s = TheState();
    return !s.KeysDown.empty() || s.Down[0] || s.Down[1] || s.Down[2];
}
const std::string& Input::InputString() { return TheState().Typed; }

namespace {
void Push(RawEvent event) {
    auto& s = TheState();
    std::lock_guard lock(s.Lock);
    s.Queue.push_back(std::move(event));
}
} // namespace

void Input::QueueMouseMove(glm::vec2 position) { Push({.What = Kind::MouseMove, .Position = position}); }
void Input::QueueMouseButton(int button, bool down, glm::vec2 position) {
    if (ValidButton(button))
        Push({.What = Kind::MouseButton, .Button = button, .Down = down, .Position = position});
}
void Input::QueueScroll(glm::vec2 delta) { Push({.What = Kind::Scroll, .Position = delta}); }
void Input::QueueTouch(int64_t fingerId, TouchPhase phase, glm::vec2 position) {
    Push({.What = Kind::TouchEvent, .Position = position, .Finger = fingerId, .Phase = phase});
}
void Input::QueueKey(KeyCode key, bool down) { Push({.What = Kind::Key, .Down = down, .Key = key}); }
void Input::QueueText(std::string_view text) { Push({.What = Kind::Text, .Text = std::string(text)}); }

void Input::BeginFrame() {
    auto& s = TheState();
    std::deque<RawEvent> events;
    {
        std::lock_guard lock(s.Lock);
        // Swapping keeps the lock short, and events queued while this frame is processed go to the
        // emptied queue for the next.
        events.swap(s.Queue);
    }
    s.Down = {};
    s.Up = {};
    s.Scroll = glm::vec2(0.0f);
    s.KeysDown.clear();
    s.KeysUp.clear();
    s.KeyChanges.clear();
    s.Typed.clear();
    // Touches that ended last frame leave; the rest start the frame stationary.
    std::erase_if(s.Touches, [](const Touch& t) {
        return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
    });
    for (auto& t : s.Touches) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = glm::vec2(0.0f);
    }

    // Each control (a button, a key, a finger) changes at most once a frame: a second change
    // waits for the next frame, and so does every event after it, whatever its control, so the
    // frames see the events in the order they came. So a press and its release that arrive
    // together are seen as a press held for a frame, then the release; and a tap after erasing
    // and typing in a field waits until the field has had every key, instead of selecting a
    // button that then gets the keys still waiting.
    std::unordered_set<int64_t> changed;
    std::deque<RawEvent> later;
    // Buttons map to -10, -11 and -12, keys and fingers to offsets of their own. The -1 of other
    // events never enters `changed`, since they do not count as changes.
    auto control = [](const RawEvent& e) -> int64_t {
        switch (e.What) {
        case Kind::MouseButton: return -10 - e.Button;
        case Kind::Key: return 1000000 + static_cast<int64_t>(e.Key);
        case Kind::TouchEvent: return 2000000 + e.Finger;
        default: return -1;
        }
    };
    for (RawEvent& e : events) {
        // Once one event waits, the rest follow it unexamined. With a key down, its key up and a
        // text queued together, the first frame applies the press and the next applies the release
        // and the text.
        if (!later.empty()) {
            later.push_back(std::move(e));
            continue;
        }
        int64_t changeId = control(e);
        bool isChange = false;
        switch (e.What) {
        // Only a real flip of the held state counts, so a repeated down from a held key neither
        // delays later events nor shows up as a new press.
        case Kind::MouseButton: isChange = s.Held[e.Button] != e.Down; break;
        case Kind::Key: isChange = s.Keys.contains(static_cast<int32_t>(e.Key)) != e.Down; break;
        // Moves are not changes, so several of them can be applied in one frame.
        case Kind::TouchEvent:
            isChange = e.Phase != TouchPhase::Moved && e.Phase != TouchPhase::Stationary;
            break;
        default: break;
        }
        if (isChange && changed.contains(changeId)) {
            later.push_back(std::move(e));
            continue;
        }
        if (isChange)
            changed.insert(changeId);
        switch (e.What) {
        case Kind::MouseMove:
            s.Mouse = e.Position;
            s.MouseSeen = true;
            break;
        case Kind::Scroll: s.Scroll += e.Position; break;
        case Kind::Text: s.Typed += e.Text; break;
        case Kind::MouseButton:
            s.Mouse = e.Position;
            s.MouseSeen = true;
            // The pointer position above is taken even when the button's state did not change.
            if (!isChange)
                break;
            s.Held[e.Button] = e.Down;
            (e.Down ? s.Down : s.Up)[e.Button] = true;
            break;
        case Kind::Key: {
            auto code = static_cast<int32_t>(e.Key);
            if (!isChange)
                break;
            s.KeyChanges.push_back({e.Key, e.Down});
            if (e.Down) {
                s.Keys.insert(code);
                s.KeysDown.insert(code);
            } else {
                s.Keys.erase(code);
                s.KeysUp.insert(code);
            }
            break;
        }
        case Kind::TouchEvent: {
            Touch* touch = FindTouch(s, e.Finger);
            if (e.Phase == TouchPhase::Began) {
                if (touch)
                    *touch = {e.Finger, e.Position, glm::vec2(0.0f), TouchPhase::Began};
                else
                    s.Touches.push_back({e.Finger, e.Position, glm::vec2(0.0f), TouchPhase::Began});
                break;
            }
            // A move or an end for a finger that is not tracked, for instance after Reset, is
            // dropped.
            if (!touch)
                break;
            // Adds up over the frame: moves from 10 to 13 and then to 18 give 3 + 5 = 8.
            touch->DeltaPosition += e.Position - touch->Position;
            touch->Position = e.Position;
            // Began outlasts moves in the same frame, so that readers still see the touch start.
            if (e.Phase == TouchPhase::Ended || e.Phase == TouchPhase::Canceled)
                touch->Phase = e.Phase;
            else if (touch->Phase != TouchPhase::Began)
                touch->Phase = TouchPhase::Moved;
            break;
        }
        }
    }
    if (!later.empty()) {
        std::lock_guard lock(s.Lock);
        // Going backwards with push_front restores the order: waiting events B and C, with D newly
        // queued, come out as B, C, D.
        for (auto it = later.rbegin(); it != later.rend(); ++it)
            s.Queue.push_front(std::move(*it));
    }
}

// Forgets held buttons, keys and touches without reporting them as released, and drops waiting
// events.
void Input::Reset() {
    auto& s = TheState();
    {
        std::lock_guard lock(s.Lock);
        s.Queue.clear();
    }
    s.Held = {};
    s.Down = {};
    s.Up = {};
    s.Scroll = glm::vec2(0.0f);
    s.Touches.clear();
    s.Keys.clear();
    s.KeysDown.clear();
    s.KeysUp.clear();
    s.KeyChanges.clear();
    s.Typed.clear();
}

} // namespace Engine
