/*
 * Moves a content rectangle behind a viewport in response to drags, the wheel, scrollbars and
 * leftover speed. The pointer handlers and LateUpdate work out a wanted anchored position, correct
 * it with CalculateOffset where the movement type asks for it, and hand it to
 * SetContentAnchoredPosition, which writes it and measures again. _viewBounds and _contentBounds,
 * both in the viewport's local space, are the state these sums share, so UpdateBounds has to run
 * before they are read. LateUpdate also compares the frame with the last recorded one to refresh
 * the scrollbars and raise OnValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

// Turns a pull past the edge into a smaller shown distance with the same sign, which grows ever
// more slowly and stays below viewSize. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) *
// 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

/// A critically damped spring towards `target`; `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // An overshoot is cut off: going from 0 to 10, a result of 10.2 becomes 10 and the velocity
    // becomes 0, so the spring does not swing around its target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
    }
    return output;
}

} // namespace

// Copies settings and references only. Speed, drag state, measured bounds and the listeners of
// OnValueChanged start at their defaults in the copy.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable(other), Horizontal(other.Horizontal), Vertical(other.Vertical), Movement(other.Movement),
      Elasticity(other.Elasticity), Inertia(other.Inertia), DecelerationRate(other.DecelerationRate),
      ScrollSensitivity(other.ScrollSensitivity), _content(other._content), _viewport(other._viewport),
      _horizontalScrollbar(other._horizontalScrollbar), _verticalScrollbar(other._verticalScrollbar) {}

// A new weak reference member needs a line here as well as in the copy constructor.
void ScrollRect::RemapReferences(ReferenceRemap& remap) {
    remap(_content);
    remap(_viewport);
    remap(_horizontalScrollbar);
    remap(_verticalScrollbar);
}

RectTransform* ScrollRect::Content() const { return _content.Get(); }
void ScrollRect::SetContent(RectTransform* content) { _content = Weak<RectTransform>(content); }
RectTransform& ScrollRect::Viewport() const {
    if (auto* viewport = _viewport.Get())
        return *viewport;
    // The cast to a reference throws std::bad_cast if this object's own transform is not a
    // RectTransform.
    return dynamic_cast<RectTransform&>(GetTransform());
}
void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = Weak<RectTransform>(viewport); }
Scrollbar* ScrollRect::HorizontalScrollbar() const { return _horizontalScrollbar.Get(); }
Scrollbar* ScrollRect::VerticalScrollbar() const { return _verticalScrollbar.Get(); }

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    _horizontalScrollbar = Weak<Scrollbar>(scrollbar);
    // Values the user sets on the bar come back through this listener. UpdateScrollbars writes
    // with SetValueWithoutNotify, so refreshing the bar does not call it again.
    if (scrollbar)
        scrollbar->OnValueChanged.Add(this, [this](float value) { SetNormalizedPositionOnAxis(value, 0); });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    _verticalScrollbar = Weak<Scrollbar>(scrollbar);
    if (scrollbar)
        scrollbar->OnValueChanged.Add(this, [this](float value) { SetNormalizedPositionOnAxis(value, 1); });
}

void ScrollRect::OnEnable() {
    // Records the present layout as the baseline, so LateUpdate reports changes made from here on
    // and measures drag speed from a real position.
    UpdateBounds();
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {0, 0};
}

void ScrollRect::UpdateBounds() {
    RectTransform& viewport = Viewport();
    Engine::Rect view = viewport.GetRect();
    _viewBounds = BoundingBox::MinMax({view.XMin(), view.YMin(), 0}, {view.XMax(), view.YMax(), 0});
    RectTransform* content = Content();
    if (!content) {
        _contentBounds = BoundingBox();
        return;
    }
    // Corners go through world space into the viewport's space, so scale and rotation between the
    // two count. The result is the upright box around the four transformed corners.
    glm::mat4 toView = viewport.WorldToLocalMatrix() * content->LocalToWorldMatrix();
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const auto& corner : content->GetLocalCorners()) {
        glm::vec3 p = glm::vec3(toView * glm::vec4(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    lo.z = hi.z = 0;
    // Content smaller than the window sits at its pivot's side, so it cannot scroll.
    glm::vec3 size = hi - lo, viewSize = _viewBounds.Size();
    // The box is widened to the window's size, shared out by the pivot. A window of 100 with
    // content of 60 and pivot 0.25 has an excess of 40: lo drops by 10 and hi rises by 30.
    // Afterwards the content box is never smaller than the window on either axis.
    glm::vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = viewSize[axis] - size[axis];
        if (excess > 0) {
            lo[axis] -= excess * pivot[axis];
            hi[axis] += excess * (1 - pivot[axis]);
        }
    }
    _contentBounds = BoundingBox::MinMax(lo, hi);
}

// Returns the correction that brings the content's edge back to the window's edge if the content
// moved by `delta`; zero means no gap. With a window of 0 to 100 and content of -50 to 150, a
// delta of 70 puts the low edge at 20, so the offset is -20. Locked axes stay at zero, and the
// 0.001 margin keeps rounding noise from counting as a gap.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0);
    if (Movement == MovementType::Unrestricted)
        return offset;
    glm::vec3 min = _contentBounds.Min(), max = _contentBounds.Max();
    glm::vec3 viewMin = _viewBounds.Min(), viewMax = _viewBounds.Max();
    bool enabled[2] = {Horizontal, Vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis])
            continue;
        float lo = min[axis] + delta[axis], hi = max[axis] + delta[axis];
        if (lo > viewMin[axis] + 0.001f)
            offset[axis] = viewMin[axis] - lo;
        else if (hi < viewMax[axis] - 0.001f)
            offset[axis] = viewMax[axis] - hi;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* content = Content();
    if (!content)
        return;
    glm::vec2 current = content->AnchoredPosition();
    if (!Horizontal)
        position.x = current.x;
    if (!Vertical)
        position.y = current.y;
    // Runs after the locked axes are restored, so an override sees the position that would really
    // be used.
    position = ClampContentPosition(position);
    // Moves shorter than 0.00001 units are dropped, which spares the write and the new
    // measurement.
    glm::vec2 change = position - current;
    if (change.x * change.x + change.y * change.y < 1e-10f)
        return;
    content->SetAnchoredPosition(position);
    // Callers go on to read the bounds, so they must match the new position.
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    // Pressing the content stops a running flick, even if no drag follows.
    if (data.Button == PointerButton::Left)
        _velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.Button != PointerButton::Left || !IsActiveAndEnabled() || !Content())
        return;
    // Both starting points are taken once here. OnDrag measures from them and not from the
    // previous event, so the rubber band's damping does not pile up over a drag.
    UpdateBounds();
    auto local = ScreenPointToLocalPoint(Viewport(), data.Position, data.PressEventCamera());
    _pointerStartLocalCursor = local.value_or(glm::vec2(0));
    _contentStartPosition = Content()->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || data.Button != PointerButton::Left || !IsActiveAndEnabled() || !Content())
        return;
    auto local = ScreenPointToLocalPoint(Viewport(), data.Position, data.PressEventCamera());
    if (!local)
        return;
    UpdateBounds();
    glm::vec2 position = _contentStartPosition + (*local - _pointerStartLocalCursor);
    // CalculateOffset expects a move relative to where the content stands now, not relative to the
    // start of the drag.
    glm::vec2 offset = CalculateOffset(position - Content()->AnchoredPosition());
    position += offset;
    // The offset has already put the content at the edge; taking away the damped part lets it
    // stick out again in the direction of the pull. An offset of -100 in a view of 200 ends about
    // 43 units past the edge. In clamped mode it stays at the edge.
    if (Movement == MovementType::Elastic) {
        glm::vec3 viewSize = _viewBounds.Size();
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.Button == PointerButton::Left)
        _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !Content())
        return;
    UpdateBounds();
    glm::vec2 delta = data.ScrollDelta;
    // A wheel moves a single-axis view along its axis, whichever way the wheel turns.
    if (Vertical && !Horizontal && std::abs(delta.x) > std::abs(delta.y))
        delta.y = delta.x;
    if (Horizontal && !Vertical && std::abs(delta.y) > std::abs(delta.x))
        delta.x = delta.y;
    // With a sensitivity of 1, a delta of 1 moves the content 20 units. The y axis is subtracted,
    // so a positive delta lowers the content and shows what lies higher up.
    constexpr float UnitsPerNotch = 20;
    glm::vec2 position = Content()->AnchoredPosition();
    position.x += delta.x * UnitsPerNotch * ScrollSensitivity;
    position.y -= delta.y * UnitsPerNotch * ScrollSensitivity;
    // Elastic content may go past its edge here; LateUpdate then springs it back.
    if (Movement == MovementType::Clamped)
        position += CalculateOffset(position - Content()->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content();
    if (!content)
        return;
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    // Measured before this frame's movement; UpdateScrollbars later uses the same value to shrink
    // the handles.
    glm::vec2 offset = CalculateOffset({0, 0});
    // While dragging, the pointer alone decides the position. The check on dt also avoids work in
    // a frame where no time passes.
    if (!_dragging && (offset != glm::vec2(0) || _velocity != glm::vec2(0)) && dt > 0) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past the edge the spring takes over from inertia and starts with the flick's speed,
            // so the motion carries on smoothly. Its target is the position plus the offset, which
            // is the edge itself.
            if (Movement == MovementType::Elastic && offset[axis] != 0) {
                float speed = _velocity[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, Elasticity, dt);
                if (std::abs(speed) < 1)
                    speed = 0;
                _velocity[axis] = speed;
            } else if (Inertia) {
                // Raising the rate to the power of dt makes the slowdown independent of the frame
                // rate: at 0.135, a speed of 1000 falls to 135 after one second, in however many
                // frames. Below 1 unit per second it is set to zero, since the decay alone would
                // not end.
                _velocity[axis] *= std::pow(DecelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1)
                    _velocity[axis] = 0;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0;
            }
        }
        if (Movement == MovementType::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && Inertia && dt > 0) {
        // Follows the drag's speed so that a release carries on as a flick. Each frame blends in
        // dt * 10 of the new speed, 20% at 0.02 seconds, and takes it over fully from 0.1 seconds
        // on. It needs _prevPosition from before UpdatePrevData runs below.
        glm::vec2 fresh = (content->AnchoredPosition() - _prevPosition) / dt;
        _velocity = _velocity + (fresh - _velocity) * std::min(dt * 10, 1.0f);
    }
    // A resized window or content counts as a change too, since it alters the normalised position
    // without moving anything.
    if (!_hasPrev || _viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds ||
        content->AnchoredPosition() != _prevPosition) {
        UpdateScrollbars(offset);
        OnValueChanged.Raise(NormalizedPosition());
        // Recorded after the listeners have run, so a move they make is part of the baseline for
        // the next frame.
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    _prevPosition = Content() ? Content()->AnchoredPosition() : glm::vec2(0);
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrev = true;
}

glm::vec2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    glm::vec2 result(0);
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = _contentBounds.Size()[axis], viewSize = _viewBounds.Size()[axis];
        // Nothing is hidden on this axis, so the division below would be by zero or nearly so; the
        // answer is then 0 or 1.
        if (contentSize <= viewSize + 1e-4f) {
            result[axis] = _viewBounds.Min()[axis] > _contentBounds.Min()[axis] ? 1.0f : 0.0f;
            continue;
        }
        // The hidden part before the window's low edge over the whole hidden length. A window of 0
        // to 100 on content of -50 to 250 gives 50 / 200 = 0.25. Content pulled past an edge gives
        // values outside 0 to 1.
        result[axis] = (_viewBounds.Min()[axis] - _contentBounds.Min()[axis]) / (contentSize - viewSize);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedPositionOnAxis(position.x, 0);
    SetNormalizedPositionOnAxis(position.y, 1);
}

// The inverse of NormalizedPosition on one axis. With 200 units hidden and a window starting at 0,
// a value of 0.25 wants the content's low edge at -50. The value is not limited to 0 to 1 here.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = Content();
    if (!content)
        return;
    UpdateBounds();
    float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    float wantedMin = _viewBounds.Min()[axis] - value * hidden;
    float change = wantedMin - _contentBounds.Min()[axis];
    glm::vec2 position = content->AnchoredPosition();
    if (std::abs(change) > 0.01f) {
        position[axis] += change;
        SetContentAnchoredPosition(position);
        // Leftover inertia would otherwise carry the content away from the position just set.
        _velocity[axis] = 0;
    }
}

void ScrollRect::UpdateScrollbars(glm::vec2 offset) {
    glm::vec2 normalized = NormalizedPosition();
    Scrollbar* bars[2] = {_horizontalScrollbar.Get(), _verticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        if (!bars[axis])
            continue;
        float contentSize = _contentBounds.Size()[axis];
        // The handle shows the visible share and shrinks while the content is pulled too far: a
        // window of 100 on content of 400 gives 0.25, or 0.2 with an offset of 20.
        float size = contentSize > 0 ? (_viewBounds.Size()[axis] - std::abs(offset[axis])) / contentSize : 1;
        bars[axis]->SetSize(std::clamp(size, 0.0f, 1.0f));
        bars[axis]->SetValueWithoutNotify(normalized[axis]);
    }
}

} // namespace Engine::UI
