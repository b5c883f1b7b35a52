#pragma once

#include "framework/scene/Screen.h"

#include "services/BuildManifest.h"

#include <map>
#include <memory>
#include <string>

namespace Client::Layouts::Screens::Popups::UpdateClientPopup {
class UpdateClientPopupLayout;
}

namespace Client::VersionCheck {

enum class UpdateType : int32_t { None = 0, Force = 1, Optional = 2 };

/// Tells the user that a newer version is needed and sends them to where it can be had. A forced
/// update cannot be dismissed; an optional one has a Later button.
class ClientUpdatePopup : public Tech::Vexel::CloneableWrapper<ClientUpdatePopup, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::Popups::UpdateClientPopup::UpdateClientPopupLayout;

    explicit ClientUpdatePopup(Tech::Vexel::Scope& scope);
    ClientUpdatePopup(const ClientUpdatePopup& other);
    ~ClientUpdatePopup() override;

    /// The screen that holds the popup, overlaid on the stack.
    static Engine::Ref<Tech::Vexel::GenericScreen<ClientUpdatePopup>> Show(UpdateType updateType);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void Init(UpdateType updateType);
    /// Opens the edition's download page (the store's on iOS) and quits; an edition without a
    /// page fails before anything is opened.
    void UpdateClicked();
    /// The address `UpdateClicked` opens for a platform and product.
    std::string DownloadAddress(Client::BuildPlatform platform, Client::Product product) const;
    const Layout* GetLayout() const { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    std::map<Client::Product, std::string> _webDownloadPages;
    std::map<Client::Product, std::string> _iosStorePages;
    std::unique_ptr<Layout> _layout;
};

/// What the installed version needs, from the lowest version that may still run and the newest
/// published one (dotted numbers such as "2.14.1"; missing parts count as 0, an unreadable or
/// empty bound asks for nothing).
UpdateType UpdateTypeFor(const std::string& installed, const std::string& minimum, const std::string& latest);

/// Shows the popup when the installed build needs an update; nothing otherwise.
Engine::Ref<Tech::Vexel::Screen> CheckVersion(const std::string& minimum, const std::string& latest);

} // namespace Client::VersionCheck
