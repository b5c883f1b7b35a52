#pragma once

#include "engine/core/BoundingBox.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

class RectTransform;
class Scrollbar;

/// A window onto content larger than itself: the content follows drags and the scroll
/// wheel, keeps moving after a flick (inertia) and springs back when pulled past its edges
/// (elasticity).
class ScrollRect : public Cloneable<ScrollRect, Component>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    BOOST_DESCRIBE_NESTED_ENUM(MovementType, Unrestricted, Elastic, Clamped)

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    /// The visible window; the scroll view's own rectangle when none is set.
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport);
    Scrollbar* HorizontalScrollbar() const;
    Scrollbar* VerticalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    bool Horizontal = true;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    /// Seconds the content takes to spring back.
    float Elasticity = 0.1f;
    bool Inertia = true;
    /// The share of the speed left after one second.
    float DecelerationRate = 0.135f;
    float ScrollSensitivity = 1;

    /// Raised with the normalised position whenever the content moved.
    Event<glm::vec2> OnValueChanged;

    glm::vec2 Velocity() const noexcept { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {0, 0}; }
    bool IsDragging() const noexcept { return _dragging; }

    /// 0 at the left or bottom of the content, 1 at the right or top.
    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    /// Runs the movement of one frame; the scene calls it after the updates.
    void LateUpdate() override;

protected:
    void Read(TemplateReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(ReferenceRemap& remap) override;
    /// Moves the content; every movement of the view goes through here.
    void SetContentAnchoredPosition(glm::vec2 position);
    /// Where the content may stand when asked to stand at `position` (locked axes already
    /// kept): a kind that bounds its content narrows it here.
    virtual glm::vec2 ClampContentPosition(glm::vec2 position) const { return position; }
    /// Measures the content and the window again.
    void UpdateBounds();
    void SetNormalizedPositionOnAxis(float value, int axis);

private:
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void UpdateScrollbars(glm::vec2 offset);
    void UpdatePrevData();

    Weak<RectTransform> _content;
    Weak<RectTransform> _viewport;
    Weak<Scrollbar> _horizontalScrollbar;
    Weak<Scrollbar> _verticalScrollbar;
    glm::vec2 _pointerStartLocalCursor{0};
    glm::vec2 _contentStartPosition{0};
    BoundingBox _viewBounds;
    BoundingBox _contentBounds;
    glm::vec2 _velocity{0};
    bool _dragging = false;
    glm::vec2 _prevPosition{0};
    BoundingBox _prevContentBounds;
    BoundingBox _prevViewBounds;
    bool _hasPrev = false;
};

} // namespace Engine::UI
