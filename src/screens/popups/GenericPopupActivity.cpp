/*
 * Asks a yes/no question and hands the answer to a callback. Spawn wraps Show in a coroutine,
 * which loads the popup, instantiates it and fills in the message. Both buttons lead to Answer,
 * which raises OnConfirm and then deletes the popup. If the scope or the popup is gone before the
 * setup ends, the callback is not called.
 */
#include "screens/popups/GenericPopupActivity.h"

#include "assets/Screens.h"
#include "layouts/StickerBookSetupAndPopups.h"

#include "app/localisation/LanguageExtensions.h"
#include "app/localisation/LocalisationManager.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/TraversableInput.h"

#include "framework/flow/Coroutine.h"

#include "engine/scene/SceneObject.h"

namespace Client::Screens::Popups {

GenericPopupActivity::GenericPopupActivity(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
GenericPopupActivity::GenericPopupActivity(const GenericPopupActivity& other) : CloneableWrapper(other) {}
GenericPopupActivity::~GenericPopupActivity() = default;

std::optional<Tech::Vexel::Assets::AssetKey> GenericPopupActivity::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::Popups::ActivityGenericPopup::ActivityGenericPopup);
}

Engine::Ref<Tech::Flow::Coroutine> GenericPopupActivity::Spawn(const std::string& messageText,
                                                               Tech::Vexel::Scope& scope,
                                                               std::function<void(bool)> onConfirmation) {
    // Held weakly, so a waiting question does not keep its scope alive; Show checks it again.
    Engine::Weak<Tech::Vexel::Scope> weak(&scope);
    return Engine::New<Tech::Flow::Coroutine>(
        [messageText, weak, onConfirmation] { return Show(messageText, weak, onConfirmation); },
        std::string(), true);
}

// Parameters are taken by value because the coroutine frame must own them across the co_yield.
Tech::Flow::Routine GenericPopupActivity::Show(std::string messageText,
                                               Engine::Weak<Tech::Vexel::Scope> scope,
                                               std::function<void(bool)> onConfirmation) {
    auto* owner = scope.Get();
    if (owner == nullptr || owner->IsDeleted())
        co_return;
    auto popup = Engine::New<GenericPopupActivity>(*owner);
    co_yield popup->Load();
    // The popup can be deleted while it loads, so this is checked before anything is built.
    if (popup->IsDeleted())
        co_return;
    // Must come before any use of _layout, which PostInstantiate creates.
    popup->Instantiate();
    popup->SetCanvasAsParent();
    using Client::Localisation::LocalisationManager;
    popup->_layout->Message->SetText(messageText);
    popup->_layout->Message->SetBold(
        Client::Localisation::LanguageExtensions::GetFontStyle(LocalisationManager::CurrentLanguage()) == 1);
    // An empty callback is not subscribed, since calling an empty std::function throws.
    if (onConfirmation)
        popup->OnConfirm.Add(popup.Get(), [onConfirmation](bool yes) { onConfirmation(yes); });
}

void GenericPopupActivity::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->ConfirmButton->OnClick.Add(this, [this] { Answer(true); });
    _layout->DeclineButton->OnClick.Add(this, [this] { Answer(false); });
    Client::UiExtensions::TraversableInput::ClearAnyFocus();
}

void GenericPopupActivity::Answer(bool yes) {
    // Only the first answer counts: after yes has deleted the popup, a late no returns here.
    if (IsDeleted())
        return;
    if (!OnConfirm.Empty())
        OnConfirm.Raise(yes);
    Delete();
}

} // namespace Client::Screens::Popups
