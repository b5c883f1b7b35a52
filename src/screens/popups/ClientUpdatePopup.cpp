/*
 * Compares the installed version with a minimum and a latest one and, when an update is due,
 * overlays a popup that opens a download page and quits the app. CheckVersion reads the installed
 * version from the build manifest, UpdateTypeFor decides how pressing the update is, and Show puts
 * the popup on a screen of its own. The popup's texts and buttons are set up in Init, which needs
 * the layout that PostInstantiate builds.
 */
#include "screens/popups/ClientUpdatePopup.h"

#include "assets/Screens.h"
#include "layouts/StickerBookSetupAndPopups.h"

#include "app/config/WrenfoldApp.h"
#include "app/localisation/LocalisationManager.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "framework/scene/LoadingIcon.h"

#include "engine/platform/Application.h"
#include "engine/platform/System.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace Client::VersionCheck {

using Client::Localisation::LocalisationManager;
using Tech::Vexel::LoadingIcon;
using Tech::Vexel::LoadingIconDisplayMode;

// Both maps are keyed by product, and a product needs an entry in each to be served on every
// platform, since DownloadAddress throws for a missing one.
ClientUpdatePopup::ClientUpdatePopup(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope),
      _webDownloadPages{
          {Client::Product::WrenfoldWorld, "https://wrenfold.app/download/home"},
          {Client::Product::WrenfoldTeacherPlatform, "https://wrenfold.app/download/classroom"}},
      _iosStorePages{{Client::Product::WrenfoldWorld, "https://apps.apple.com/app/id1594301127"},
                     {Client::Product::WrenfoldTeacherPlatform, "https://apps.apple.com/app/id1594301845"}} {}

// A copy takes over the address maps but not _layout, which belongs to one instance and is built
// anew in PostInstantiate.
ClientUpdatePopup::ClientUpdatePopup(const ClientUpdatePopup& other)
    : CloneableWrapper(other), _webDownloadPages(other._webDownloadPages),
      _iosStorePages(other._iosStorePages) {}

ClientUpdatePopup::~ClientUpdatePopup() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ClientUpdatePopup::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::Popups::UpdateClientPopup::UpdateClientPopup);
}

// Init waits for the Instantiated event because it writes to the layout, which is not there when
// the screen has only been created.
Engine::Ref<Tech::Vexel::GenericScreen<ClientUpdatePopup>> ClientUpdatePopup::Show(UpdateType updateType) {
    auto screen = Engine::New<Tech::Vexel::GenericScreen<ClientUpdatePopup>>(false, false, true);
    auto* shown = screen.Get();
    // The classroom edition's highlights belong to the teacher platform, which this build lacks.
    screen->Instantiated.Add(shown, [shown, updateType] { shown->GetPhysical()->Init(updateType); });
    Tech::Vexel::ScreenManager::Overlay(*screen);
    return screen;
}

void ClientUpdatePopup::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    // The loading icon is kept off for as long as the popup lives, and the Deleted handler puts
    // the default mode back however the popup goes.
    LoadingIcon::SetDisplayMode(LoadingIconDisplayMode::ForceOff);
    Deleted.Add(this,
                [](Tech::Flow::Transient&) { LoadingIcon::SetDisplayMode(LoadingIconDisplayMode::Default); });
}

void ClientUpdatePopup::Init(UpdateType updateType) {
    _layout->Title->SetText(LocalisationManager::GetLocalisation("UpdateClientPopup/TitleRequired"));
    _layout->OkButton->OnClick.Add(this, [this] { UpdateClicked(); });
    _layout->CancelButton->OnClick.Add(this, [this] {
        if (!IsDeleted())
            Delete();
    });
    // Only Force hides the cancel button.
    const bool cancellable = updateType != UpdateType::Force;
    _layout->CancelButton->Owner().SetActive(cancellable);
    // Alone, the Update button stands in the middle.
    if (!cancellable)
        if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&_layout->OkButton->Owner().GetTransform()))
            rect->SetAnchoredPosition(glm::vec2(0, rect->AnchoredPosition().y));
}

std::string ClientUpdatePopup::DownloadAddress(Client::BuildPlatform platform,
                                               Client::Product product) const {
    // Only iOS uses the store pages; every other platform gets the web ones.
    const auto& pages = platform == Client::BuildPlatform::iOS ? _iosStorePages : _webDownloadPages;
    auto found = pages.find(product);
    if (found == pages.end())
        throw std::out_of_range("No download page for the product " +
                                std::to_string(static_cast<int32_t>(product)));
    return found->second;
}

// Needs a loaded manifest. A popup raised by CheckVersion implies one, since without it no version
// is read and no update is asked for. The address is looked up first, so a product without a page
// throws while the app is still running.
void ClientUpdatePopup::UpdateClicked() {
    const auto& manifest = *Client::Config::WrenfoldApp::BuildManifest;
    const std::string address = DownloadAddress(manifest.Platform, manifest.Product);
    Engine::SystemServices::Current().OpenUrl(address);
    Engine::Application::Quit();
}

namespace {
/// The numbers of a dotted version; empty when any part is not a number.
std::vector<int> Parse(const std::string& version) {
    // "2.14.1" gives 2, 14, 1. An empty part, as in "2..1" or "2.", a part with trailing letters
    // and a number too large for int all make the whole version unreadable. After the last part
    // start is one past the size, which ends the loop.
    std::vector<int> parts;
    size_t start = 0;
    while (start <= version.size() && !version.empty()) {
        size_t end = version.find('.', start);
        if (end == std::string::npos)
            end = version.size();
        int value = 0;
        auto [ptr, error] = std::from_chars(version.data() + start, version.data() + end, value);
        if (error != std::errc() || ptr != version.data() + end)
            return {};
        parts.push_back(value);
        start = end + 1;
    }
    return parts;
}

/// Below zero when a is older than b; missing parts count as 0.
int Compare(const std::vector<int>& a, const std::vector<int>& b) {
    // Parts are compared as numbers, so 2.9 is older than 2.14. The shorter version is padded with
    // zeros: 2.14 is older than 2.14.1, while 2 and 2.0 are equal.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        int x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
} // namespace

UpdateType UpdateTypeFor(const std::string& installed, const std::string& minimum,
                         const std::string& latest) {
    // The minimum is checked before the latest, so a build below both is forced. Installed 2.9
    // with minimum 2.10 gives Force; installed 2.10 with latest 2.14 gives Optional. An unreadable
    // installed version asks for nothing.
    auto have = Parse(installed);
    if (have.empty())
        return UpdateType::None;
    if (auto lowest = Parse(minimum); !lowest.empty() && Compare(have, lowest) < 0)
        return UpdateType::Force;
    if (auto newest = Parse(latest); !newest.empty() && Compare(have, newest) < 0)
        return UpdateType::Optional;
    return UpdateType::None;
}

Engine::Ref<Tech::Vexel::Screen> CheckVersion(const std::string& minimum, const std::string& latest) {
    const auto& manifest = Client::Config::WrenfoldApp::BuildManifest;
    // Without a manifest or a version number this is an empty string, which UpdateTypeFor answers
    // with None, so the caller gets null and no popup.
    const std::string installed =
        manifest && manifest->VersionNumber ? *manifest->VersionNumber : std::string();
    UpdateType type = UpdateTypeFor(installed, minimum, latest);
    if (type == UpdateType::None)
        return nullptr;
    return ClientUpdatePopup::Show(type);
}

} // namespace Client::VersionCheck
