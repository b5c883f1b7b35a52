#pragma once

#include "layouts/Rewards.h"

#include "framework/scene/Screen.h"

#include <functional>

namespace Client::Rewards {

/// The panel of the end-game celebration, on the canvas.
class EndGameRewardPanel : public Tech::Vexel::CloneableWrapper<EndGameRewardPanel, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    std::optional<Client::Layouts::Rewards::UI::EndGameReward::EndGameRewardLayout> Layout;

protected:
    void PostInstantiate() override { Layout.emplace(SceneNode()); }
};

/// The celebration of a child who has cleared every level: a trophy and a cheer, closed by
/// the child.
class EndGameRewardScreen : public Tech::Vexel::ScreenKind<EndGameRewardScreen, Tech::Vexel::Screen> {
public:
    const Engine::Ref<EndGameRewardPanel>& Panel() const noexcept { return _panel; }
    void Close();

protected:
    void CreatePhysicals() override;
    void PostLoad() override;
    bool ShouldShowLoadingIcon() const override { return false; }

private:
    Engine::Ref<EndGameRewardPanel> _panel;
};

/// Runs the end-game celebration once the child has cleared every level. It waits for the
/// world to be free (no game, no screen over the world) and then shows the celebration once
/// for the life of the world; asking again while it waits or shows goes on with the same one.
class EndGameRewardSequenceManager {
public:
    /// Goes on with the waiting or showing celebration, or creates one and gives it back for its
    /// owner to hold; gives none when one goes on or it was shown in this world.
    static Tech::Flow::Transient* StartSequence();
    /// The running sequence, waiting or showing; none before it starts and after it ends.
    static Tech::Flow::Transient* Current();
    /// Whether the celebration was shown in this world.
    static bool Shown();
    /// Forgets the celebration, for a new world.
    static void Reset();
};

} // namespace Client::Rewards
