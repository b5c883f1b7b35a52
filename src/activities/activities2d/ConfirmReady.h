#pragma once

#include "framework/scene/Physical.h"
#include "framework/scene/Screen.h"

#include <memory>

namespace Client::Layouts::Screens::Popups::ReadyPopup {
class ReadyPopupLayout;
}

namespace Client::Activities::Activities2D {

class ConfirmReadyButton;

/// The ready popup: one big button over the game. Show() overlays it and returns what a
/// routine waits on; it ends when the child presses the button, and the screen below gets the
/// focus back.
class ConfirmReady : public Tech::Vexel::GenericScreen<ConfirmReadyButton> {
public:
    ConfirmReady();
    static Engine::Ref<Tech::Flow::Transient> Show();
};

/// The popup's one object: the button deletes it, which takes the screen off the stack.
class ConfirmReadyButton : public Tech::Vexel::CloneableWrapper<ConfirmReadyButton, Tech::Vexel::Physical> {
public:
    explicit ConfirmReadyButton(Tech::Vexel::Scope& scope);
    ConfirmReadyButton(const ConfirmReadyButton& other);
    ~ConfirmReadyButton() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Screens::Popups::ReadyPopup::ReadyPopupLayout> _layout;
};

} // namespace Client::Activities::Activities2D
