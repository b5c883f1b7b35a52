/*
 * Turns pointer and selection events into a button state and shows that state as a black overlay
 * on the button's image. Event handlers update the inside, down and selected flags, then one
 * evaluation step derives the state from them and passes it to DoStateTransition. Clicks go
 * through Press, which locks the button while a listener holds a transient. Scale animations, the
 * hover sprite and the help node run beside this, and timers and tweens reach the button through
 * weak handles because they can outlast it.
 */
#include "app/widgets/TeacherDashboardButton.h"

#include "app/services/ShaderManager.h"

#include "app/widgets/PaletteField.h"

#include "framework/flow/Flow.h"
#include "framework/general/Log.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/render/JsonFields.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/TemplateReader.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace Client::UiExtensions {

using Engine::Ref;
using Engine::Weak;
using Engine::UI::Image;
using Engine::UI::PointerButton;
using Tech::Flow::Transient;
using Tech::Vexel::Utility::PhysicalTwinerUtility;
using namespace Engine::JsonFields;

// Copies settings and references only. Listeners, pointer flags, the overlay and running timers
// are left out, so a clone starts idle and builds its own overlay in Awake.
TeacherDashboardButton::TeacherDashboardButton(const TeacherDashboardButton& other)
    : Cloneable(other), HasDefaultColor(other.HasDefaultColor), DefaultColor(other.DefaultColor),
      ShouldAnimate(other.ShouldAnimate), ShouldDoStateTransitions(other.ShouldDoStateTransitions),
      MsToDisplayHelp(other.MsToDisplayHelp), MsToAutoFade(other.MsToAutoFade),
      _interactable(other._interactable), _buttonIcon(other._buttonIcon),
      _buttonHoverOverSprite(other._buttonHoverOverSprite), _helpSceneNode(other._helpSceneNode) {}

void TeacherDashboardButton::Read(Engine::TemplateReader& reader) {
    _interactable = Bool(reader, "interactable", _interactable);
    // HasDefaultColor is set only when the key is present, so a button without a palette keeps the
    // colour its image already has.
    if (Has(reader, "palette")) {
        HasDefaultColor = true;
        DefaultColor = PaletteField(reader, reader.Json(), "palette", DefaultColor);
    }
    ShouldAnimate = Bool(reader, "animate", ShouldAnimate);
    ShouldDoStateTransitions = Bool(reader, "state-transitions", ShouldDoStateTransitions);
    MsToDisplayHelp = Int(reader, "help-after", static_cast<int>(MsToDisplayHelp));
    MsToAutoFade = Int(reader, "help-fades-after", static_cast<int>(MsToAutoFade));
    reader.Reference("icon", _buttonIcon);
    reader.Reference("help", _helpSceneNode);
    if (Has(reader, "hover-sprite"))
        _buttonHoverOverSprite = Engine::RenderAssets::LoadSprite(String(reader, "hover-sprite", ""));
}

void TeacherDashboardButton::RemapReferences(Engine::ReferenceRemap& remap) {
    remap(_buttonIcon);
    remap(_helpSceneNode);
}

// The icon wins over an image on the button's own object. The result is null when there is
// neither.
Image* TeacherDashboardButton::ButtonImage() const {
    if (Image* icon = _buttonIcon.Get())
        return icon;
    return Owner().GetComponent<Image>();
}

void TeacherDashboardButton::Awake() {
    if (ShouldDoStateTransitions) {
        Image* image = ButtonImage();
        _buttonImage = Weak<Image>(image);
        if (image != nullptr) {
            // The colour goes on before the overlay is made, because CreateDownStateImage looks at
            // the image's alpha and refuses one that is fully transparent.
            if (HasDefaultColor)
                image->SetColor(TeacherPlatform::TeacherPlatformColours::GetColor(DefaultColor));
            _downStateImage = Weak<Image>(CreateDownStateImage(image));
        }
    }
    if (Engine::SceneObject* help = _helpSceneNode.Get())
        help->SetActive(false);
    // Remembers the normal sprite, which ShowHoverSprite puts back when the pointer leaves.
    if (ShouldAnimate && _buttonIcon.Get() && _buttonHoverOverSprite)
        _buttonHoverSpriteOrig = _buttonIcon.Get()->GetSprite();
}

Image* TeacherDashboardButton::CreateDownStateImage(Image* parent) {
    if (parent == nullptr || !parent->IsActiveAndEnabled() || parent->GetColor().a <= 0)
        return nullptr;
    auto object = Engine::SceneObject::Create("DownState(Clone)");
    object->AddComponent<Engine::UI::RectTransform>();
    object->AddComponent<Engine::UI::CanvasRenderer>();
    // Keeps a layout group on the parent from arranging the overlay as one more child.
    object->AddComponent<Engine::UI::LayoutElement>().SetIgnoreLayout(true);
    Image& image = object->AddComponent<Image>();
    image.SetSprite(parent->GetSprite());
    image.SetType(parent->GetType());
    image.SetPixelsPerUnitMultiplier(parent->PixelsPerUnitMultiplier());
    image.SetFillCenter(parent->FillCenter());
    image.SetPreserveAspect(parent->PreserveAspect());
    // The overlay covers the whole button, so it must not catch the pointer events meant for what
    // lies beneath.
    image.SetRaycastTarget(false);
    image.SetEnabled(true);
    // The overlay is the parent's shape in black at the state's opacity; the application's
    // button shader is used when the build has one, else the canvas's own shader does the same.
    Ref<Engine::Shader> shader = ShaderManager::Get(Shaders::UnlitButtonDown);
    if (!shader)
        shader = ShaderManager::Get(Shaders::DefaultUI);
    // A material of its own: DoStateTransition writes a colour into it, which would otherwise tint
    // everything sharing the material.
    image.SetMaterial(Engine::New<Engine::Material>(shader));
    object->SetParent(&parent->Owner(), false);
    auto* rect = object->GetComponent<Engine::UI::RectTransform>();
    // Anchors on opposite corners with a zero size delta make the overlay follow the parent's
    // size, whatever it becomes.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    // Starts clear and disabled; DoStateTransition turns it on when a state needs it.
    image.SetColor({0, 0, 0, 0});
    image.SetEnabled(false);
    return &image;
}

// With transitions switched off, not even the state is recorded. Otherwise the state is stored
// before the overlay is looked up, so a button without an overlay still reports its current state.
void TeacherDashboardButton::DoStateTransition(SelectionState state, bool) {
    if (!ShouldDoStateTransitions)
        return;
    _state = state;
    Image* overlay = _downStateImage.Get();
    if (overlay == nullptr)
        return;
    float alpha = 0;
    // The lock outranks the state: a pressed button that is locked gets 0.4, not 0.1. The test
    // reads the _interactable flag and not the Disabled state, so Disabled alone adds no darkness.
    // Normal and Highlighted leave the alpha at 0, which also disables the overlay.
    if (!_interactable)
        alpha = 0.4f;
    else if (state == SelectionState::Pressed && !DisableDownStateImage)
        alpha = 0.1f;
    _overlayAlpha = alpha;
    overlay->SetEnabled(alpha > 0);
    // The button's sprite may have changed since the last transition, through hovering or
    // SetButtonSprite, and the overlay must keep the same shape.
    if (Image* image = _buttonImage.Get(); image && overlay->GetSprite() != image->GetSprite())
        overlay->SetSprite(image->GetSprite());
    Engine::Color black{0, 0, 0, alpha};
    overlay->SetColor(black);
    if (const auto& material = overlay->GetMaterial())
        material->SetColor("_Color", black);
}

// Derives the state from the three flags, so callers must update their flag before they call this.
// The data may be a pointer event or a plain selection event, and the highlight rule differs
// between them.
void TeacherDashboardButton::EvaluateAndTransitionToSelectionState(Engine::UI::BaseEventData* data) {
    if (!IsActiveAndEnabled())
        return;
    auto* pointer = dynamic_cast<Engine::UI::PointerEventData*>(data);
    SelectionState state = SelectionState::Normal;
    if (_isPointerInside && _isPointerDown) {
        state = SelectionState::Pressed;
    } else {
        // A selected button stays highlighted wherever the pointer is, so after a click it usually
        // returns to Highlighted and not to Normal.
        bool highlighted = _hasSelection;
        if (!highlighted && pointer != nullptr) {
            Engine::SceneObject* pressed = pointer->PointerPress.Get();
            Engine::SceneObject* self = &Owner();
            // Two cases highlight an unselected button: a press that began here and was dragged
            // outside, and a hover with no button held on this one. The hover counts only if
            // nothing, or this very object, is the pressed one, so dragging a press from another
            // object across this button leaves it Normal.
            highlighted = (_isPointerDown && !_isPointerInside && pressed == self) ||
                          (!_isPointerDown && _isPointerInside && (pressed == self || pressed == nullptr));
        } else if (!highlighted) {
            // Without pointer data there is no pressed object to compare, so being inside is
            // enough.
            highlighted = _isPointerInside;
        }
        if (highlighted)
            state = SelectionState::Highlighted;
    }
    // IsInteractable is virtual, so a subclass can force Disabled here without touching the
    // _interactable flag.
    DoStateTransition(IsInteractable() ? state : SelectionState::Disabled, false);
}

void TeacherDashboardButton::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Replays the last state, so the locked look appears or goes at once without waiting for the
    // next event.
    DoStateTransition(_state, true);
}

void TeacherDashboardButton::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    DoStateTransition(SelectionState::Normal, false);
    // Listeners of OnClickT take precedence: while there is at least one, OnClick is not raised.
    if (!OnClickT.Empty()) {
        // Locked before the event is raised, so a second press made while the listener works
        // returns at the top of this method.
        _interactable = false;
        DoStateTransition(_state, true);
        auto blocker = Engine::New<Transient>("transient");
        // Attached before the event is raised, so a listener that deletes the transient straight
        // away still unlocks the button.
        blocker->Deleted.Add(this, [weak = Weak<TeacherDashboardButton>(this)](Transient&) {
            if (TeacherDashboardButton* button = weak.Get()) {
                button->_interactable = true;
                button->DoStateTransition(button->_state, true);
            }
        });
        OnClickT.Raise(blocker);
        return;
    }
    OnClick.Raise();
}

// Also records the colour as the default. A call made before Awake therefore survives, since Awake
// applies the default colour again.
void TeacherDashboardButton::SetButtonColour(FontColour colour) {
    Image* image = ButtonImage();
    _buttonImage = Weak<Image>(image);
    if (image == nullptr) {
        Tech::General::Log::Error("WHY NULL: " + Owner().Name());
        return;
    }
    HasDefaultColor = true;
    DefaultColor = colour;
    image->SetColor(TeacherPlatform::TeacherPlatformColours::GetColor(colour));
}

void TeacherDashboardButton::SetButtonSprite(Ref<Engine::Sprite> sprite) {
    Image* image = ButtonImage();
    _buttonImage = Weak<Image>(image);
    if (image != nullptr)
        image->SetSprite(std::move(sprite));
}

// Changes the image alone and leaves DefaultColor as it was. It uses the remembered image, so it
// does nothing until Awake or one of the setters above has found one.
void TeacherDashboardButton::OverrideColour(Engine::Color colour) {
    if (Image* image = _buttonImage.Get())
        image->SetColor(colour);
}

void TeacherDashboardButton::ClearOnClickEvents() {
    OnClick.Clear();
    OnClickT.Clear();
}

void TeacherDashboardButton::Select() {
    auto* system = Engine::UI::EventSystem::Current();
    // Asking for a selection while the event system is in the middle of one is skipped.
    if (system == nullptr || system->AlreadySelecting())
        return;
    system->SetSelectedGameObject(&Owner());
}

bool TeacherDashboardButton::HelpShowing() const {
    Engine::SceneObject* help = _helpSceneNode.Get();
    return help != nullptr && help->ActiveSelf();
}

void TeacherDashboardButton::OnPointerDown(Engine::UI::PointerEventData& data) {
    // A right press only opens the help; the pressed state, the selection and the scale stay
    // untouched.
    if (data.Button == PointerButton::Right) {
        if (_helpSceneNode.Get() && Enabled())
            ShowHelp(true);
        return;
    }
    if (data.Button != PointerButton::Left)
        return;
    if (IsInteractable())
        if (auto* system = Engine::UI::EventSystem::Current())
            system->SetSelectedGameObject(&Owner(), &data);
    if (_helpSceneNode.Get() && Enabled()) {
        // A long press opens the help: with the default of 1000, holding for one second does it.
        // Assigning the new timer also makes any earlier one stale.
        _pressTimer = Engine::New<Tech::Flow::Timer>(MsToDisplayHelp, false, "Click Timer");
        _pressTimer->Deleted.Add(this, [weak = Weak<TeacherDashboardButton>(this)](Transient& timer) {
            TeacherDashboardButton* button = weak.Get();
            // Deletion alone proves nothing, as a timer may end because the press did. The help
            // opens only if this is still the current timer and it ran its full time.
            if (button == nullptr || button->_pressTimer.Get() != &timer)
                return;
            if (static_cast<Tech::Flow::Timer&>(timer).TimedOut)
                button->ShowHelp(true);
        });
    }
    _isPointerDown = true;
    EvaluateAndTransitionToSelectionState(&data);
    // Shrinks slightly and stays so until the release, which overshoots to 1.0099 and then settles
    // at 1.
    if (ShouldAnimate)
        GoToScale(0.99f, true);
}

void TeacherDashboardButton::OnPointerUp(Engine::UI::PointerEventData& data) {
    if (data.Button == PointerButton::Right) {
        if (_helpSceneNode.Get())
            ShowHelp(false);
        return;
    }
    if (data.Button != PointerButton::Left)
        return;
    if (_helpSceneNode.Get()) {
        _pressTimer = nullptr; // the running timer finds itself forgotten and shows nothing
        ShowHelp(false);
    }
    _isPointerDown = false;
    EvaluateAndTransitionToSelectionState(&data);
    if (ShouldAnimate)
        GoToScale(1.0099f, false);
}

void TeacherDashboardButton::OnPointerEnter(Engine::UI::PointerEventData& data) {
    _isPointerInside = true;
    EvaluateAndTransitionToSelectionState(&data);
    if (ShouldAnimate)
        ShowHoverSprite(true);
}

void TeacherDashboardButton::OnPointerExit(Engine::UI::PointerEventData& data) {
    _isPointerInside = false;
    EvaluateAndTransitionToSelectionState(&data);
    if (ShouldAnimate)
        ShowHoverSprite(false);
}

// The click passes through the same checks as a press made in code, so a locked or inactive button
// ignores it.
void TeacherDashboardButton::OnPointerClick(Engine::UI::PointerEventData& data) {
    if (data.Button == PointerButton::Left)
        Press();
}

void TeacherDashboardButton::OnSelect(Engine::UI::BaseEventData& data) {
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState(&data);
}

void TeacherDashboardButton::OnDeselect(Engine::UI::BaseEventData& data) {
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState(&data);
}

// Needs both an icon and a hover sprite; with either absent the button's look does not change on
// hover.
void TeacherDashboardButton::ShowHoverSprite(bool hover) {
    Image* icon = _buttonIcon.Get();
    if (icon == nullptr || !_buttonHoverOverSprite)
        return;
    icon->SetSprite(hover ? _buttonHoverOverSprite : _buttonHoverSpriteOrig);
}

// Deleting the blocker runs the listener added in GoToScale, which stops the tween and puts the
// scale back to 1.
void TeacherDashboardButton::StopScaleAnimation() {
    if (!Transient::IsNullOrDeleted(_currentAnimBlocker))
        _currentAnimBlocker->Delete();
}

// Animates the button's scale, one animation at a time. With hold the scale stays at the target;
// without it a second tween of 0.1 seconds brings it back to 1. The blocker is not deleted when
// the tween ends: it lives until the next animation or the button's destruction, so a held scale
// can still be undone.
void TeacherDashboardButton::GoToScale(float scale, bool hold) {
    // Must come before the new blocker is stored, or it would delete that one and leave the old
    // tween running.
    StopScaleAnimation();
    auto blocker = Engine::New<Transient>("transient");
    _currentAnimBlocker = blocker;
    Engine::SceneObject& object = Owner();
    Weak<Engine::SceneObject> weakObject(&object);
    Engine::TweenOptions options;
    options.Time = 0.05f;
    options.Ease = Engine::EaseType::Linear;
    if (!hold)
        options.OnComplete = [weakObject] {
            if (Engine::SceneObject* target = weakObject.Get()) {
                Engine::TweenOptions settle;
                settle.Time = 0.1f;
                settle.Ease = Engine::EaseType::Linear;
                Engine::Tweener::ScaleTo(*target, {1, 1, 1}, settle);
            }
        };
    Engine::Tweener::ScaleTo(object, {scale, scale, scale}, options);
    blocker->Deleted.Add(this, [weak = Weak<TeacherDashboardButton>(this), weakObject](Transient& ended) {
        TeacherDashboardButton* button = weak.Get();
        Engine::SceneObject* target = weakObject.Get();
        // The button or its object may already be gone when the blocker ends, and then there is no
        // scale left to restore.
        if (button == nullptr || target == nullptr || button->IsDestroyed())
            return;
        Engine::Tweener::Stop(*target);
        target->GetTransform().SetLocalScale({1, 1, 1});
        // Forgets the blocker only if it is still the current one, so a late ending cannot drop
        // its successor.
        if (button->_currentAnimBlocker.Get() == &ended)
            button->_currentAnimBlocker = nullptr;
    });
}

// Asking for what is already so starts nothing, so repeated calls do not restart the animation or
// the fade delay.
void TeacherDashboardButton::ShowHelp(bool shouldShow) {
    Engine::SceneObject* help = _helpSceneNode.Get();
    if (help == nullptr || help->ActiveSelf() == shouldShow)
        return;
    _helpRoutine = Engine::New<Tech::Flow::Coroutine>(
        [self = Weak<TeacherDashboardButton>(this), shouldShow] { return self->HelpRoutine(shouldShow); },
        std::string(), true);
}

Tech::Flow::Routine TeacherDashboardButton::HelpRoutine(bool shouldShow) {
    Weak<Engine::SceneObject> weakHelp = _helpSceneNode;
    // Looks the node up again on each use, because it can be destroyed while the routine waits
    // between steps.
    auto scaleTo = [&weakHelp](glm::vec3 scale, float seconds) -> Ref<Transient> {
        Engine::SceneObject* help = weakHelp.Get();
        if (help == nullptr)
            return Transient::DeletedTransient();
        return PhysicalTwinerUtility::ScaleTo(*help, scale, seconds, Engine::EaseType::Linear);
    };
    // Sets the starting scale in no time. When showing, this happens before the node is activated,
    // so it does not flash at full size before growing over 0.15 seconds.
    co_yield scaleTo(shouldShow ? glm::vec3(0) : glm::vec3(1), 0);
    if (Engine::SceneObject* help = weakHelp.Get())
        help->SetActive(shouldShow);
    co_yield scaleTo(shouldShow ? glm::vec3(1) : glm::vec3(0), 0.15f);
    if (!shouldShow)
        co_return;
    // After the help has opened, the routine waits for the fade delay, 6000 by default, and then
    // hides the help itself.
    co_yield static_cast<long long>(MsToAutoFade);
    // The release of the pointer may have hidden the help during the wait, hence the second look
    // at its state.
    if (Engine::SceneObject* help = weakHelp.Get(); help && help->ActiveSelf())
        ShowHelp(false);
}

// Clears any pressed or highlighted state left from before. A locked button still gets its dark
// overlay, since that depends on the flag.
void TeacherDashboardButton::OnEnable() { DoStateTransition(SelectionState::Normal, true); }

void TeacherDashboardButton::OnDisable() {
    // Puts the normal sprite back, so a button disabled under the pointer does not return with its
    // hover look.
    if (ShouldAnimate)
        ShowHoverSprite(false);
}

void TeacherDashboardButton::OnDestroy() {
    _downStateImage = nullptr;
    StopScaleAnimation();
    OnClick.Clear();
    OnClickT.Clear();
}

} // namespace Client::UiExtensions
