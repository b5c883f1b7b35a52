#pragma once

#include "framework/flow/Routine.h"

#include "services/BuildManifest.h"

#include "engine/scene/Component.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace Client::App {

/// The one component of the first scene, where the engine hands control to the application:
/// it records the device, reads the build manifest, makes the configurations, fills the
/// application holder, then runs the set-up and enter sequences in one routine.
class BaseGame : public Engine::Cloneable<BaseGame, Engine::Component> {
public:
    static BaseGame* Instance();
    /// Engine frame updates seen since the component started.
    int32_t Frame = 0;

    /// The bytes of this build's manifest record; none runs from the development manifest.
    static inline std::optional<std::vector<uint8_t>> BuildInfoResource;

    /// The manifest of this build: the record of BuildInfoResource, or the development one made
    /// from the stored preferences.
    static BuildManifest LoadBuildManifest();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Tech::Flow::Routine RunSetup();
    Tech::Flow::Routine RunEnter();
    /// In the log and in a window of its own: start-up failed, and why.
    static void ReportStartupFailure(const std::exception_ptr& failure);
    /// The storage folders could not be used: the run plays on and keeps its files until it ends.
    static void ReportStorageUnavailable(const std::string& why);
};

/// What is undone when the application ends.
class ExitApplication {
public:
    static void CleanUp();
};

} // namespace Client::App
