/*
 * Slides a panel between StandardPosition and SlideOutPosition with timers, one for each
 * direction. A focus change starts a timer; its ticks pass through ShiftUp or ShiftDown to Shift,
 * which sets the blended position, and its Elapsed handler puts the panel exactly at the end and
 * sets the flag for that end. Both flags are false while the panel is between the ends.
 */
#include "app/widgets/InputSlider.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Client::UiExtensions {

namespace {
/// Turns the direction and blends the length, as a spherical interpolation of two vectors does.
glm::vec3 Slerp(glm::vec3 from, glm::vec3 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float fromLength = glm::length(from), toLength = glm::length(to);
    // A vector of almost no length has no direction to turn, so the blend is linear instead of
    // dividing by zero.
    if (fromLength < 1e-6f || toLength < 1e-6f)
        return from + (to - from) * t;
    const glm::vec3 a = from / fromLength, b = to / toLength;
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    glm::vec3 direction;
    if (angle < 1e-5f) {
        direction = a;
    } else {
        // The part of b at right angles to a. For exactly opposite vectors it vanishes, and the
        // result then runs straight through the origin, still reaching b at t = 1.
        glm::vec3 normal = b - a * cosine;
        const float normalLength = glm::length(normal);
        normal = normalLength < 1e-6f ? glm::vec3(0) : normal / normalLength;
        direction = a * std::cos(angle * t) + normal * std::sin(angle * t);
    }
    return direction * (fromLength + (toLength - fromLength) * t);
}

// The reference can outlast its timer, so a non-null one may still be finished.
bool Running(const Engine::Ref<Tech::Flow::Timer>& timer) { return timer && !timer->IsDeleted(); }
} // namespace

bool InputSlider::IsSliding() const {
    return Running(_animateLoginShiftUp) || Running(_animateLoginShiftDown);
}

void InputSlider::InputFocused() {
    // When the focus hops between two inputs, the loss starts a slide down and the focus that
    // follows within StartDelayMs deletes it before it moves anything, so the panel stays up.
    if (Running(_animateLoginShiftDown)) {
        _animateLoginShiftDown->Delete();
        return;
    }
    _animateLoginShiftUp = Engine::New<Tech::Flow::Timer>(SlideMs, false, "timer");
    Tech::Flow::Timer* timer = _animateLoginShiftUp.Get();
    timer->Tick.Add(this, [this, timer] { ShiftUp(*timer); });
    timer->Elapsed.Add(this, [this] {
        GetTransform().SetLocalPosition(SlideOutPosition);
        _isShiftedUp = true;
    });
}

void InputSlider::InputLostFocus() {
    if (Running(_animateLoginShiftUp)) {
        _animateLoginShiftUp->Delete();
        return;
    }
    _animateLoginShiftDown = Engine::New<Tech::Flow::Timer>(SlideMs, false, "timer");
    Tech::Flow::Timer* timer = _animateLoginShiftDown.Get();
    timer->Tick.Add(this, [this, timer] { ShiftDown(*timer); });
    timer->Elapsed.Add(this, [this] {
        GetTransform().SetLocalPosition(StandardPosition);
        _isShiftedDown = true;
    });
}

void InputSlider::ShiftUp(Tech::Flow::Timer& timer) {
    if (_isShiftedUp)
        return;
    Shift(timer, StandardPosition, SlideOutPosition);
}

void InputSlider::ShiftDown(Tech::Flow::Timer& timer) {
    if (_isShiftedDown)
        return;
    Shift(timer, SlideOutPosition, StandardPosition);
}

void InputSlider::Shift(Tech::Flow::Timer& timer, glm::vec3 from, glm::vec3 to) {
    if (timer.ElapsedMS < StartDelayMs)
        return;
    // At 275 ms this gives (275 - 50) / 450 = 0.5; Slerp clamps a late tick to 1.
    const float t = (timer.ElapsedMS - StartDelayMs) / static_cast<float>(SlideMs - StartDelayMs);
    _isShiftedUp = false;
    _isShiftedDown = false;
    const glm::vec3 blended = Slerp(from, to, t);
    // Only y and z follow the curve; x is held so that the turn does not swing the panel sideways.
    GetTransform().SetLocalPosition(glm::vec3(StandardPosition.x, blended.y, blended.z));
}

void InputSlider::OnDestroy() {
    // The callbacks hold this component's pointer, so no slide may outlive it.
    if (Running(_animateLoginShiftUp))
        _animateLoginShiftUp->Delete();
    if (Running(_animateLoginShiftDown))
        _animateLoginShiftDown->Delete();
}

void InputSlider::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    StandardPosition = Vec3(reader, "standard", StandardPosition);
    SlideOutPosition = Vec3(reader, "slide-out", SlideOutPosition);
}

} // namespace Client::UiExtensions
