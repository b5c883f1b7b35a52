#pragma once

#include "framework/scene/Physical.h"

#include <string>
#include <vector>

namespace Client::Layouts::Screens::Common::CloudTransition {
class CloudTransitionLayout;
}

namespace Client::Screens::WorldMap {

/// A wipe over everything on the canvas: clouds close in until the screen is covered and open
/// again. The wipe raises its named moments through the template's animation-event relay, so
/// the kinds below turn the same moments into events of their own.
class CloudWipe : public Tech::Vexel::Physical {
public:
    static constexpr float EnterOpenSeconds = 1.0f;
    static constexpr float ExitCloseSeconds = 0.7f;
    static constexpr float ExitHoldSeconds = 0.35f;
    static constexpr float ExitOpenSeconds = 0.9f;

    explicit CloudWipe(Tech::Vexel::Scope& scope);
    ~CloudWipe() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Clouds open from a covered screen; raises "Entered" or "InstantiateMap" and "DisableClouds".
    void Enter();
    /// Clouds close and open again; raises "LoadDestScene" or "Exited" when covered, then "End".
    void Exit();
    /// While paused the clouds stand still and no moment is raised.
    void Pause(bool pause) { _paused = pause; }
    bool IsPaused() const noexcept { return _paused; }
    /// How much of the screen the clouds cover, 0 to 1.
    float Cover() const noexcept { return _cover; }

protected:
    struct Moment {
        float At;
        std::string Key;
    };
    void PostInstantiate() override;
    void Step() override;
    /// The keys this kind listens for; each raises its own event.
    virtual void Listen() = 0;
    void Raise(const std::string& key);

    std::unique_ptr<Client::Layouts::Screens::Common::CloudTransition::CloudTransitionLayout> _layout;

private:
    void Play(std::vector<Moment> moments, float length, bool entering);
    void ApplyCover(float cover);

    struct Cloud {
        Engine::Weak<Engine::SceneObject> Object;
        glm::vec2 Closed{0}, Open{0};
    };
    std::vector<Cloud> _clouds;
    Engine::Weak<Engine::SceneObject> _haze;
    std::vector<Moment> _moments;
    size_t _next = 0;
    float _time = 0, _length = 0;
    bool _playing = false, _entering = true, _paused = false;
    float _cover = 1;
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
