/*
 * Shows the main menu popup with the student's name, sound and music switches and the way out. The
 * four icons are loaded before the base class loads, and PostInstantiate then fills the layout and
 * connects the buttons. The switches change AudioSetting and redraw from it, so the menu keeps no
 * state of its own for them. Leaving goes through SessionReport, whose answer decides between
 * restarting the application and closing the menu.
 */
#include "screens/menus/MainMenuScreen.h"

#include "app/localisation/LocalisationManager.h"
#include "app/services/AudioSetting.h"
#include "app/startup/RestartApplication.h"
#include "app/widgets/TeacherDashboardText.h"
#include "services/accounts/AvatarData.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include "assets/Screens.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Client::Screens::Menus {

using Tech::Vexel::GenericScreen;
using Tech::Vexel::ScreenManager;
namespace Icons = Client::Assets::Screens::MainMenu_;

std::optional<Tech::Vexel::Assets::AssetKey> MainMenuScreen::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::MainMenu::MainMenuMould);
}

Engine::Ref<Tech::Vexel::Screen> MainMenuScreen::Open() {
    auto screen = Engine::New<GenericScreen<MainMenuScreen>>(false, false, true);
    ScreenManager::Overlay(*screen);
    return screen;
}

Tech::Flow::Routine MainMenuScreen::LoadInternal() {
    using Tech::Vexel::Assets::Asset;
    auto sprite = [](auto key) {
        return Engine::RenderAssets::LoadSprite(
            Asset::GetMapping<Engine::ImageAsset>(Engine::EnumKey(key), true));
    };
    // The sprites are fetched ahead of the base class's loading so that they are there when
    // UpdateSoundButtonState first picks from them.
    _soundOn = sprite(Icons::MainMenuIcons::SoundOn);
    _soundOff = sprite(Icons::MainMenuIcons::SoundOff);
    _musicOn = sprite(Icons::MainMenuIcons::MusicOn);
    _musicOff = sprite(Icons::MainMenuIcons::MusicOff);
    co_yield PopupPhysical::LoadInternal();
}

void MainMenuScreen::PostInstantiate() {
    PopupPhysical::PostInstantiate();
    _layout.emplace(SceneNode());
    _layout->CloseButton->OnClick.Add(this, [this] { Close(); });
    _layout->SoundToggleButton->OnClick.Add(this, [this] { SoundToggle(); });
    _layout->MusicToggleButton->OnClick.Add(this, [this] { MusicToggle(); });
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    // The name is left empty when there is no world service or it has no avatar.
    _layout->StudentNameText->SetText(world && world->Avatar ? world->Avatar->StudentData().Name : "");
    _layout->LogoutLabel->SetText(
        Client::Localisation::LocalisationManager::GetLocalisation("MainMenu/QuitGame"));
    _layout->ChangeStudentButton->OnClick.Add(this, [this] { OnLogOutButtonPressed(); });
    // Comes last, since it needs both the layout and the sprites.
    UpdateSoundButtonState();
}

void MainMenuScreen::Close() {
    // The menu is only the content of a screen, so closing means taking its scope off the stack.
    // If the scope isn't a screen, or is already deleted, nothing happens, which makes a repeated
    // close harmless.
    if (auto* screen = dynamic_cast<Tech::Vexel::Screen*>(&GetScope()); screen && !screen->IsDeleted())
        ScreenManager::Back(*screen);
}

// Reads both settings afresh instead of trusting the last press, so the icons match what
// AudioSetting really holds, even if a change wasn't accepted.
void MainMenuScreen::UpdateSoundButtonState() {
    auto& audio = Client::AudioSetting::Instance();
    _layout->SoundToggleButtonImage->SetSprite(audio.SFXEnabled() ? _soundOn : _soundOff);
    _layout->MusicToggleButtonImage->SetSprite(audio.BGMEnabled() ? _musicOn : _musicOff);
}

void MainMenuScreen::SoundToggle() {
    auto& audio = Client::AudioSetting::Instance();
    audio.SetSFXEnabled(!audio.SFXEnabled());
    UpdateSoundButtonState();
}

void MainMenuScreen::MusicToggle() {
    auto& audio = Client::AudioSetting::Instance();
    audio.SetBGMEnabled(!audio.BGMEnabled());
    UpdateSoundButtonState();
}

void MainMenuScreen::OnLogOutButtonPressed() {
    auto restart = [] {
        auto restart = Engine::New<Client::App::RestartApplication>();
        restart->Perform(false);
    };
    // The report's answer can come after this menu has gone, so the callback holds it weakly; the
    // restart doesn't need the menu at all.
    Engine::Weak<MainMenuScreen> self(this);
    // An answer of true restarts the application, while false only closes this menu.
    auto report = SessionReport::Get().Show([self, restart](bool toParents) {
        if (toParents)
            restart();
        else if (auto* menu = self.Get(); menu && !menu->IsDeleted())
            menu->Close();
    });
    // With no report to show, no answer would ever come, so the restart happens straight away.
    if (!report) {
        restart();
        return;
    }
    // A second press while the report is up finds it already shown.
    if (!ScreenManager::Owns(*report))
        ScreenManager::Overlay(*report);
}

} // namespace Client::Screens::Menus
