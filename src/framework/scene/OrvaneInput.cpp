/*
 * Adds simulated mouse presses to the engine's real input. SetMouseInput stores a position, marks
 * the button as held and as just pressed, and starts a timer that ends the press; the queries look
 * at these marks first and fall back to the engine. Initialize must have run, because the
 * service's tick calls Step, which clears the just-pressed marks and the lock that otherwise
 * refuses further presses. The debug functions draw the same state as crosses.
 */
#include "framework/scene/OrvaneInput.h"

#include "framework/general/Rand.h"

#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Tech::Vexel {

namespace {
// MouseInput lasts until the button's timer elapses, MouseInputDown only until the next Step. The
// three buttons share one MousePos, which is empty while no position is simulated.
struct InputState {
    std::array<bool, 3> MouseInput{};
    std::array<Engine::Ref<Flow::Timer>, 3> MouseInputTimers;
    std::array<bool, 3> MouseInputDown{};
    std::optional<glm::vec3> MousePos;
    bool InputLockedThisFrame = false;
    bool MouseJitterEnabled = false;
    Engine::Ref<Flow::Service> Service;
    Engine::Ref<Engine::Texture2D> LineTex;
};

InputState& State() {
    static InputState state;
    static bool registered = [] {
        Engine::StaticReset::Register("Tech.Vexel.OrvaneInput", [] {
            auto& s = State();
            // The service and the timers are deleted before the state is replaced, so their
            // callbacks do not go on working on the fresh state.
            if (s.Service)
                s.Service->Delete();
            for (auto& timer : s.MouseInputTimers)
                if (timer)
                    timer->Delete();
            s = InputState();
        });
        return true;
    }();
    (void)registered;
    return state;
}

// Guards the indexing of the three-element arrays; the queries pass other button numbers straight
// to the engine.
bool Valid(int button) { return button >= 0 && button < 3; }

/// Two bars of `length` and `thickness` crossing at `centre`.
void AddCross(std::vector<Engine::Rect>& out, glm::vec2 centre, float length, float thickness) {
    // With centre (100, 50), length 20 and thickness 2 the bars are (90, 49, 20, 2) and (99, 40,
    // 2, 20), as x, y, width and height.
    out.emplace_back(centre.x - length / 2, centre.y - thickness / 2, length, thickness);
    out.emplace_back(centre.x - thickness / 2, centre.y - length / 2, thickness, length);
}
} // namespace

void OrvaneInput::Initialize() {
    auto& state = State();
    state.Service = Engine::New<Flow::Service>("service");
    state.Service->Tick.Add([] { Step(); });
}

void OrvaneInput::Step() {
    auto& state = State();
    state.MouseInputDown.fill(false);
    state.InputLockedThisFrame = false;
    AddMouseJitter();
}

bool OrvaneInput::GetMouseButtonDown(int button) {
    if (Valid(button) && State().MouseInputDown[button])
        return true;
    return Engine::Input::GetMouseButtonDown(button);
}

bool OrvaneInput::GetMouseButton(int button) {
    if (Valid(button) && State().MouseInput[button])
        return true;
    return Engine::Input::GetMouseButton(button);
}

// Simulated presses keep no mark for their end, so this is the engine's answer alone.
bool OrvaneInput::GetMouseButtonUp(int button) { return Engine::Input::GetMouseButtonUp(button); }

glm::vec2 OrvaneInput::MousePosition() {
    if (auto& pos = State().MousePos)
        return glm::vec2(*pos);
    return Engine::Input::MousePosition();
}

void OrvaneInput::SetMouseClick(int button, glm::vec3 position) {
    SetMouseInput(button, position, RollForClickTime(), true);
}

void OrvaneInput::SetMouseClickOrHold(int button, glm::vec3 position) {
    int64_t duration = RollForClickTime();
    // A roll below ChanceOfTapping leaves the short tap time as it is; any other roll lengthens it
    // by a random part of MaxHoldTime.
    if (General::Rand::NextFloat() >= ChanceOfTapping)
        duration += static_cast<int64_t>(General::Rand::NextFloat() * static_cast<float>(MaxHoldTime));
    SetMouseInput(button, position, duration, true);
}

void OrvaneInput::SetMouseInput(int button, glm::vec3 position, int64_t durationMS, bool jitter) {
    auto& state = State();
    // The first press after a Step wins: later ones, even for another button, are dropped silently
    // until the next Step lifts the lock.
    if (state.InputLockedThisFrame || !Valid(button))
        return;
    state.MousePos = position;
    state.MouseInput[button] = true;
    state.MouseInputDown[button] = true;
    // A press that replaces a running one ends when its own time is up, not the earlier one's.
    if (auto& earlier = state.MouseInputTimers[button]; earlier && !earlier->IsDeleted())
        earlier->Delete();
    state.MouseInputTimers[button] = nullptr;
    auto timer = Engine::New<Flow::Timer>(durationMS, false, "timer");
    // When the time is up the button counts as released and MousePosition reports the real mouse
    // again. The state is fetched anew, and only the button number is captured.
    timer->Elapsed.Add([button] {
        auto& s = State();
        s.MouseInput[button] = false;
        s.MousePos.reset();
        s.MouseInputTimers[button] = nullptr;
    });
    state.MouseInputTimers[button] = timer;
    state.MouseJitterEnabled = jitter;
    state.InputLockedThisFrame = true;
}

int64_t OrvaneInput::RollForClickTime() {
    return static_cast<int64_t>(General::Rand::NextFloat() * static_cast<float>(MaxTapTime));
}

void OrvaneInput::AddMouseJitter() {
    auto& state = State();
    if (!state.MousePos || !state.MouseJitterEnabled)
        return;
    // On a screen 1000 pixels high the distance is 20, scaled by a random factor and sign for each
    // axis. The result is added to the stored position, so the steps accumulate over the ticks of
    // a press instead of circling its starting point.
    float distance = static_cast<float>(Engine::Screen::Height()) / 50.0f;
    state.MousePos->x += distance * (General::Rand::NextBool() ? 1.0f : -1.0f) * General::Rand::NextFloat();
    state.MousePos->y += distance * (General::Rand::NextBool() ? 1.0f : -1.0f) * General::Rand::NextFloat();
}

std::vector<Engine::Rect> OrvaneInput::DebugVisualRects() {
    auto& state = State();
    std::vector<Engine::Rect> rects;
    if (!state.MousePos)
        return rects;
    glm::vec2 centre(*state.MousePos);
    float height = static_cast<float>(Engine::Screen::Height());
    float length = height / 10;
    float thickness = length / 10;
    // On a screen 1000 high a held press shows bars of 100 by 10. Until the Step after the press
    // begins, bars of 1000 by 5 are added and the inner cross grows to 150 by 15.
    if (std::ranges::any_of(state.MouseInputDown, [](bool down) { return down; })) {
        AddCross(rects, centre, height, height / 200);
        length = 0.15f * height;
        thickness = 3 * height / 200;
    }
    AddCross(rects, centre, length, thickness);
    return rects;
}

void OrvaneInput::DrawDebugVisuals() {
    auto rects = DebugVisualRects();
    if (rects.empty())
        return;
    auto& state = State();
    // Created on the first draw and kept in the state until a reset. One red pixel is enough, as
    // it is stretched over each bar, and Apply is needed for the SetPixel change to reach the
    // texture that is drawn.
    if (!state.LineTex) {
        state.LineTex = Engine::New<Engine::Texture2D>(1, 1);
        state.LineTex->SetPixel(0, 0, Engine::Color(1, 0, 0, 1));
        state.LineTex->Apply();
    }
    for (const auto& rect : rects)
        Engine::Graphics::BlitToRect(state.LineTex, nullptr, rect);
}

} // namespace Tech::Vexel
