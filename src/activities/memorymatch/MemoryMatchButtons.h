/*
 * Declares the wrappers for memory match's buttons and start page. Each names its asset through
 * MouldKey and binds a layout to its scene node in PostInstantiate. The buttons raise an event of
 * their own on a click, so an owner subscribes to the wrapper and needs no knowledge of the
 * layout, whose types are only forward declared here.
 */
#pragma once

#include "activities/activities2d/ActivitySettings.h"

#include "framework/scene/Physical2D.h"

#include "engine/core/Event.h"

#include <memory>

namespace Engine {
class Sprite;
}
namespace Client::Layouts::Activities::MemoryMatch {
namespace UI::RestartButton {
// A shared_ptr member needs no complete type here, so the layout header is included only by the
// source file.
class RestartButtonLayout;
}
namespace UI::PreviewButton {
class PreviewButtonLayout;
}
namespace Settings::MemoryMatchActivitySettings {
class MemoryMatchActivitySettingsLayout;
}
} // namespace Client::Layouts::Activities::MemoryMatch

namespace Client::Activities::Activities2D::MemoryMatch::Physicals {

/// The teacher's button that goes back to the start page, beside the board.
class MemoryMatchRestartButton
    : public Tech::Vexel::CloneableWrapper<MemoryMatchRestartButton, Tech::Vexel::Physical2D> {
public:
    explicit MemoryMatchRestartButton(Tech::Vexel::Scope& scope);
    MemoryMatchRestartButton(const MemoryMatchRestartButton& other);
    ~MemoryMatchRestartButton() override;

    // Raised for each click of the layout's button; the shuffle button inherits it, so the owner
    // tells the two apart by the object it subscribed to.
    Engine::Event<> OnButtonPressed;

    bool IsInteractable() const;
    void SetInteractable(bool interactable);
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool IgnoreLayerChange() const override { return true; }

protected:
    void PostInstantiate() override;
    // Empty until PostInstantiate. Protected, not private, so that the shuffle button can reach
    // it. Copying the button copies the pointer, so a copy shares the layout until its own
    // PostInstantiate replaces it.
    std::shared_ptr<Layouts::Activities::MemoryMatch::UI::RestartButton::RestartButtonLayout> _layout;
};

/// The teacher's button that deals the board again.
class MemoryMatchShuffleButton : public MemoryMatchRestartButton {
public:
    explicit MemoryMatchShuffleButton(Tech::Vexel::Scope& scope);
    MemoryMatchShuffleButton(const MemoryMatchShuffleButton& other);
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

protected:
    // The cloning wrapper above this class is instantiated for the restart button, so the shuffle
    // button has to name its own type here to be copied as a shuffle button. A class derived from
    // this one would need the same override.
    Engine::Ref<Tech::Vexel::Physical> CopyForClone() const override {
        return Engine::New<MemoryMatchShuffleButton>(*this);
    }
    void PostInstantiate() override;
};

/// The teacher's eye: every card up until it is pressed again.
class PreviewButton : public Tech::Vexel::CloneableWrapper<PreviewButton, Tech::Vexel::Physical> {
public:
    explicit PreviewButton(Tech::Vexel::Scope& scope);
    PreviewButton(const PreviewButton& other);
    ~PreviewButton() override;

    Engine::Event<> OnClick;

    void SetSprite(Engine::Ref<Engine::Sprite> sprite);
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

protected:
    void PostInstantiate() override;

private:
    // Empty until PostInstantiate; SetSprite tests it first.
    std::shared_ptr<Layouts::Activities::MemoryMatch::UI::PreviewButton::PreviewButtonLayout> _layout;
};

/// Memory match's start page.
class MemoryMatchActivitySettings : public ActivitySettings {
public:
    MemoryMatchActivitySettings(Tech::Vexel::Scope& activity, bool showContinueButton);
    ~MemoryMatchActivitySettings() override;

    Engine::SceneObject& PrimaryButtonHolder() const override;
    Engine::SceneObject& PeripheralButtonHolder() const override;
    Engine::UI::Button& ContinueButton() const override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::MemoryMatch::Settings::MemoryMatchActivitySettings::
                        MemoryMatchActivitySettingsLayout>
        _layout;
};

} // namespace Client::Activities::Activities2D::MemoryMatch::Physicals
