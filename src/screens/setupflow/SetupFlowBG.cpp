/*
 * Fills the backdrop of the first-run flow: once its scene node exists it binds the layout, wires
 * the exit button and writes the localised texts. One text routine serves both the first display
 * and every later language change, so the welcome follows a language picked during the flow.
 */
#include "screens/setupflow/SetupFlowBG.h"

#include "app/config/PlatformConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "app/localisation/LocalisationManager.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "screens/common/ProductName.h"

#include "assets/Screens.h"

#include "app/widgets/TeacherDashboardText.h"
#include "engine/core/Format.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

namespace Client::Screens::SetupFlow {

using Client::Localisation::LocalisationManager;

std::optional<Tech::Vexel::Assets::AssetKey> SetupFlowBG::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::SetupFlow::SetupFlowBG);
}

void SetupFlowBG::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    const auto& platform = Client::Config::WrenfoldApp::Platform;
    // Without a platform object the button is hidden, just as when the platform does not allow
    // quitting.
    _layout->QuitButtonSceneNode->SetActive(platform && platform->AllowQuit());
    _layout->QuitButton->OnClick.Add(this, [] { Engine::Application::Quit(); });
    SetWelcomeText();
    LocalisationManager::LanguageChangedAndLoaded().Add(this, [this] { SetWelcomeText(); });
    // The language event belongs to the manager and the handler captures this object, so the
    // subscription has to end with it.
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        LocalisationManager::LanguageChangedAndLoaded().RemoveAll(this);
    });
}

void SetupFlowBG::SetWelcomeText() {
    const std::string product = Client::Screens::ProductName();
    // The translated string is the format pattern and the product name its argument.
    _layout->WelcomeText->SetText(
        Engine::Format(LocalisationManager::GetLocalisation("SetupFlow/Header/Welcome"), product));
    _layout->SubHeaderText->SetText(LocalisationManager::GetLocalisation("SetupFlow/Header/MomentsAway"));
    _layout->QuitButtonText->SetText(LocalisationManager::GetLocalisation("Options/Exit"));
}

} // namespace Client::Screens::SetupFlow
