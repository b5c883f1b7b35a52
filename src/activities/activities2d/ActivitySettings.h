#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/flow/Future.h"
#include "framework/scene/Physical.h"

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Sprite;
} // namespace Engine
namespace Engine::UI {
class Button;
class Image;
} // namespace Engine::UI
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Layouts::Activities::Common::Physicals {
namespace ActivitySettings {
class ActivitySettingsLayout;
}
namespace ActivitySettingsButton {
class ActivitySettingsButtonLayout;
}
namespace SettingsToggle {
class SettingsToggleLayout;
}
} // namespace Client::Layouts::Activities::Common::Physicals

namespace Client::Activities::Activities2D {

/// The panel of choices a game shows before it starts: big choice buttons, small switches and
/// the continue button. It only shows them, sounds their presses, lights the chosen one and
/// reports the continue press; the game keeps the choices and deletes the panel when done.
/// A concrete panel names the template and its three places.
class ActivitySettings : public Tech::Vexel::Physical {
public:
    enum class ButtonType : int32_t { Primary = 0, Peripheral = 1 };

    class ActivitySettingsButton;
    class PrimaryButton;
    class PeripheralButton;

    ActivitySettings(Tech::Vexel::Scope& activity, bool showContinueButton);
    ~ActivitySettings() override;

    Engine::Event<> OnContinueClicked;
    std::vector<Engine::Ref<ActivitySettingsButton>> Buttons;

    virtual Engine::SceneObject& PrimaryButtonHolder() const;
    virtual Engine::SceneObject& PeripheralButtonHolder() const;
    virtual Engine::UI::Button& ContinueButton() const;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Loads, shows and places the buttons, each kind in its holder in the order given.
    Tech::Flow::Routine AddButton(std::vector<Engine::Ref<ActivitySettingsButton>> buttons);
    void HighlightButton(ActivitySettingsButton& button);
    /// Greyed while not interactable; the state it has already changes nothing.
    void SetContinueButtonInteractable(bool state);
    /// As a press of the continue button.
    void Continue();

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    std::vector<Engine::Ref<ActivitySettingsButton>> _peripheralButtons;
    Engine::Ref<Tech::FMOD::FMODEvent> _onClickSound;
    Engine::Ref<Tech::FMOD::FMODEvent> _onContinueSound;
    bool _showContinueButton;
};

/// One button of the panel, with its picture loaded into its scope.
class ActivitySettings::ActivitySettingsButton : public Tech::Vexel::Physical {
public:
    ActivitySettingsButton(Tech::Vexel::Assets::AssetKey image, Tech::Vexel::Scope& scope);
    ~ActivitySettingsButton() override;

    Engine::Event<> OnPressed;

    virtual ButtonType Type() const;
    virtual Engine::UI::Image& ImageComponent() const;
    virtual void GenerateLayout();
    virtual void Highlight(bool) {}
    virtual bool Toggle();
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    Tech::Flow::Routine LoadAndInstantiate();
    void TriggerOnPress() { OnPressed.Raise(); }

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

    Engine::Ref<Engine::Sprite> _sprite;
    Tech::Vexel::Assets::AssetKey _imageEnum;
};

/// A big choice: its picture, a caption, and a lit picture while chosen.
class ActivitySettings::PrimaryButton : public ActivitySettings::ActivitySettingsButton {
public:
    PrimaryButton(std::string text, Tech::Vexel::Assets::AssetKey image, Tech::Vexel::Scope& scope,
                  std::optional<Tech::Vexel::Assets::AssetKey> highlightedImage,
                  std::function<void()> onPress);
    ~PrimaryButton() override;

    ButtonType Type() const override { return ButtonType::Primary; }
    Engine::UI::Image& ImageComponent() const override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void GenerateLayout() override;
    void Highlight(bool on) override;
    void Press() { OnPressed.Raise(); }
    bool IsHighlighted() const noexcept { return _highlighted; }

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    std::shared_ptr<
        Layouts::Activities::Common::Physicals::ActivitySettingsButton::ActivitySettingsButtonLayout>
        _layout;
    std::string _text;
    std::optional<Tech::Vexel::Assets::AssetKey> _highlightedKey;
    Engine::Ref<Engine::Sprite> _highlightedSprite;
    bool _highlighted = false;
};

/// A small switch, on from the start: with four pictures it shows its state by them, with one
/// it is grey while on and white while off.
class ActivitySettings::PeripheralButton : public ActivitySettings::ActivitySettingsButton {
public:
    PeripheralButton(Tech::Vexel::Assets::AssetKey unpressed, Tech::Vexel::Assets::AssetKey pressed,
                     Tech::Vexel::Assets::AssetKey offUnpressed, Tech::Vexel::Assets::AssetKey offPressed,
                     Tech::Vexel::Scope& scope);
    PeripheralButton(Tech::Vexel::Assets::AssetKey image, Tech::Vexel::Scope& scope);
    ~PeripheralButton() override;

    bool IsToggledOn = true;

    ButtonType Type() const override { return ButtonType::Peripheral; }
    Engine::UI::Image& ImageComponent() const override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void GenerateLayout() override;
    bool Toggle() override;
    void SetState(bool on);

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::Common::Physicals::SettingsToggle::SettingsToggleLayout> _layout;
    bool _isUsingCustomPressedSprites = false;
    std::vector<Tech::Vexel::Assets::AssetKey> _customKeys;
    Engine::Ref<Engine::Sprite> _pressedSprite, _offUnpressedSprite, _offPressedSprite;
};

/// The ready-made panel of the common template, with a title and "Play" on its button.
class PlaceholderActivitySettings : public ActivitySettings {
public:
    PlaceholderActivitySettings(Tech::Vexel::Scope& activity, bool showContinueButton);
    ~PlaceholderActivitySettings() override;

    Engine::SceneObject& PrimaryButtonHolder() const override;
    Engine::SceneObject& PeripheralButtonHolder() const override;
    Engine::UI::Button& ContinueButton() const override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetTitle(const std::string& title);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::Common::Physicals::ActivitySettings::ActivitySettingsLayout> _layout;
};

} // namespace Client::Activities::Activities2D
