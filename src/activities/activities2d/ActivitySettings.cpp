/*
 * Builds an activity's settings panel, with a continue button and primary or peripheral option
 * buttons. Loading fetches the sounds and sprites, and PostInstantiate then creates the layouts
 * and connects the clicks. AddButton loads a batch of buttons side by side and places each in the
 * holder for its type. A press goes from the layout's button to OnPressed, where the panel's click
 * sound and the game's own handlers listen; the continue button goes through Continue to
 * OnContinueClicked. The base panel and base button throw from the members that a concrete class
 * has to supply.
 */
#include "activities/activities2d/ActivitySettings.h"

#include "activities/activities2d/SpriteLoading.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/ActivityCommon.h"

#include "audio/FMODEvent.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"

#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::Activities2D {

using Tech::Flow::Routine;
using Tech::Vexel::Assets::Asset;
using Tech::Vexel::Assets::AssetKey;
namespace CommonPhysicals = Client::Assets::Activities::Common;
using UtilitySounds = Client::FMOD::Banks::UI::sfx::Utility;

namespace {

// Marks a continue button that cannot be pressed, and also a toggle that is on when it has no
// sprites of its own.
constexpr Engine::Color Grey{0.5f, 0.5f, 0.5f, 1};
constexpr Engine::Color White{1, 1, 1, 1};

// Loads one sprite into a field of `owner`. `into` is a raw pointer into that object, which may go
// while the load is under way, so the weak reference is tested before writing. A load that gives
// no value leaves the field as it was. The key is taken by value because the coroutine can outlive
// the caller's argument.
Routine LoadSprite(AssetKey key, Tech::Vexel::Scope* scope, Engine::Ref<Engine::Sprite>* into,
                   Engine::Weak<Tech::Flow::Transient> owner) {
    auto future = LoadSpriteAsync(key, *scope);
    co_yield future;
    if (owner && future->Available())
        *into = future->Value();
}

} // namespace

ActivitySettings::ActivitySettings(Tech::Vexel::Scope& activity, bool showContinueButton)
    : Physical(activity), _showContinueButton(showContinueButton) {}

ActivitySettings::~ActivitySettings() = default;

Engine::SceneObject& ActivitySettings::PrimaryButtonHolder() const {
    throw Engine::NotImplementedError("Primary button holder must be overriden");
}
// AddButton asks only for the holder that matches a button's type, so a panel given no peripheral
// buttons does not reach this.
Engine::SceneObject& ActivitySettings::PeripheralButtonHolder() const {
    throw Engine::NotImplementedError("Peripheral button holder must be overriden");
}
// PostInstantiate fetches the continue button even when it is to be hidden, so every concrete
// panel has to provide one.
Engine::UI::Button& ActivitySettings::ContinueButton() const {
    throw Engine::NotImplementedError("Continue button must be overriden");
}
std::optional<AssetKey> ActivitySettings::MouldKey() const {
    throw Engine::NotImplementedError("Cannot use base as the activity settings, use Placeholder Instead");
}

Routine ActivitySettings::LoadInternal() {
    co_yield Physical::LoadInternal();
    auto& scope = GetScope();
    _onClickSound = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(UtilitySounds::sfx_ModeSelect),
                                                       &scope, false, false, true);
    _onContinueSound = Engine::New<Tech::FMOD::FMODEvent>(
        Client::FMOD::SoundKey(UtilitySounds::sfx_ModeConfirm), &scope, false, false, true);
    // A silent or deleted sound ends the wait too. Without those two tests, a sound that never
    // loads would hold up the whole panel.
    while (!_onClickSound->IsLoaded && !_onClickSound->IsSilent() && !_onClickSound->IsDeleted())
        co_yield nullptr;
    while (!_onContinueSound->IsLoaded && !_onContinueSound->IsSilent() && !_onContinueSound->IsDeleted())
        co_yield nullptr;
}

void ActivitySettings::PostInstantiate() {
    Physical::PostInstantiate();
    // The classroom's own container takes the panel once the teacher's screens have one; until
    // then it lies on the game's canvas like any popup.
    SetCanvasAsParent();
    // A local position is measured from the parent, so it is zeroed after the canvas has become
    // the parent.
    SetLocalPosition(glm::vec3(0));
    auto& button = ContinueButton();
    // A hidden continue button still gets its click handler below, so showing it later needs no
    // further wiring.
    button.Owner().SetActive(_showContinueButton);
    button.OnClick.Add(this, [this] { Continue(); });
}

void ActivitySettings::Continue() {
    // Listeners run before the sound is looked at, so a sound that one of them deletes is skipped.
    OnContinueClicked.Raise();
    if (_onContinueSound && !_onContinueSound->IsDeleted())
        _onContinueSound->Play();
}

// Takes the list by value, since the coroutine still needs it after the barrier. The panel must be
// instantiated by the time the barrier ends, because PlaceholderActivitySettings reads its holders
// from its layout.
Routine ActivitySettings::AddButton(std::vector<Engine::Ref<ActivitySettingsButton>> buttons) {
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("Settings buttons"));
    barrier->DependsOn(this);
    for (auto& button : buttons) {
        // The lambda copies the reference, which keeps the button alive for as long as its loading
        // runs.
        barrier->Add(NewCoroutine([button] { return button->LoadAndInstantiate(); }));
        if (button->Type() == ButtonType::Peripheral)
            _peripheralButtons.push_back(button);
        // The button is listed before it has loaded, so HighlightButton can reach one that has no
        // layout yet.
        Buttons.push_back(button);
        button->DependsOn(this);
    }
    co_yield barrier;
    // Placing waits until the whole batch is done, so buttons enter their holders in the order of
    // the list and not in the order their loads finished.
    for (auto& button : buttons) {
        auto& holder =
            button->Type() == ButtonType::Primary ? PrimaryButtonHolder() : PeripheralButtonHolder();
        button->SetParentAndReset(holder);
        button->OnPressed.Add(this, [this] {
            if (_onClickSound && !_onClickSound->IsDeleted())
                _onClickSound->Play();
        });
    }
}

// Keeps at most one listed button highlighted: with A, B and C in Buttons, passing B turns B on
// and turns A and C off. Buttons holds both types, so peripheral buttons get the call as well.
void ActivitySettings::HighlightButton(ActivitySettingsButton& button) {
    button.Highlight(true);
    for (auto& other : Buttons)
        if (other.Get() != &button)
            other->Highlight(false);
}

void ActivitySettings::SetContinueButtonInteractable(bool state) {
    auto& button = ContinueButton();
    // The tint is written only on a change, so a button already in the requested state keeps the
    // colour it has.
    if (button.Interactable() == state)
        return;
    button.SetInteractable(state);
    if (auto* image = button.Owner().GetComponent<Engine::UI::Image>())
        image->SetColor(state ? White : Grey);
}

// The buttons.

ActivitySettings::ActivitySettingsButton::ActivitySettingsButton(AssetKey image, Tech::Vexel::Scope& scope)
    : Physical(scope), _imageEnum(std::move(image)) {}
ActivitySettings::ActivitySettingsButton::~ActivitySettingsButton() = default;

ActivitySettings::ButtonType ActivitySettings::ActivitySettingsButton::Type() const {
    throw Engine::NotImplementedError("Trying to access parent class");
}
Engine::UI::Image& ActivitySettings::ActivitySettingsButton::ImageComponent() const {
    throw Engine::NotImplementedError("Trying to access parent class");
}
std::optional<AssetKey> ActivitySettings::ActivitySettingsButton::MouldKey() const {
    throw Engine::NotImplementedError("Trying to access parent class");
}
void ActivitySettings::ActivitySettingsButton::GenerateLayout() {
    throw Engine::NotImplementedError("The settings button has no layout");
}
bool ActivitySettings::ActivitySettingsButton::Toggle() {
    throw Engine::NotImplementedError("The settings button does not toggle");
}

Routine ActivitySettings::ActivitySettingsButton::LoadInternal() {
    co_yield Physical::LoadInternal();
    // LoadAndInstantiate instantiates only after loading, so the sprite, if it could be loaded, is
    // in place when PostInstantiate hands it to the image.
    co_yield LoadSprite(_imageEnum, &GetScope(), &_sprite, Engine::Weak<Tech::Flow::Transient>(this));
}

void ActivitySettings::ActivitySettingsButton::PostInstantiate() {
    Physical::PostInstantiate();
    // Has to come before ImageComponent, which in both button classes dereferences the layout
    // created here.
    GenerateLayout();
    ImageComponent().SetSprite(_sprite);
}

// Brings a button from construction to a finished object, and is what AddButton runs for each
// entry. The load runs in a coroutine of its own, whose strong reference keeps the button alive,
// while this routine watches the button's state.
Routine ActivitySettings::ActivitySettingsButton::LoadAndInstantiate() {
    auto load = NewCoroutine([self = Engine::Ref<ActivitySettingsButton>(this)] { return self->Load(); });
    while (!IsLoaded() && !IsInstatiated() && !IsDeleted())
        co_yield nullptr;
    // The wait has three possible endings, so the state is tested again: a deleted button is left
    // alone, and one instantiated elsewhere in the meantime is not instantiated twice.
    if (!IsDeleted() && !IsInstatiated())
        Instantiate();
}

ActivitySettings::PrimaryButton::PrimaryButton(std::string text, AssetKey image, Tech::Vexel::Scope& scope,
                                               std::optional<AssetKey> highlightedImage,
                                               std::function<void()> onPress)
    : ActivitySettingsButton(std::move(image), scope), _text(std::move(text)),
      _highlightedKey(std::move(highlightedImage)) {
    // An empty std::function throws when called, so it is not added to the event.
    if (onPress)
        OnPressed.Add(std::move(onPress));
}
ActivitySettings::PrimaryButton::~PrimaryButton() = default;

Engine::UI::Image& ActivitySettings::PrimaryButton::ImageComponent() const { return *_layout->Image.Get(); }
std::optional<AssetKey> ActivitySettings::PrimaryButton::MouldKey() const {
    return AssetKey(CommonPhysicals::Physicals::ActivitySettingsButton);
}
void ActivitySettings::PrimaryButton::GenerateLayout() {
    _layout = std::make_shared<
        Layouts::Activities::Common::Physicals::ActivitySettingsButton::ActivitySettingsButtonLayout>(
        SceneNode());
}

Routine ActivitySettings::PrimaryButton::LoadInternal() {
    co_yield ActivitySettingsButton::LoadInternal();
    // The highlighted image is optional. Without it _highlightedSprite stays empty, and Highlight
    // leaves the normal sprite showing.
    if (_highlightedKey)
        co_yield LoadSprite(*_highlightedKey, &GetScope(), &_highlightedSprite,
                            Engine::Weak<Tech::Flow::Transient>(this));
}

void ActivitySettings::PrimaryButton::PostInstantiate() {
    // The base call creates _layout through GenerateLayout, so it must precede the two lines that
    // use it.
    ActivitySettingsButton::PostInstantiate();
    _layout->ActivitySettingsButton->OnClick.Add(this, [this] { OnPressed.Raise(); });
    _layout->ButtonText->SetText(_text);
}

void ActivitySettings::PrimaryButton::Highlight(bool on) {
    _highlighted = on;
    if (!_highlightedSprite || !_layout)
        return;
    _layout->Image->SetSprite(on ? _highlightedSprite : _sprite);
}

// The first key goes to the base class as the ordinary sprite, shown while the toggle is on and
// not pressed. The other three are kept in the order pressed, off unpressed, off pressed, and
// LoadInternal reads them by the indices 0, 1 and 2, so both places must change together.
ActivitySettings::PeripheralButton::PeripheralButton(AssetKey unpressed, AssetKey pressed,
                                                     AssetKey offUnpressed, AssetKey offPressed,
                                                     Tech::Vexel::Scope& scope)
    : ActivitySettingsButton(std::move(unpressed), scope), _isUsingCustomPressedSprites(true),
      _customKeys{std::move(pressed), std::move(offUnpressed), std::move(offPressed)} {}
ActivitySettings::PeripheralButton::PeripheralButton(AssetKey image, Tech::Vexel::Scope& scope)
    : ActivitySettingsButton(std::move(image), scope) {}
ActivitySettings::PeripheralButton::~PeripheralButton() = default;

Engine::UI::Image& ActivitySettings::PeripheralButton::ImageComponent() const {
    return *_layout->Image.Get();
}
std::optional<AssetKey> ActivitySettings::PeripheralButton::MouldKey() const {
    return AssetKey(CommonPhysicals::Physicals::SettingsToggle);
}
void ActivitySettings::PeripheralButton::GenerateLayout() {
    _layout = std::make_shared<Layouts::Activities::Common::Physicals::SettingsToggle::SettingsToggleLayout>(
        SceneNode());
}

Routine ActivitySettings::PeripheralButton::LoadInternal() {
    co_yield ActivitySettingsButton::LoadInternal();
    if (_isUsingCustomPressedSprites) {
        auto self = Engine::Weak<Tech::Flow::Transient>(this);
        co_yield LoadSprite(_customKeys[0], &GetScope(), &_pressedSprite, self);
        co_yield LoadSprite(_customKeys[1], &GetScope(), &_offUnpressedSprite, self);
        co_yield LoadSprite(_customKeys[2], &GetScope(), &_offPressedSprite, self);
    }
}

void ActivitySettings::PeripheralButton::PostInstantiate() {
    ActivitySettingsButton::PostInstantiate();
    _layout->SettingsToggleButton->OnClick.Add(this, [this] { OnPressed.Raise(); });
    // Shows the starting state. SetState does nothing without a layout, so a Toggle made before
    // this point changed only the flag, and its result becomes visible here.
    SetState(IsToggledOn);
}

// A click by itself only raises OnPressed, so a listener that wants the state to change calls
// this. The result is the new state: starting from off, the first call returns true and the second
// false.
bool ActivitySettings::PeripheralButton::Toggle() {
    IsToggledOn = !IsToggledOn;
    SetState(IsToggledOn);
    return IsToggledOn;
}

void ActivitySettings::PeripheralButton::SetState(bool on) {
    if (!_layout)
        return;
    auto& image = *_layout->Image.Get();
    if (_isUsingCustomPressedSprites) {
        // With custom sprites the state picks a pair: on shows _sprite and, while held down,
        // _pressedSprite; off shows _offUnpressedSprite and _offPressedSprite.
        image.SetSprite(on ? _sprite : _offUnpressedSprite);
        auto& sprites = _layout->SettingsToggleButton->Sprites;
        // Emptied first, so that no other state sprite set earlier stays beside the new pressed
        // one.
        sprites = {};
        sprites.Pressed = on ? _pressedSprite : _offPressedSprite;
    } else {
        // With a single image the sprite never changes, and the tint alone tells the two states
        // apart.
        image.SetColor(on ? Grey : White);
    }
}

// The ready-made panel.

PlaceholderActivitySettings::PlaceholderActivitySettings(Tech::Vexel::Scope& activity,
                                                         bool showContinueButton)
    : ActivitySettings(activity, showContinueButton) {}
PlaceholderActivitySettings::~PlaceholderActivitySettings() = default;

// This and the two accessors below dereference _layout, so they may be called only once
// PostInstantiate has created it.
Engine::SceneObject& PlaceholderActivitySettings::PrimaryButtonHolder() const {
    return *_layout->ButtonHolder.Get();
}
Engine::SceneObject& PlaceholderActivitySettings::PeripheralButtonHolder() const {
    return *_layout->TogglesHolder.Get();
}
Engine::UI::Button& PlaceholderActivitySettings::ContinueButton() const {
    return *_layout->ContinueButton.Get();
}
std::optional<AssetKey> PlaceholderActivitySettings::MouldKey() const {
    return AssetKey(CommonPhysicals::Physicals::ActivitySettings);
}
void PlaceholderActivitySettings::SetTitle(const std::string& title) {
    // A title given before the layout exists is dropped and not remembered, so set it after the
    // panel has been instantiated.
    if (_layout && _layout->TitleText)
        _layout->TitleText->SetText(title);
}

void PlaceholderActivitySettings::PostInstantiate() {
    // The layout is made before the base call because the base asks for ContinueButton, which
    // reads it. The buttons do this the other way round, since their base class calls
    // GenerateLayout itself.
    _layout =
        std::make_shared<Layouts::Activities::Common::Physicals::ActivitySettings::ActivitySettingsLayout>(
            SceneNode());
    ActivitySettings::PostInstantiate();
}

} // namespace Client::Activities::Activities2D
