/*
 * Registers two commands that point the content network setting at this machine: one at a port
 * that stalls, the other at a service filled with the built files. Both change the setting first
 * and then replace the application's CdnResolver. What they start is held in statics, so it
 * outlives the command that started it.
 */
#include "support/drive/Driver.h"
#include "support/stand-in/StalledPort.h"
#include "support/stand-in/StandInService.h"
#include "support/stand-in/TestCertificates.h"

#include "app/config/WrenfoldApp.h"
#include "app/remote/RemoteAssetsLoader.h"

#include "services/Settings.h"
#include "services/accounts/UserRegion.h"
#include "services/net/HttpTransport.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace Drive {

namespace {

/// The stand-in content network of a run, once started.
struct Network {
    // Declared before Service, and so destroyed after it: the service is constructed from these
    // certificates.
    std::unique_ptr<Wrenfold::Testing::TestCertificates> Certificates;
    std::unique_ptr<Wrenfold::Testing::StandInService> Service;
};

// Created on first use and shared by later calls, so repeating the command finds the running
// service.
Network& TheNetwork() {
    static Network network;
    return network;
}

void RegisterContentNetwork() {
    // `content-network-stalled`: the content network takes the requests and never answers.
    Commands::Register("content-network-stalled", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: content-network-stalled");
        // Static, so the port stays open after the command returns and a repeat reuses the same
        // port number.
        static std::unique_ptr<Wrenfold::Testing::StalledPort> stalled;
        if (!stalled)
            stalled = std::make_unique<Wrenfold::Testing::StalledPort>();
        Tech::Fernwick::Settings::Set(Tech::Fernwick::Settings::InternationalCdn,
                                      "https://127.0.0.1:" + std::to_string(stalled->Port) + "/cdn/");
        // Made after the setting has changed, so the new resolver cannot start from the old
        // address.
        Client::Config::WrenfoldApp::CdnResolver = std::make_shared<Tech::Fernwick::CDNResolver>(false);
    });
    // `content-network`: a stand-in of the content network on this machine serves the files
    // the build made for it (the live books' folders), and the application reads from it.
    Commands::Register("content-network", [](Context&, const std::vector<std::string>& a) {
        if (!a.empty())
            throw Failure("usage: content-network");
        auto& network = TheNetwork();
        // Only the first call starts the service; later calls go on to serve the files again.
        if (!network.Service) {
            network.Certificates = std::make_unique<Wrenfold::Testing::TestCertificates>();
            // The service answers over https with certificates made for this run, so their
            // authority has to be made known to the transport before the application connects.
            Tech::Fernwick::HttpTransport::SetTrustedRoots(network.Certificates->AuthorityFile());
            network.Service = std::make_unique<Wrenfold::Testing::StandInService>(*network.Certificates);
        }
        const std::filesystem::path root = WF_CONTENT_NETWORK_DIR;
        // Checked first to give a clear message; the directory iterator would otherwise throw its
        // own error on a missing root.
        if (!std::filesystem::is_directory(root))
            throw Failure("the content network's files are not built: " + root.string());
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            // Binary mode keeps images and other data unchanged where text mode would translate
            // line endings.
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            // Files are named relative to the root with forward slashes on every platform:
            // root/books/a.png is served as books/a.png.
            network.Service->ServeFile(std::filesystem::relative(entry.path(), root).generic_string(),
                                       bytes.str());
        }
        // It carries no live curriculum: the packaged one stays.
        const std::string versions =
            Client::Config::WrenfoldApp::Configuration
                ? Client::Config::WrenfoldApp::Configuration->LiveCurriculumVersionsFilename()
                : std::string("versions.txt");
        // The name comes from the configuration when there is one, so that the empty list stands
        // under the name the application uses.
        network.Service->ServeFile("Curriculum/Wrenfold/" + versions, R"({"Versions": []})");
        Tech::Fernwick::Settings::Set(Tech::Fernwick::Settings::InternationalCdn,
                                      network.Service->CdnAddress());
        Client::Config::WrenfoldApp::CdnResolver = std::make_shared<Tech::Fernwick::CDNResolver>(false);
        // A wait of 50 ms keeps retries of failed loads from slowing the run.
        Client::Remote::RemoteAssetsLoader::RetryDelayMs = 50;
    });
}

// The initialiser does the work: it hands over the function at start-up, and the constant itself
// is never read.
[[maybe_unused]] const bool Registered = AddGameTargets("livestorybook", &RegisterContentNetwork);

} // namespace

} // namespace Drive
