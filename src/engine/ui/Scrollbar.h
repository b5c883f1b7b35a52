/*
 * Declares a slider for a value in a chosen range and a scrollbar whose value and handle size both
 * run from 0 to 1. Both build on Selectable for press, selection and state display, and add
 * dragging on top. Their public setters lead to a private Set, where a flag decides whether
 * listeners hear of the change.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <boost/describe/enum.hpp>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

class RectTransform;

// Each name runs from the end where the value is lowest to the end where it is highest.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
// The list repeats the enumerators by hand; one that is missing here is not found by
// Boost.Describe's reflection.
BOOST_DESCRIBE_ENUM(SlideDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

/// A value between a minimum and a maximum, set by dragging a handle or tapping the track.
class Slider : public Cloneable<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    Slider() = default;
    Slider(const Slider& other);

    // Raised only when the limited value differs from the old one, which can also happen when the
    // range or whole-number setting changes.
    Event<float> OnValueChanged;
    float MinValue() const noexcept { return _min; }
    float MaxValue() const noexcept { return _max; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const noexcept { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const noexcept { return _value; }
    void SetValue(float value) { Set(value, true); }
    // For code that mirrors a value from elsewhere and must not trigger its own listeners.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    // A plain field: assigning it does not move the fill or handle, which follow at the next
    // visual update.
    SlideDirection Direction = SlideDirection::LeftToRight;

    /// The rectangle that grows with the value, and the handle that moves with it.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // Without the threshold the handle follows the pointer from the smallest movement.
    void OnInitializePotentialDrag(PointerEventData& data) override { data.UseDragThreshold = false; }

protected:
    void Read(TemplateReader& reader) override;
    void OnEnable() override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& data);
    float ClampValue(float value) const;

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    // Either may be unset; the visuals skip what is not there.
    Weak<RectTransform> _fill, _handle;
};

/// A handle on a track that shows and sets how far a scroll view is scrolled.
class Scrollbar : public Cloneable<Scrollbar, Selectable>, public IDragHandler, public IBeginDragHandler {
public:
    Scrollbar() = default;
    Scrollbar(const Scrollbar& other);

    Event<float> OnValueChanged;
    float Value() const noexcept { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The handle's share of the track, 0 to 1.
    float Size() const noexcept { return _size; }
    void SetSize(float size);
    // Matches a vertical ScrollRect, whose normalised position is 0 at the bottom.
    SlideDirection Direction = SlideDirection::BottomToTop;
    void SetHandleRect(RectTransform* handle);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void Read(TemplateReader& reader) override;
    void OnEnable() override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    // From the handle's centre to the grabbed point, in the handle's local units; set anew at the
    // start of each drag.
    glm::vec2 _grabOffset{0};
    float _value = 0, _size = 0.2f;
    Weak<RectTransform> _handle;
};

} // namespace Engine::UI
