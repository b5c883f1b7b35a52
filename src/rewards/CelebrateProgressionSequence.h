#pragma once

#include "layouts/MediaAndAreas.h"
#include "layouts/Rewards.h"

#include "framework/scene/Screen.h"

#include <optional>

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::Rewards {

/// The camera's pose in front of the child and the confetti of the level-up celebration.
class CelebrateProgressionCameraController
    : public Tech::Vexel::CloneableWrapper<CelebrateProgressionCameraController, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    std::optional<Client::Layouts::Common::Physicals::KidEarnXPCam::KidEarnXPCamLayout> Layout;

protected:
    void PostInstantiate() override { Layout.emplace(SceneNode()); }
};

/// The level-up celebration's words, on the canvas.
class LevelUpPanel : public Tech::Vexel::CloneableWrapper<LevelUpPanel, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    std::optional<Client::Layouts::Rewards::UI::LevelUp::LevelUpLayout> Layout;

protected:
    void PostInstantiate() override { Layout.emplace(SceneNode()); }
};

/// The celebration of a level finished: the camera comes round in front of the child, who jumps
/// for joy under confetti and falling stars with the level-up tune, and the news shows over the
/// world. It ends by itself, or sooner at a tap.
class CelebrateProgressionSequence
    : public Tech::Vexel::ScreenKind<CelebrateProgressionSequence, Tech::Vexel::Screen> {
public:
    static constexpr float CelebrateSeconds = 4.5f;

    CelebrateProgressionSequence();
    ~CelebrateProgressionSequence() override;

    /// Whether the celebration runs.
    static bool IsRunning();
    /// Shows the celebration on top of the screen stack; what to wait for until it ends.
    static Engine::Ref<Tech::Flow::Transient> Run();

    void Close();
    const Engine::Ref<LevelUpPanel>& Panel() const noexcept { return _panel; }

protected:
    void CreatePhysicals() override;
    void PostLoad() override;
    bool ShouldShowLoadingIcon() const override { return false; }

private:
    Tech::Flow::Routine CloseAfter(float seconds);

    Engine::Ref<CelebrateProgressionCameraController> _stage;
    Engine::Ref<LevelUpPanel> _panel;
    Engine::Ref<Cinecameras::Cinecamera> _camera;
};

/// What a finished run may bring beyond its coins: the levels whose words are now learned are
/// completed and celebrated, and a finished level whose hat the child has not had offers it.
class ProgressionRewards {
public:
    /// Waits until `before` (the coins' screen) has gone and the world is free, then runs the
    /// celebration and the hat reward when they are due; what to wait for.
    static Engine::Ref<Tech::Flow::Transient> AfterRun(Engine::Ref<Tech::Flow::Transient> before);
    /// The first finished level, counted from 1, whose hat was not given; none when there is none.
    static std::optional<int32_t> LevelOwedAHat();
};

} // namespace Client::Rewards
