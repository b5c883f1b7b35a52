/*
 * Drives the start of the application and its clean-up. Start publishes the instance, tells of
 * missing storage and runs the set-up routine; when that ends without a failure, a second routine
 * enters the edition. RunSetup fills the shared WrenfoldApp configuration before its first wait,
 * and the sequences that follow depend on it. A failed set-up ends in a message to the player
 * instead of the entry.
 */
#include "app/startup/BaseGame.h"

#include "app/startup/EnterApplicationSequence.h"
#include "app/startup/ProductConfiguration.h"
#include "app/startup/SetupApplicationSequence.h"

#include "app/config/WrenfoldApp.h"

#include "services/Configuration.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/UserRegion.h"

#include "audio/speech/SphinxWrapper.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/VexelMessagesProxy.h"
#include "framework/general/Log.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "engine/platform/System.h"

namespace Client::App {

using Config::WrenfoldApp;
using Tech::Vexel::App::ApplicationState;
using Tech::Vexel::App::OrvaneApplication;

namespace {
// The reference is weak, so it does not keep the game alive. As a function-local static it is made
// on first use, whatever the order in which other statics are set up.
Engine::Weak<BaseGame>& TheInstance() {
    static Engine::Weak<BaseGame> instance;
    return instance;
}
} // namespace

BaseGame* BaseGame::Instance() { return TheInstance().Get(); }

// With a build resource the manifest comes wholly from it, and stored preferences play no part.
BuildManifest BaseGame::LoadBuildManifest() {
    BuildManifest manifest;
    if (BuildInfoResource) {
        manifest.Read(*BuildInfoResource);
        return manifest;
    }
    // Run from the development environment: the developer's stored choices.
    manifest.DevBuild = true;
    // The preferences hold plain numbers that are cast as they are, so they must match the
    // enumerators. Nothing stored gives 0 here and 1 for the configuration.
    manifest.Product = static_cast<Client::Product>(Engine::Preferences::GetInt("DefaultProduct", 0));
    manifest.Configuration =
        static_cast<Client::BuildConfiguration>(Engine::Preferences::GetInt("DefaultConfiguration", 1));
    manifest.Server = static_cast<Client::Server>(Engine::Preferences::GetInt("editor_server", 0));
    manifest.ServerAddress =
        Engine::Preferences::GetString("editor_server_url", Tech::Fernwick::Configuration::DevelopmentUrl);
    manifest.InitialServerRegion = Engine::Preferences::GetString("editor_server_region", "");
    manifest.Platform = static_cast<Client::BuildPlatform>(Engine::Preferences::GetInt("DefaultPlatform", 0));
    manifest.VexelVersion = "Wrenfold engine";
    return manifest;
}

void BaseGame::Awake() { Tech::Fernwick::DeviceInfo::Initialize(); }

void BaseGame::Start() {
    // Published before the set-up begins, so that its steps can already find the game through
    // Instance.
    TheInstance() = Engine::Weak<BaseGame>(this);
    if (auto why = Engine::Storage::Unavailable())
        ReportStorageUnavailable(*why);
    // The set-up cannot go on with a step missing: a failure anywhere in it ends it, and is
    // told. The edition is entered once it has run whole.
    auto setup = Engine::New<Tech::Flow::Coroutine>(
        [self = Engine::Weak<BaseGame>(this)] { return self->RunSetup(); }, "", false);
    // This and the Deleted handler must be in place before the Step below, because that call
    // already runs the first part of the set-up, which may fail.
    setup->SetEndsWithFailures(true);
    // There are three outcomes: a failure is reported even if the game is gone by then; a clean
    // end with the game alive starts RunEnter; a clean end without the game does nothing.
    setup->Deleted.Add([self = Engine::Weak<BaseGame>(this)](Tech::Flow::Transient& ended) {
        if (auto failure = static_cast<Tech::Flow::Coroutine&>(ended).Failure())
            ReportStartupFailure(failure);
        else if (self.Get())
            Engine::New<Tech::Flow::Coroutine>([self] { return self->RunEnter(); }, "", false);
    });
    // The first step runs inside this call: the manifest and the holder are filled on return.
    setup->Step();
}

// An exception_ptr cannot be read directly, so it is thrown again and caught to get its text. The
// second handler takes what does not derive from std::exception, so that nothing escapes from the
// rethrow.
void BaseGame::ReportStartupFailure(const std::exception_ptr& failure) {
    std::string why;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "an error of unknown kind";
    }
    std::string text = "Wrenfold could not start: " + why +
                       "\n\nPlease close it and try again. If this happens again, reinstalling may help.";
    // Logged before the message is shown, so that the reason is on record first.
    Tech::General::Log::Error("#Startup#[Startup] " + text);
    Engine::SystemServices::Current().ShowMessage("Wrenfold", text);
}

// Storage trouble does not stop the start: Start goes on to the set-up after this. `why` should
// come without its closing full stop, as one is added here.
void BaseGame::ReportStorageUnavailable(const std::string& why) {
    std::string text =
        why + ".\n\nWrenfold plays on, but what is learnt and chosen now is kept only until it is closed.";
    Tech::General::Log::Warning("#Startup#[Startup] " + text);
    Engine::SystemServices::Current().ShowMessage("Wrenfold", text);
}

void BaseGame::Update() { ++Frame; }

// The instance reference is weak, so it is not cleared here.
void BaseGame::OnDestroy() { ExitApplication::CleanUp(); }

// Everything up to the first co_yield runs in Start's own Step call, so the configuration is
// filled when Start returns. Work put before these assignments must not wait, or that no longer
// holds.
Tech::Flow::Routine BaseGame::RunSetup() {
    auto manifest = std::make_shared<BuildManifest>(LoadBuildManifest());
    // The manifest comes first because the platform, product, build and bundle configurations
    // below are all made from it.
    WrenfoldApp::BuildManifest = manifest;
    WrenfoldApp::Platform = Config::PlatformConfigurationFactory::Create(manifest->Platform);
    WrenfoldApp::Product = ProductConfigurationFactory::Create(*manifest);
    WrenfoldApp::Configuration = Config::BuildConfigurationFactory::Create(manifest->Configuration);
    WrenfoldApp::CdnResolver = std::make_shared<Tech::Fernwick::CDNResolver>(false);
    WrenfoldApp::AssetBundleConfiguration = std::make_shared<Config::AssetBundleConfiguration>(
        manifest->Product, manifest->Configuration, manifest->Platform, manifest->BuildNumber);
    Tech::Fernwick::Fernwick::SetBuildManifest(*manifest);
    OrvaneApplication::State = ApplicationState::Loading;
    Tech::General::Log::Info(manifest->ToString());

    // The local reference lives in the routine's frame, which keeps the sequence alive while it is
    // waited on; it is deleted once it has ended.
    auto setup = Engine::New<SetupApplicationSequence>();
    co_yield setup->Perform();
    setup->Delete();
}

// Reached from the set-up's Deleted handler, so the configuration and the set-up sequence are
// complete by now.
Tech::Flow::Routine BaseGame::RunEnter() {
    auto enter = Engine::New<EnterApplicationSequence>();
    co_yield enter->Perform();
    enter->Delete();
}

// Deletes the speech recogniser's wrapper, then sets the state that RunSetup had made Loading to
// NonRuntime, which marks the application as no longer running.
void ExitApplication::CleanUp() {
    Tech::Speech::SphinxWrapper::Delete();
    OrvaneApplication::State = ApplicationState::NonRuntime;
}

} // namespace Client::App
