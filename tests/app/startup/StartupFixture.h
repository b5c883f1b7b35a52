#pragma once

#include "services/accounts/AccountFixture.h"

#include "app/config/WrenfoldApp.h"
#include "app/remote/RemoteAssetsLoader.h"

#include "services/Settings.h"
#include "services/net/HttpTransport.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace Wrenfold::Testing {

/// Fresh storage folders, the stand-in service and its content network, and the holder filled
/// as the entry component fills it for a release build of the home edition.
class StartupFixture : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/wf-startup-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        Root = pattern;
        Engine::Storage::UseRoot(Root);
        Engine::Preferences::DeleteAll();
        Tech::Fernwick::HttpTransport::SetTrustedRoots(Certificates.AuthorityFile());
        Service = std::make_unique<StandInService>(Certificates);
        // Both addresses come from the running service, so it must be built before these settings
        // and the manifest below are filled.
        Tech::Fernwick::Settings::Set(Tech::Fernwick::Settings::InternationalCdn, Service->CdnAddress());
        Tech::Fernwick::Settings::Set(Tech::Fernwick::Settings::ServiceAddress, Service->BaseAddress());
        Client::Remote::RemoteAssetsLoader::RetryDelayMs = 10;

        auto manifest = std::make_shared<Client::BuildManifest>();
        manifest->Product = Client::Product::WrenfoldWorld;
        manifest->Platform = Client::BuildPlatform::Linux;
        manifest->Configuration = Client::BuildConfiguration::Release;
        manifest->ServerAddress = Service->BaseAddress();
        manifest->SetBuildName("wrenfold-1.0");
        Client::Config::WrenfoldApp::BuildManifest = manifest;
        Client::Config::WrenfoldApp::Configuration =
            Client::Config::BuildConfigurationFactory::Create(manifest->Configuration);
        Client::Config::WrenfoldApp::CdnResolver = std::make_shared<Tech::Fernwick::CDNResolver>(false);
        Client::Config::WrenfoldApp::Platform =
            Client::Config::PlatformConfigurationFactory::Create(manifest->Platform);
    }

    void TearDown() override {
        Service.reset();
        Tech::Fernwick::Settings::Reload();
        // Storage is switched back before the folder is deleted, so its root never names a path
        // that is gone.
        Engine::Storage::UseSystemFolders();
        std::filesystem::remove_all(Root);
    }

    /// Every file below the storage root, as paths relative to it.
    std::vector<std::string> FilesOutside(const std::filesystem::path& allowed) const {
        std::vector<std::string> stray;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Root)) {
            if (!entry.is_regular_file())
                continue;
            // Seen from the allowed folder, a file elsewhere needs a step up: with Root/cache
            // allowed, Root/logs/a.txt becomes ../logs/a.txt and is collected, while Root/cache/b
            // becomes b and is not.
            auto relative = std::filesystem::relative(entry.path(), allowed);
            if (relative.empty() || relative.native().starts_with(".."))
                stray.push_back(std::filesystem::relative(entry.path(), Root).string());
        }
        return stray;
    }

    // Declared before Service, which is built from it; members are destroyed in reverse order, so
    // the certificates outlive the service.
    TestCertificates Certificates;
    std::unique_ptr<StandInService> Service;
    std::filesystem::path Root;
};

} // namespace Wrenfold::Testing
