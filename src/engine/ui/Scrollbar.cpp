/*
 * Implements two controls that turn a pointer position into a value along a track. In both, a new
 * value goes through Set, which limits it, stores it, moves the visuals and raises OnValueChanged
 * last, so listeners find the control up to date. The visuals are placed purely by anchors, which
 * are fractions of the parent rectangle, so they follow when the track changes size. Slider jumps
 * to the pointer, while Scrollbar remembers where its handle was grabbed and moves it from there.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {
int AxisOf(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
bool Reversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

/// The fraction along the track's axis of a screen point, 0 at the track's start.
std::optional<float> FractionOnTrack(RectTransform& track, glm::vec2 screen, const EventCamera* camera,
                                     int axis, bool reversed) {
    // Gives no value when the point cannot be mapped or the track has no length, and the caller
    // then leaves its value alone. On a track starting at -50 with a length of 200, a local
    // position of 0 gives 0.25, or 0.75 when reversed. Points beyond the ends count as the ends.
    auto local = ScreenPointToLocalPoint(track, screen, camera);
    if (!local)
        return std::nullopt;
    Engine::Rect r = track.GetRect();
    float size = r.Size()[axis];
    if (size <= 0)
        return std::nullopt;
    float t = std::clamp(((*local)[axis] - r.Position()[axis]) / size, 0.0f, 1.0f);
    return reversed ? 1 - t : t;
}
} // namespace

// The listeners of OnValueChanged are not carried over to the copy.
Slider::Slider(const Slider& other)
    : Cloneable(other), Direction(other.Direction), _min(other._min), _max(other._max), _value(other._value),
      _wholeNumbers(other._wholeNumbers), _fill(other._fill), _handle(other._handle) {}

void Slider::RemapReferences(ReferenceRemap& remap) {
    Selectable::RemapReferences(remap);
    remap(_fill);
    remap(_handle);
}

float Slider::ClampValue(float value) const {
    // std::clamp needs its bounds in order, so a minimum above the maximum is swapped for the
    // check.
    float v = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::SetMinValue(float value) {
    _min = value;
    Set(_value, true);
    // Set returns early when the value still fits, yet its fraction may have changed: 5 in a range
    // of 0 to 10 stands at 0.5, and at 0.25 once the maximum is 20. The visuals are therefore
    // updated here in any case.
    UpdateVisuals();
}
void Slider::SetMaxValue(float value) {
    _max = value;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

// An empty range gives 0 instead of a division by zero.
float Slider::NormalizedValue() const { return _max == _min ? 0 : (_value - _min) / (_max - _min); }
void Slider::SetNormalizedValue(float value) { SetValue(_min + (_max - _min) * value); }

void Slider::Set(float value, bool notify) {
    float clamped = ClampValue(value);
    // Compared after limiting and rounding, so dragging within one whole step raises no repeated
    // events.
    if (clamped == _value)
        return;
    _value = clamped;
    UpdateVisuals();
    if (notify)
        OnValueChanged.Raise(_value);
}

void Slider::SetFillRect(RectTransform* fill) {
    _fill = Weak<RectTransform>(fill);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* handle) {
    _handle = Weak<RectTransform>(handle);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = AxisOf(Direction);
    float t = NormalizedValue();
    bool reversed = Reversed(Direction);
    if (auto* fill = _fill.Get()) {
        glm::vec2 min(0), max(1);
        // The fill grows from the end where the value starts: at 0.3 it spans 0 to 0.3, or 0.7 to
        // 1 when reversed.
        if (reversed)
            min[axis] = 1 - t;
        else
            max[axis] = t;
        fill->SetAnchors(min, max);
    }
    if (auto* handle = _handle.Get()) {
        glm::vec2 min(0), max(1);
        // Both anchors meet in one point along the axis, so the handle keeps its own length there
        // and spans the track across it.
        min[axis] = max[axis] = reversed ? 1 - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(PointerEventData& data) {
    RectTransform* handle = _handle.Get();
    // Anchors are fractions of the parent, so the pointer is measured in the parent of the handle,
    // or else of the fill. Without either, the slider's own rectangle is the track.
    RectTransform* track = handle && handle->ParentRectTransform() ? handle->ParentRectTransform()
                           : _fill.Get() && _fill->ParentRectTransform()
                               ? _fill->ParentRectTransform()
                               : &dynamic_cast<RectTransform&>(GetTransform());
    if (auto t = FractionOnTrack(*track, data.Position, data.PressEventCamera(), AxisOf(Direction),
                                 Reversed(Direction)))
        SetNormalizedValue(*t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The base class handles selection and the pressed look first; then a tap on the track moves
    // the value at once, without waiting for a drag.
    Selectable::OnPointerDown(data);
    if (data.Button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable())
        UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked on each event, so a slider switched off during a drag stops following.
    if (data.Button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable())
        UpdateDrag(data);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

Scrollbar::Scrollbar(const Scrollbar& other)
    : Cloneable(other), Direction(other.Direction), _value(other._value), _size(other._size),
      _handle(other._handle) {}

void Scrollbar::RemapReferences(ReferenceRemap& remap) {
    Selectable::RemapReferences(remap);
    remap(_handle);
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    _handle = Weak<RectTransform>(handle);
    UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
    size = std::clamp(size, 0.0f, 1.0f);
    if (size == _size)
        return;
    _size = size;
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _value)
        return;
    _value = value;
    UpdateVisuals();
    if (notify)
        OnValueChanged.Raise(_value);
}

void Scrollbar::UpdateVisuals() {
    auto* handle = _handle.Get();
    if (!handle)
        return;
    int axis = AxisOf(Direction);
    // The handle travels over the part of the track it does not cover. With a size of 0.2 and a
    // value of 0.5 it spans 0.4 to 0.6, and at 1 it ends exactly at the track's end.
    float start = (1 - _size) * (Reversed(Direction) ? 1 - _value : _value);
    glm::vec2 min(0), max(1);
    min[axis] = start;
    max[axis] = start + _size;
    handle->SetAnchors(min, max);
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    // Keeps the distance from the handle's centre to the grabbed point, so the handle does not
    // jump under the pointer. It stays zero if the point cannot be mapped.
    _grabOffset = {0, 0};
    if (auto* handle = _handle.Get()) {
        if (auto local = ScreenPointToLocalPoint(*handle, data.Position, data.PressEventCamera()))
            _grabOffset = *local - handle->GetRect().Center();
    }
}

void Scrollbar::OnDrag(PointerEventData& data) {
    auto* handle = _handle.Get();
    if (!handle || !handle->ParentRectTransform() || !IsInteractable())
        return;
    RectTransform& track = *handle->ParentRectTransform();
    int axis = AxisOf(Direction);
    auto local = ScreenPointToLocalPoint(track, data.Position, data.PressEventCamera());
    if (!local)
        return;
    Engine::Rect r = track.GetRect();
    float handleSize = r.Size()[axis] * _size;
    float free = r.Size()[axis] - handleSize;
    // A handle that fills the track has nowhere to go, and the division below needs a positive
    // length.
    if (free <= 0)
        return;
    // The distance from the track's start to where the handle's near edge should be. On a track of
    // 200 with a size of 0.2 the handle is 40 long and 160 are free; a pointer at 100 that grabbed
    // the centre gives 80 / 160 = 0.5.
    float centre = (*local)[axis] - _grabOffset[axis] - r.Position()[axis] - handleSize * 0.5f;
    float t = std::clamp(centre / free, 0.0f, 1.0f);
    SetValue(Reversed(Direction) ? 1 - t : t);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

} // namespace Engine::UI
