/*
 * Puts a one-button popup over the game and hands the caller its screen as the transient to wait
 * on. The button object loads the popup's template, and a click on it deletes that object.
 */
#include "activities/activities2d/ConfirmReady.h"

#include "assets/Screens.h"
#include "layouts/StickerBookSetupAndPopups.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Client::Activities::Activities2D {

ConfirmReady::ConfirmReady() : GenericScreen(false, false, true) {}

Engine::Ref<Tech::Flow::Transient> ConfirmReady::Show() {
    auto screen = Engine::New<ConfirmReady>();
    // The screen stays held here after the overlay call, so the caller gets the very one that was
    // put up.
    Tech::Vexel::ScreenManager::Overlay(*screen);
    return screen;
}

ConfirmReadyButton::ConfirmReadyButton(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ConfirmReadyButton::ConfirmReadyButton(const ConfirmReadyButton& other) = default;
ConfirmReadyButton::~ConfirmReadyButton() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ConfirmReadyButton::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Popups::ReadyPopup::ReadyPopup);
}

void ConfirmReadyButton::PostInstantiate() {
    Physical::PostInstantiate();
    // Wraps the scene node, so it is made here and not in the constructor.
    _layout = std::make_shared<Layouts::Screens::Popups::ReadyPopup::ReadyPopupLayout>(SceneNode());
    _layout->ReadyButton->OnClick.Add(this, [this] { Delete(); });
}

} // namespace Client::Activities::Activities2D
