/*
 * Keeps the run's one account service in a static root and takes it through its life. Initialise
 * must finish first: it builds the configuration, client and service, but does not sign in.
 * Connect or HandleSignin then opens a session and starts the service online, while
 * ContinueOffline starts the same service as a guest. SignOut and FlushBeforeQuit both push out
 * pending writes, the first as a routine and the second by blocking.
 */
#include "services/accounts/Fernwick.h"

#include "services/accounts/TaskExtensions.h"
#include "services/auth/VexelClientAuthenticationStore.h"
#include "services/client/SecuredHttpClient.h"

#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/scene/MainThread.h"

namespace Tech::Fernwick {
namespace {

struct Root {
    Engine::Ref<FernwickService> Service;
    std::optional<BuildManifest> Manifest;
};

Root& TheRoot() {
    static Root root;
    // A static initialiser runs once, so the reset is registered on the first call and not again.
    // The hook itself calls TheRoot, so it must run later and not during registration, which would
    // re-enter this initialisation.
    static bool registered = [] {
        Engine::StaticReset::Register("Fernwick.Root", [] {
            if (TheRoot().Service && !TheRoot().Service->IsDeleted())
                TheRoot().Service->Delete();
            TheRoot().Service = nullptr;
            TheRoot().Manifest.reset();
        });
        return true;
    }();
    (void)registered;
    return root;
}

/// Stands in when no sign-in is installed: every sign-in fails, so calls read as signed out.
class NoSignIn : public IOidcClient {
public:
    // The leading true marks the result as an error, and the task is already complete, so the
    // caller gets its answer without waiting.
    Task<LoginResult> Login() override {
        return Task<LoginResult>::FromResult({true, "No sign-in on this platform"});
    }
    Task<RefreshResult> Refresh(std::string) override {
        return Task<RefreshResult>::FromResult({true, false, "No sign-in on this platform"});
    }
    Task<LogoutResult> Logout(std::string) override {
        return Task<LogoutResult>::FromResult({true, "No sign-in"});
    }
};

} // namespace

FernwickService* Fernwick::BaseService() { return TheRoot().Service.Get(); }
Tech::Fernwick::WorldService* Fernwick::WorldService() {
    // Gives null both when the other edition's service is installed and when there is none, as a
    // dynamic_cast of null is null.
    return dynamic_cast<Tech::Fernwick::WorldService*>(TheRoot().Service.Get());
}
Tech::Fernwick::ClassroomService* Fernwick::ClassroomService() {
    return dynamic_cast<Tech::Fernwick::ClassroomService*>(TheRoot().Service.Get());
}
bool Fernwick::Initialized() { return TheRoot().Service && TheRoot().Service->Initialized; }

void Fernwick::SetBuildManifest(BuildManifest manifest) { TheRoot().Manifest = std::move(manifest); }

const BuildManifest& Fernwick::Manifest() {
    // Without a manifest set, an empty one is created on first use, so callers can rely on the
    // reference.
    if (!TheRoot().Manifest)
        TheRoot().Manifest.emplace();
    return *TheRoot().Manifest;
}

Task<void> Fernwick::Initialise(Endpoint endpoint) {
    // The location comes first because the download resolver, the server configuration and the
    // service all depend on it.
    LocationData location = co_await UserRegion::GetLocation();
    bool china = LocationDataExtensions::IsInChina(location);
    if (auto& resolver = CDNResolver::Application())
        resolver->ForceIsInChina(china);
    const BuildManifest& manifest = Manifest();
    HttpConfiguration configuration =
        Configuration::GetConfiguration(endpoint, manifest.ServerAddress.value_or(""),
                                        manifest.InitialServerRegion.value_or(""), false, china);
    // Desktop sign-in always replies to the loopback listener.
    configuration.SetRedirectUrl("http://127.0.0.1");
    auto store = std::make_shared<Assets::Code::Client::Authentication::VexelClientAuthenticationStore>();
    auto oidc = SignInClients::Get().Create(configuration);
    if (!oidc)
        oidc = std::make_unique<NoSignIn>();
    // The configuration is moved away here, so the sign-in client above has to be created from it
    // beforehand.
    auto client = std::make_shared<SecuredHttpClient>(std::move(configuration), store, std::move(oidc));
    Engine::Ref<FernwickService> service;
    if (endpoint == Endpoint::OrvaneWorld)
        service = Engine::New<Tech::Fernwick::WorldService>(client, location);
    else
        service = Engine::New<Tech::Fernwick::ClassroomService>(client, location);
    // The old service is deleted only once its successor is fully built, and the root is refilled
    // without a suspension in between.
    if (TheRoot().Service && !TheRoot().Service->IsDeleted())
        TheRoot().Service->Delete();
    TheRoot().Service = service;
    // Hooked once however often Initialise runs. The handler looks up the root when the
    // application quits, so it flushes whichever service is installed then.
    static bool quitHooked = [] {
        Engine::Application::Quitting().Add([] { FlushBeforeQuit(); });
        return true;
    }();
    (void)quitHooked;
}

void Fernwick::FlushBeforeQuit() {
    Engine::Ref<FernwickService> service = TheRoot().Service;
    if (!service || service->IsDeleted())
        return;
    auto flushed = service->Flush();
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(InGameFlagStore::FlushLimitMs);
    // This call blocks the main thread, so it has to run that thread's queued work itself for the
    // flush to progress. A deleted transient means finished, so with no flag store the loop ends
    // at once; otherwise the deadline is checked after waits of at most 50 ms.
    while (!flushed->IsDeleted() && std::chrono::steady_clock::now() < deadline) {
        Engine::MainThread::WaitForWork(std::chrono::milliseconds(50));
        Engine::MainThread::Drain();
    }
}

Flow::Routine Fernwick::SignOut() {
    Engine::Ref<FernwickService> service = TheRoot().Service;
    if (!service)
        co_return;
    // The writes go first because they need the session that the next step ends.
    co_yield service->Flush();
    co_yield TaskExtensions::AsFuture(service->HttpClient()->EndSession());
}

Flow::Routine Fernwick::Connect(bool doRefresh, std::function<void(const std::string&)> signInErrorCallback) {
    if (doRefresh) {
        // The refresh result is not examined; HandleSignin decides from the client's state whether
        // the user is signed in.
        auto refresh = TaskExtensions::AsFuture(BaseService()->HttpClient()->RefreshToken());
        co_yield refresh;
    }
    co_yield HandleSignin(std::move(signInErrorCallback));
}

Flow::Routine Fernwick::HandleSignin(std::function<void(const std::string&)> signInErrorCallback) {
    Engine::Ref<FernwickService> service = TheRoot().Service;
    co_yield TaskExtensions::AsTransient(service->HttpClient()->BeginSession());
    // Asked after BeginSession, so it reflects that attempt. Success starts the service and skips
    // the callback.
    if (!service->HttpClient()->RequiresAuth()) {
        co_yield service->InitialiseOnline();
        co_return;
    }
    if (signInErrorCallback) {
        std::string format = SignInClients::Get().ErrorText();
        // Fills {0} with the short product name: "Could not sign in to {0}" with the name "X"
        // reads "Could not sign in to X".
        signInErrorCallback(Engine::Format(format, Manifest().ProductShortName()));
    }
}

Flow::Routine Fernwick::ContinueOffline() {
    // Needs the service installed by Initialise, as it is used without a null check.
    Engine::Ref<FernwickService> service = TheRoot().Service;
    co_yield service->InitialiseOffline();
}

} // namespace Tech::Fernwick
