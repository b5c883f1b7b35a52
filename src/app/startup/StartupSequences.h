#pragma once

#include "app/startup/EntryFlows.h"
#include "app/startup/LoadingScreens.h"

#include "framework/assets/BundleRequests.h"
#include "framework/flow/Flow.h"

#include "engine/core/Event.h"

#include <optional>
#include <string>

namespace Client::App {

/// Measures the remote asset bundles and, when some are missing, clears the cache and downloads
/// them with progress. Deleted when it has ended, which is what waiting for it waits for.
class AssetBundleDownloadSequence : public Tech::Flow::Transient {
public:
    AssetBundleDownloadSequence() : Tech::Flow::Transient("transient") {}
    Engine::Event<float> ProgressChanged;
    std::optional<float> TotalDownloadSize;
    Tech::Vexel::Assets::BundleManifest Manifest;

    /// Starts the download once; later calls change nothing.
    void StartDownload();
    bool Started() const { return _started; }

private:
    Tech::Flow::Routine Download();
    Tech::Flow::Routine Progress(Engine::Ref<Tech::Vexel::Assets::RequestTracker> tracker);
    bool _started = false;
};

/// Raises OnScreenSizeChanged on the first frame and whenever the screen's size changes.
class ScreenSizeChangeChecker : public Engine::Object {
public:
    static ScreenSizeChangeChecker* Instance();
    /// Makes the checker once; a second call does nothing.
    static void Initialize();
    Engine::Event<> OnScreenSizeChanged;
    void Check();

private:
    int _width = 0, _height = 0;
};

/// Every application-wide service, in a fixed order, once per run.
class SetupApplicationSequence : public Tech::Flow::Transient {
public:
    SetupApplicationSequence() : Tech::Flow::Transient("SetupApplicationSequence") {}
    Tech::Flow::Routine Perform();
    /// How often each sequence has started in this run.
    static inline int Runs = 0;

    /// The frame hooks: the scheduler, then the tweens.
    static void StepTransients();
    static void StepTwiner();
    static void FixedStepTwiner();
    static void InitializeLogging();
    static void InitializeDebugMenu();
    static void LowMemoryWarned() {}

    /// Checks a link's access token at the identity server and stores it only when its
    /// signature, issuer and expiry check out; the stored login stays otherwise.
    static Tech::Flow::Routine CompleteFederatedAuth(std::string accessToken);
};

/// The sign-in and first-run screens over the loading screen; starts the download when they are
/// ready for it.
class UserSetUpApplicationSequence : public Tech::Flow::Transient {
public:
    explicit UserSetUpApplicationSequence(Engine::Ref<AssetBundleDownloadSequence> downloadSequence)
        : Tech::Flow::Transient("UserSetUpApplicationSequence"),
          _downloadSequence(std::move(downloadSequence)) {}
    Tech::Flow::Routine Perform();
    static inline int Runs = 0;

private:
    Engine::Ref<AssetBundleDownloadSequence> _downloadSequence;
};

/// Branding, the live curriculum and the edition's entry flow.
class EnterApplicationSequence : public Tech::Flow::Transient {
public:
    EnterApplicationSequence() : Tech::Flow::Transient("EnterApplicationSequence") {}
    Tech::Flow::Routine Perform();
    static inline int Runs = 0;
};

/// Tears the running edition down and enters it again, signing out first when asked.
class RestartApplication : public Engine::Object {
public:
    /// The restart as a transient deleted when it has finished; a second call while the first
    /// restart runs fails "Tried restarting the app twice".
    Engine::Ref<Tech::Flow::Coroutine> Perform(bool logout);

private:
    Tech::Flow::Routine Restart(bool logout);
    Engine::Ref<Tech::Flow::Coroutine> _restartCoroutine;
};

/// Start-up's own first-run flow while the screens bring none: the account layer for the
/// edition, continued as a guest, then the download.
class GuestSetupFlow : public Tech::Vexel::ScreenKind<GuestSetupFlow, Tech::Vexel::Screen> {
public:
    GuestSetupFlow(Client::Product product, std::function<void()> readyToDownload)
        : _product(product), _readyToDownload(std::move(readyToDownload)) {}

protected:
    void CreatePhysicals() override {}
    void PostLoad() override;

private:
    Tech::Flow::Routine Run();
    Client::Product _product;
    std::function<void()> _readyToDownload;
};

} // namespace Client::App
