#pragma once

#include "app/text/FontColour.h"

#include "framework/flow/Routine.h"
#include "framework/flow/Timer.h"
#include "framework/flow/Transient.h"

#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace Engine {
class Sprite;
class TemplateReader;
} // namespace Engine

namespace Client::UiExtensions {

enum class SelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

/// The application's button. Its pressed and locked looks are a dark overlay over its image;
/// a listener of OnClickT is handed a transient and the button stays locked until the
/// listener deletes it. A long press or a right click shows its help, when it has one.
class TeacherDashboardButton : public Engine::Cloneable<TeacherDashboardButton, Engine::Component>,
                               public Engine::UI::IPointerDownHandler,
                               public Engine::UI::IPointerUpHandler,
                               public Engine::UI::IPointerEnterHandler,
                               public Engine::UI::IPointerExitHandler,
                               public Engine::UI::IPointerClickHandler,
                               public Engine::UI::ISelectHandler,
                               public Engine::UI::IDeselectHandler,
                               public Engine::UI::ISubmitHandler {
public:
    using FontColour = TeacherPlatform::FontColour;

    TeacherDashboardButton() = default;
    TeacherDashboardButton(const TeacherDashboardButton& other);

    Engine::Event<> OnClick;
    Engine::Event<const Engine::Ref<Tech::Flow::Transient>&> OnClickT;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Clicks in code; nothing when the button is inactive or locked.
    void Press();
    void SetButtonColour(FontColour colour);
    void SetButtonSprite(Engine::Ref<Engine::Sprite> sprite);
    void OverrideColour(Engine::Color colour);
    void ClearOnClickEvents();
    virtual bool IsInteractable() const { return _interactable; }
    void Select();

    /// The overlay over an image that shows the pressed and locked looks; none for an image
    /// that is missing, disabled or fully transparent.
    static Engine::UI::Image* CreateDownStateImage(Engine::UI::Image* parent);

    SelectionState CurrentSelectionState() const { return _state; }
    /// The overlay's current alpha: 0.4 locked, 0.1 pressed, 0 otherwise.
    float OverlayAlpha() const { return _overlayAlpha; }
    bool HelpShowing() const;
    bool HasDownStateImage() const { return _downStateImage.Get() != nullptr; }

    void OnPointerDown(Engine::UI::PointerEventData& data) override;
    void OnPointerUp(Engine::UI::PointerEventData& data) override;
    void OnPointerEnter(Engine::UI::PointerEventData& data) override;
    void OnPointerExit(Engine::UI::PointerEventData& data) override;
    void OnPointerClick(Engine::UI::PointerEventData& data) override;
    void OnSelect(Engine::UI::BaseEventData& data) override;
    void OnDeselect(Engine::UI::BaseEventData& data) override;
    /// Submitting with the keyboard or a controller does not click.
    void OnSubmit(Engine::UI::BaseEventData&) override {}

    // Template settings.
    bool HasDefaultColor = false;
    FontColour DefaultColor = FontColour::White;
    bool ShouldAnimate = false;
    bool ShouldDoStateTransitions = true;
    int64_t MsToDisplayHelp = 1000;
    int64_t MsToAutoFade = 6000;

protected:
    void Read(Engine::TemplateReader& reader) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;

    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState(Engine::UI::BaseEventData* data);

    bool DisableDownStateImage = false;

private:
    friend struct TeacherDashboardButtonTestAccess;
    Engine::UI::Image* ButtonImage() const;
    void GoToScale(float scale, bool hold);
    void StopScaleAnimation();
    void ShowHelp(bool shouldShow);
    Tech::Flow::Routine HelpRoutine(bool shouldShow);
    void ShowHoverSprite(bool hover);

    bool _isPointerInside = false;
    bool _isPointerDown = false;
    bool _hasSelection = false;
    bool _interactable = true;
    float _overlayAlpha = 0;
    SelectionState _state = SelectionState::Normal;
    Engine::Weak<Engine::UI::Image> _buttonIcon;
    Engine::Ref<Engine::Sprite> _buttonHoverOverSprite;
    Engine::Ref<Engine::Sprite> _buttonHoverSpriteOrig;
    Engine::Weak<Engine::SceneObject> _helpSceneNode;
    Engine::Weak<Engine::UI::Image> _buttonImage;
    Engine::Weak<Engine::UI::Image> _downStateImage;
    Engine::Ref<Tech::Flow::Transient> _currentAnimBlocker;
    Engine::Ref<Tech::Flow::Timer> _pressTimer;
    Engine::Ref<Tech::Flow::Transient> _helpRoutine;
};

} // namespace Client::UiExtensions
