#pragma once

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

#include <boost/describe/enum.hpp>

namespace Engine::UI {

class Graphic;
class Image;

/// The colours a selectable tints its target graphic with, by state.
struct ColorBlock {
    Engine::Color Normal{1, 1, 1, 1};
    Engine::Color Highlighted{0.96f, 0.96f, 0.96f, 1};
    Engine::Color Pressed{0.78f, 0.78f, 0.78f, 1};
    Engine::Color Selected{0.96f, 0.96f, 0.96f, 1};
    Engine::Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1;
    float FadeDuration = 0.1f;
};

/// Sprites a selectable swaps onto its target image, by state.
struct SpriteState {
    Ref<Sprite> Highlighted, Pressed, Selected, Disabled;
};

/// The base of controls the pointer can press: it tracks whether the pointer is inside and
/// down, whether it is selected, and shows the state on a target graphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    BOOST_DESCRIBE_NESTED_ENUM(Transition, None, ColorTint, SpriteSwap)
    BOOST_DESCRIBE_NESTED_ENUM(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled)

    Selectable() = default;
    Selectable(const Selectable& other);

    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value);
    /// Interactable itself and not switched off by a canvas group above.
    bool IsInteractable() const;

    Transition TransitionMode = Transition::ColorTint;
    ColorBlock Colors;
    SpriteState Sprites;
    /// The picture of the normal state; a new one shows at once when the target is an image.
    void SetNormalSprite(Ref<Sprite> sprite);
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    Image* TargetImage() const;

    /// Makes this the selected object of the event system.
    virtual void Select();
    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const noexcept { return _pointerInside; }
    bool IsPointerDown() const noexcept { return _pointerDown; }
    bool HasSelection() const noexcept { return _hasSelection; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(ReferenceRemap& remap) override;
    /// Reads "interactable".
    void Read(TemplateReader& reader) override;
    /// Shows a state on the target graphic.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void Evaluate(bool instant = false);

private:
    bool _interactable = true;
    Weak<Graphic> _targetGraphic;
    Ref<Sprite> _normalSprite;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
};

} // namespace Engine::UI
