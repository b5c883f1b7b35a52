#include "app/startup/SetupApplicationSequence.h"

#include "app/services/ShaderManager.h"

#include "app/startup/AssetBundleDownloadSequence.h"
#include "app/startup/DebugMenuController.h"
#include "app/startup/LoadingScreens.h"
#include "app/startup/ProductConfiguration.h"
#include "app/startup/ScreenSizeChangeChecker.h"
#include "app/startup/UserSetUpApplicationSequence.h"

#include "app/branding/BrandingInitializer.h"
#include "app/config/WrenfoldApp.h"
#include "app/localisation/LocalisationManager.h"
#include "app/logging/BugReporter.h"
#include "app/services/AssetMappings.h"
#include "app/services/AudioSetting.h"
#include "app/services/GlobalScope.h"

#include "audio/FMODListener.h"

#include "assets/AssetKeys.h"
#include "localisation/Strings.h"

#include "services/Settings.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/TaskExtensions.h"
#include "services/accounts/UserRegion.h"
#include "services/auth/IdTokenValidator.h"
#include "services/auth/JsonMembers.h"
#include "services/auth/VexelClientAuthenticationStore.h"
#include "services/net/HttpTransport.h"
#include "services/net/MainThreadQueue.h"

#include "framework/engine/DebugDraw.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/VexelMessagesProxy.h"
#include "framework/general/Log.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/OrvaneInput.h"

#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputModule.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <clocale>
#include <cstdio>
#include <locale>

namespace Client::App {

using Config::WrenfoldApp;
using Localisation::LocalisationManager;
using Tech::General::Log;

namespace {

Engine::Ref<Tech::Flow::Future<std::optional<Tech::Fernwick::HttpResponse>>> Get(std::string url,
                                                                                 double seconds) {
    Tech::Fernwick::HttpRequest request;
    request.Url = std::move(url);
    request.TimeoutSeconds = std::max(seconds, 0.5);
    return Tech::Fernwick::TaskExtensions::AsOptionalFuture(
        Tech::Fernwick::HttpTransport::Send(std::move(request)));
}

/// The engine's own log: the diagnostics sink when something else than the log listens there
/// (the driver, a test), standard error otherwise, so a line never comes back into the log. A
/// line there begins with its severity, as the engine's own lines do ("[warning] ...").
void WriteEngineLog(Engine::Severity severity, const std::string& message) {
    static thread_local bool writing = false;
    if (writing || Log::IsEngineSink()) {
        const char* name = severity == Engine::Severity::Error     ? "error"
                           : severity == Engine::Severity::Warning ? "warning"
                                                                   : "info";
        std::fprintf(stderr, "[%s] %s\n", name, message.c_str());
        return;
    }
    writing = true;
    Engine::Diagnostics::Report(severity, "Wrenfold", message);
    writing = false;
}

void EngineDebugLog(const std::string& message) { WriteEngineLog(Engine::Severity::Info, message); }
void EngineWarningLog(const std::string& message) { WriteEngineLog(Engine::Severity::Warning, message); }
void EngineErrorLog(const std::string& message) { WriteEngineLog(Engine::Severity::Error, message); }

std::unique_ptr<Config::ILowMemoryWarner>& MemoryWarner() {
    static std::unique_ptr<Config::ILowMemoryWarner> warner;
    return warner;
}

Config::PlatformFactory& Platform() { return WrenfoldApp::Platform->Factory(); }

Tech::Fernwick::Endpoint EditionEndpoint() {
    return WrenfoldApp::BuildManifest && WrenfoldApp::BuildManifest->Product == Client::Product::WrenfoldWorld
               ? Tech::Fernwick::Endpoint::OrvaneWorld
               : Tech::Fernwick::Endpoint::OrvaneClassroom;
}

/// The account's flags follow the interface language and teaching culture.
class LocalisationLanguages : public Tech::Fernwick::LanguageSource {
public:
    std::optional<int32_t> InterfaceLanguage() override {
        return static_cast<int32_t>(LocalisationManager::CurrentLanguage());
    }
    std::optional<int32_t> TeachingCulture() override {
        return static_cast<int32_t>(LocalisationManager::CurrentTeachingCulture());
    }
};

/// The asset mappings follow the teaching culture.
class MappingsCulture : public Localisation::AssetCulture {
public:
    void SetCulture(const std::string& culture) override {
        Client::AssetMappings::SetTeachingCultureString(culture);
    }
    void ReloadMappings() override { Client::AssetMappings::Initialize(); }
};

} // namespace

void SetupApplicationSequence::StepTransients() {
    Tech::Flow::Transient::DeltaTimeMS = Engine::Time::DeltaTime() * 1000.0f;
    Tech::Flow::Transient::StepAll();
}

void SetupApplicationSequence::StepTwiner() { Engine::Tweener::Step(); }
void SetupApplicationSequence::FixedStepTwiner() { Engine::Tweener::LateStep(); }

void SetupApplicationSequence::InitializeLogging() {
    Log::OnAnyMessage().Clear();
    Log::UnsubscribeDebug(&EngineDebugLog);
    Log::UnsubscribeWarning(&EngineWarningLog);
    Log::UnsubscribeInfo(&EngineDebugLog);
    Log::UnsubscribeError(&EngineErrorLog);
    if (WrenfoldApp::Configuration && WrenfoldApp::Configuration->EnableDebugLogging())
        Log::SubscribeDebug(&EngineDebugLog);
    // Warnings are written in every build: they are how the app tells of what it set aside or
    // refused and plays on without (a damaged file moved aside, a package refused, being
    // offline), which whoever looks after the machine needs to read.
    Log::SubscribeWarning(&EngineWarningLog);
    Log::SubscribeInfo(&EngineDebugLog);
    Log::SubscribeError(&EngineErrorLog);
    ReportSettingsProblems();
}

void SetupApplicationSequence::ReportSettingsProblems() {
    constexpr size_t Shown = 20;
    const auto problems = Tech::Fernwick::Settings::Problems();
    for (size_t i = 0; i < problems.size() && i < Shown; ++i)
        Log::Error("#Settings# " + problems[i]);
    if (problems.size() > Shown)
        Log::Error("#Settings# ... and " + std::to_string(problems.size() - Shown) +
                   " more problems in the settings file");
}

void SetupApplicationSequence::InitializeDebugMenu() {
    static Engine::Weak<Engine::SceneObject> debugObject;
    if (!debugObject.Get())
        debugObject = Engine::Weak<Engine::SceneObject>(Engine::SceneObject::Create("_DebugObject").Get());
    // A development build holds the menu whatever the manifest says.
    const bool developmentBuild = DebugMenuController::PagesBuiltIn();
    if (developmentBuild || (WrenfoldApp::Configuration && WrenfoldApp::Configuration->ShowDebugMenu())) {
        if (auto* object = debugObject.Get(); object && !object->GetComponent<DebugMenuController>())
            object->AddComponent<DebugMenuController>();
        Tech::Vexel::DebugDrawing::DebugDraw::Initialise();
        StartupHooks::Do(StartupHooks::DebugMenu);
    }
    if (developmentBuild ||
        (WrenfoldApp::Configuration && WrenfoldApp::Configuration->ShowDebugInformation()))
        StartupHooks::Do(StartupHooks::ProfilingController);
}

Tech::Flow::Routine SetupApplicationSequence::CompleteFederatedAuth(std::string accessToken) {
    using namespace Tech::Fernwick;
    const auto& manifest = *WrenfoldApp::BuildManifest;
    HttpConfiguration configuration =
        Configuration::GetConfiguration(EditionEndpoint(), manifest.ServerAddress.value_or(""),
                                        manifest.InitialServerRegion.value_or(""), false, false);
    if (configuration.IdentityServer().empty()) {
        Log::Warning(
            "#DeepLink#[DeepLink] A sign-in link arrived with no identity server set; it is not used");
        co_return;
    }
    std::string authority = configuration.IdentityServer();
    while (!authority.empty() && authority.back() == '/')
        authority.pop_back();
    // The start waits for the link's sign-in, so an identity server that does not answer is
    // given up on after a few seconds for both of its documents together.
    const double giveUpAt = Engine::Clock::Seconds() + LinkSignInSeconds;
    auto discovery = Get(authority + "/.well-known/openid-configuration", LinkSignInSeconds);
    co_yield discovery;
    const auto& discovered = discovery->Value();
    nlohmann::json document = discovered && discovered->IsSuccess()
                                  ? nlohmann::json::parse(discovered->Body, nullptr, false)
                                  : nlohmann::json();
    // A document whose issuer or key address is no text (a number, say) is as good as none.
    const std::string issuer = TextMember(document, "issuer"), keysAddress = TextMember(document, "jwks_uri");
    if (issuer.empty() || keysAddress.empty()) {
        Log::Warning(
            "#DeepLink#[DeepLink] The identity server cannot check the link's sign-in; it is not used");
        co_return;
    }
    auto keys = Get(keysAddress, giveUpAt - Engine::Clock::Seconds());
    co_yield keys;
    const auto& keySet = keys->Value();
    if (!keySet || !keySet->IsSuccess()) {
        Log::Warning(
            "#DeepLink#[DeepLink] The identity server's keys cannot be read; the link's sign-in is not used");
        co_return;
    }
    if (auto refusal = IdTokenValidator::ValidateAccessToken(accessToken, keySet->Body, issuer,
                                                             Configuration::GetClientId(EditionEndpoint()))) {
        Log::Warning("#DeepLink#[DeepLink] The link's sign-in is refused (" + *refusal +
                     "); the stored login stays");
        co_return;
    }
    ::Assets::Code::Client::Authentication::VexelClientAuthenticationStore store;
    store.Update(accessToken, "", "");
}

Tech::Flow::Routine SetupApplicationSequence::Perform() {
    ++Runs;
    // 1-2: logging and the engine's messages.
    InitializeLogging();
    if (!Tech::Vexel::VexelMessagesProxy::Instance())
        Tech::Vexel::VexelMessagesProxy::Initialise();
    auto* proxy = Tech::Vexel::VexelMessagesProxy::Instance();

    // 3-6: the product's name, the screen size and the frame hooks. The hooks come before the
    // first wait: nothing resumes a routine until they step the scheduler.
    Platform().GetProductNameAssigner()->Assign(WrenfoldApp::Product->ProductName());
    ScreenSizeChangeChecker::Initialize();
    if (auto* checker = ScreenSizeChangeChecker::Instance())
        checker->OnScreenSizeChanged.Add([] {
            if (Tech::Vexel::GameCanvas::IsInitialized())
                Tech::Vexel::GameCanvas::EnforceAspectRatio();
        });
    proxy->OnUpdate.Add(&StepTransients);
    proxy->OnUpdate.Add(&StepTwiner);
    proxy->OnLateUpdate.Add(&FixedStepTwiner);
    proxy->OnLateUpdate.Add(&LoadingScreens::PaceDrawing);

    // A sign-in carried by the link that opened the application is checked with the identity
    // server while the start goes on, and settled before the user set-up; a link without one
    // leaves the stored tokens alone.
    Engine::Ref<Tech::Flow::Coroutine> linkSignIn;
    auto& linker = Platform().GetOrCreateDeepLinker();
    if (linker.WasDeepLinkActivated())
        if (auto token = linker.Get("token"); token && !token->empty())
            linkSignIn = Engine::New<Tech::Flow::Coroutine>(
                [token = *token] { return CompleteFederatedAuth(token); }, "link sign-in", true);

    // 7-13: error reports and the platform's services.
    Client::Logging::BugReporter::InitializeBugLogger();
    Platform().GetResolutionSetter()->SetResolution();
    Tech::Vexel::OrvaneInput::Initialize();
    Engine::Application::SetRunInBackground(true);
    MemoryWarner() = Platform().GetMemoryWarner();
    MemoryWarner()->LowMemoryWarned.push_back(&LowMemoryWarned);
    Platform().GetAudioRouter()->Route();
    int32_t desiredLanguage = -1;
    Platform().GetCommandLineArgProcessor()->Process(desiredLanguage);

    // 14-16: the scopes that live for the run, numbers read with a point, the languages and the
    // asset mappings.
    Client::GlobalScope::Initialise();
    Tech::FMOD::FMODIndependentScope::Initialise();
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale::classic());
    Client::Localisation::AssetCulture::Install(std::make_shared<MappingsCulture>());
    Tech::Fernwick::LanguageSource::Install(std::make_shared<LocalisationLanguages>());
    LocalisationManager::DetermineLanguage(desiredLanguage);
    LocalisationManager::SetTeachingCulture(LocalisationManager::DetermineTeachingCulture(), false, false,
                                            false);
    // The mappings name keys by their enumerations, so these are known first.
    Client::Assets::RegisterAssetKeys();
    Client::AssetMappings::Initialize();

    // 17-23: the region (not waited for yet), branding, the debug menu, the canvas, the texts.
    auto location =
        Tech::Fernwick::TaskExtensions::AsOptionalFuture(Tech::Fernwick::UserRegion::GetLocation());
    co_yield Branding::BrandingInitializer::Initialise("", nullptr);
    InitializeDebugMenu();
    auto finalRender = Engine::New<Engine::Material>(ShaderManager::Get(Shaders::FinalRender));
    finalRender->SetName("Final Render");
    Tech::Vexel::GameCanvas::Initialize(WrenfoldApp::Product->IsFullScreen(), finalRender);
    // Taps and drags reach the canvas through the one event system.
    if (!Engine::UI::EventSystem::Current()) {
        auto events = Engine::SceneObject::Create("EventSystem");
        events->AddComponent<Engine::UI::EventSystem>();
        events->AddComponent<Engine::UI::InputModule>();
    }
    co_yield LocalisationManager::VexelLoad();
    co_yield StartupHooks::Run(std::string(StartupHooks::LoadingIcons));
    co_yield StartupHooks::Run(std::string(StartupHooks::OutfitData));
    // The link's sign-in still asks the identity server: the loading screen says so meanwhile,
    // and the user set-up takes it over.
    if (linkSignIn && !linkSignIn->IsDeleted()) {
        auto signingIn = LoadingScreens::Overlay();
        co_yield signingIn;
        LoadingScreens::Show(LoadingScreens::Of(signingIn), std::nullopt,
                             Strings::LoadingScreen::SigningIn());
        co_yield linkSignIn;
    }

    // 24: users in China use their own content-delivery network.
    co_yield location;
    if (location->Available() && location->Value() &&
        Tech::Fernwick::LocationDataExtensions::IsInChina(*location->Value()) && WrenfoldApp::CdnResolver)
        WrenfoldApp::CdnResolver->ForceIsInChina(true);

    // 25-26: the user set-up, which starts the download; branding again for the signed-in user.
    auto download = Engine::New<AssetBundleDownloadSequence>();
    auto userSetUp = Engine::New<UserSetUpApplicationSequence>(download);
    co_yield userSetUp->Perform();
    userSetUp->Delete();
    co_yield Branding::BrandingInitializer::Initialise("", nullptr);

    // 27-29: the loading screen, the registries, the download with its progress.
    auto loadingFuture = LoadingScreens::Overlay();
    co_yield loadingFuture;
    Client::AudioSetting::Create();
    co_yield StartupHooks::Run(std::string(StartupHooks::Registries));
    auto progress = download->ProgressChanged.Add([loadingFuture](float value) {
        LoadingScreens::Show(
            LoadingScreens::Of(loadingFuture), std::nullopt,
            Engine::Format("Downloading bundles... {0}%", Engine::Format("{0:F2}", value * 100.0f)));
    });
    if (!download->Started())
        download->StartDownload(); // a first-run flow that never asked still gets its content
    co_yield download;
    download->ProgressChanged.Remove(progress);

    // 30-32: the curriculum asset map, then the sound.
    LoadingScreens::Show(LoadingScreens::Of(loadingFuture), std::nullopt,
                         Strings::LoadingScreen::GettingThingsReady());
    co_yield StartupHooks::Run(std::string(StartupHooks::CurriculumAssetMap));
    co_yield StartupHooks::Run(std::string(StartupHooks::AudioController));
    LoadingScreens::Show(LoadingScreens::Of(loadingFuture), std::nullopt, std::string());
}

} // namespace Client::App
