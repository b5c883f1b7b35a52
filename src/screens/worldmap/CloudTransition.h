#pragma once

#include "framework/scene/Physical.h"

namespace Client::Layouts::Screens::Common::CloudTransition {
class CloudTransitionLayout;
}

namespace Client::Screens::WorldMap {

/// A wipe over everything on the canvas: clouds close in until the screen is covered and open
/// again. The clouds move on the template's clips; the clips' events come through the
/// template's animation-event relay, and the kinds below turn them into events of their own.
class CloudWipe : public Tech::Vexel::Physical {
public:
    explicit CloudWipe(Tech::Vexel::Scope& scope);
    ~CloudWipe() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Clouds open from a covered screen; raises "Entered" or "InstantiateMap" and "DisableClouds".
    /// The template starts on it by itself; nothing plays while the wipe is inactive.
    void Enter();
    /// Clouds close and open again; raises "LoadDestScene" or "Exited" when covered, then "End".
    void Exit();
    /// While paused the clouds stand still and no event is raised; the rest follows on resuming.
    void Pause(bool pause);
    bool IsPaused() const;

protected:
    void PostInstantiate() override;
    /// The keys this kind listens for; each raises its own event.
    virtual void Listen() = 0;

    std::unique_ptr<Client::Layouts::Screens::Common::CloudTransition::CloudTransitionLayout> _layout;
};

/// The plain wipe: "Entered" once open, "Exited" once covered.
class CloudTransition : public CloudWipe {
public:
    using CloudWipe::CloudWipe;
    Engine::Event<> OnEntered;
    Engine::Event<> OnExited;

protected:
    void Listen() override;
};

/// The world map's wipe, whose moments follow the map's opening and closing.
class VarnyCloudTransition : public CloudWipe {
public:
    using CloudWipe::CloudWipe;
    Engine::Event<> OnInstantiateMap;
    Engine::Event<> OnDisableClouds;
    Engine::Event<> OnLoadDestScene;
    Engine::Event<> OnEnd;

protected:
    void Listen() override;
};

} // namespace Client::Screens::WorldMap
