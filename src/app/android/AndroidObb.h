#pragma once

#include "framework/flow/Coroutine.h"
#include "framework/flow/Routine.h"
#include "framework/general/Seam.h"

#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Client::Android {

/// The build's expansion-file settings.
struct AndroidObbInfo {
    static inline bool Enabled = false;
    /// The expansion file's base name on the download host.
    static inline std::string OutputName;
};

/// The phone's own calls the expansion files need; the Android platform layer installs them,
/// and the null form is a machine that is not Android (no storage mounted, nothing to load).
class AndroidBridge : public Tech::General::Seam<AndroidBridge> {
public:
    virtual bool HasBuildClass() { return false; }
    virtual std::string PackageName() { return {}; }
    virtual int32_t VersionCode() { return 0; }
    virtual std::string ExternalStorageState() { return {}; }
    virtual std::string ExternalStorageDirectory() { return {}; }
    /// The folder the application runs from; it ends in ".obb" once it runs from its expansion file.
    virtual std::string DataPath() { return {}; }
    virtual void LaunchDummyActivity() {}
    /// Loads the scene with the entry component.
    virtual void LoadBootstrap() {}
};

/// The expansion file's place and name on the phone.
class AndroidObbPlugin {
public:
    static constexpr const char* DummyActivity = "com.orvanelearning.resetapplicationpath.DummyActivity";
    static inline std::string ObbPackage;
    static inline int32_t ObbVersion = 0;

    static bool RunningOnAndroid();
    static void PopulateOBBData();
    /// "<external storage>/Android/obb/<package>"; none when the storage is not mounted.
    static std::optional<std::string> GetExpansionFilePath();
    /// "<folder>/main.<version>.<package>.obb", only when that file exists.
    static std::optional<std::string> GetMainOBBPath(const std::optional<std::string>& folder);
    static std::optional<std::string> GetPatchOBBPath(const std::optional<std::string>& folder);
    static void LaunchDummyActivity();
};

/// The first scene's component on Android: fetches the main expansion file when the build uses
/// one and it is missing, then brings the application up again; otherwise loads "Bootstrap".
class AndroidObbLoader : public Engine::Cloneable<AndroidObbLoader, Engine::Component> {
public:
    static constexpr const char* ObbExtension = ".obb";
    /// The HTTPS folder that holds the expansion files (path "/Android/obb/").
    static inline std::string DownloadHost;
    /// The texts shown, in order; for tests.
    std::vector<std::string> Shown;
    /// What the engine's start does: listens for the resume and starts the routine.
    void Begin();
    ~AndroidObbLoader() override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Tech::Flow::Routine Load();
    Tech::Flow::Routine ExpansionFile();
    Tech::Flow::Routine Show(std::string text);
    void End();
    bool _waitingForResume = false;
    Engine::Subscription _pause;
    Engine::Ref<Tech::Flow::Coroutine> _routine;
};

} // namespace Client::Android
