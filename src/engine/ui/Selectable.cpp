/*
 * Keeps the pointer, press and selection flags of a control and shows the resulting state on its
 * target graphic. The event handlers change a flag and call Evaluate, which derives one state from
 * the flags and passes it to DoStateTransition for a tint or a sprite swap. The state itself is
 * never stored, so whatever alters a flag has to call Evaluate for the look to follow.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine::UI {

// Pointer and selection flags start cleared in the copy, and the normal sprite is picked up anew
// from its image.
Selectable::Selectable(const Selectable& other)
    : Component(other), TransitionMode(other.TransitionMode), Colors(other.Colors), Sprites(other.Sprites),
      _interactable(other._interactable), _targetGraphic(other._targetGraphic) {}

void Selectable::RemapReferences(ReferenceRemap& remap) { remap(_targetGraphic); }

void Selectable::SetInteractable(bool value) {
    if (value == _interactable)
        return;
    _interactable = value;
    if (!value) {
        // A control that is switched off must not remain the selected object. The flag is already
        // cleared here, so a state derived during the deselection is Disabled.
        if (auto* system = EventSystem::Current();
            system && system->CurrentSelectedGameObject() == OwnerOrNull())
            system->SetSelectedGameObject(nullptr);
    }
    Evaluate();
}

bool Selectable::IsInteractable() const {
    // The owner is tested first because the canvas group lookup needs one.
    return _interactable && OwnerOrNull() && CanvasGroup::For(Owner()).Interactable;
}

Graphic* Selectable::TargetGraphic() const { return _targetGraphic.Get(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = Weak<Graphic>(graphic);
    Evaluate(true);
}

Image* Selectable::TargetImage() const { return dynamic_cast<Image*>(_targetGraphic.Get()); }

void Selectable::Select() {
    auto* system = EventSystem::Current();
    // Does nothing while a selection change is under way, so handlers of that change cannot start
    // another inside it.
    if (!system || system->AlreadySelecting())
        return;
    system->SetSelectedGameObject(&Owner());
}

// The order of the checks is the priority. A press shows only while the pointer is inside:
// dragging off with the button held falls back to Selected or Normal, and coming back shows
// Pressed again.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (_pointerDown && _pointerInside)
        return SelectionState::Pressed;
    if (_hasSelection)
        return SelectionState::Selected;
    if (_pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Evaluate(bool instant) {
    if (!OwnerOrNull() || !IsActiveAndEnabled())
        return;
    DoStateTransition(CurrentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* target = _targetGraphic.Get();
    if (!target)
        return;
    if (TransitionMode == Transition::ColorTint) {
        // Indexed by the state's number, so the order must match SelectionState: Pressed is 2 and
        // picks the third entry. The sprite list below depends on the same order.
        Engine::Color colours[] = {Colors.Normal, Colors.Highlighted, Colors.Pressed, Colors.Selected,
                                   Colors.Disabled};
        Engine::Color c = colours[static_cast<int>(state)] * Colors.ColorMultiplier;
        target->CrossFadeColor(c, instant ? 0.0f : Colors.FadeDuration, true, true);
    } else if (TransitionMode == Transition::SpriteSwap) {
        if (auto* image = TargetImage()) {
            // Remembered before the first swap, while the image still shows its own picture; later
            // the image may hold the sprite of another state.
            if (!_normalSprite)
                _normalSprite = image->GetSprite();
            Ref<Sprite> sprites[] = {_normalSprite, Sprites.Highlighted, Sprites.Pressed, Sprites.Selected,
                                     Sprites.Disabled};
            Ref<Sprite> chosen = sprites[static_cast<int>(state)];
            // A state without a sprite of its own shows the normal one.
            image->SetSprite(chosen ? chosen : _normalSprite);
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.Button != PointerButton::Left)
        return;
    if (IsInteractable())
        Select();
    // Set even when the control is not interactable; the state stays Disabled then, but turns to
    // Pressed if it is switched on while held with the pointer inside.
    _pointerDown = true;
    Evaluate();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.Button != PointerButton::Left)
        return;
    _pointerDown = false;
    Evaluate();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    Evaluate();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    Evaluate();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    Evaluate();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    Evaluate();
}

void Selectable::OnEnable() {
    // Without a living target, a Graphic on the same object is used.
    if (!_targetGraphic.IsAlive())
        _targetGraphic = Weak<Graphic>(GetComponent<Graphic>());
    Evaluate(true);
}

void Selectable::OnDisable() {
    // Cleared because a disabled control may miss the matching exit, release or deselect event.
    // The tint is reset directly, since Evaluate acts only on an active control.
    _pointerDown = _pointerInside = _hasSelection = false;
    auto* target = _targetGraphic.Get();
    if (target && !target->IsDestroyed() && TransitionMode == Transition::ColorTint)
        target->CrossFadeColor(Colors.Normal, 0, true, true);
}

void Selectable::SetNormalSprite(Ref<Sprite> sprite) {
    _normalSprite = sprite;
    // In other states the picture is only stored, so it does not cover the sprite of the current
    // state. The move comes after the copy into _normalSprite.
    if (auto* image = TargetImage(); image && CurrentSelectionState() == SelectionState::Normal)
        image->SetSprite(std::move(sprite));
}

} // namespace Engine::UI
