#pragma once

#include "rewards/RewardCoinsOrItemSequence.h"

#include "layouts/Rewards.h"

#include "framework/scene/Screen.h"

namespace Engine {
class Animator;
}

namespace Client::Rewards {

/// The panel of the coin reward, on the canvas.
class CoinRewardPanel : public Tech::Vexel::CloneableWrapper<CoinRewardPanel, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    std::optional<Client::Layouts::Rewards::UI::CoinReward::CoinRewardLayout> Layout;
    /// The layout of the made panel; InvalidOperationError before the panel is made.
    Client::Layouts::Rewards::UI::CoinReward::CoinRewardLayout& MadeLayout();

protected:
    void PostInstantiate() override { Layout.emplace(SceneNode()); }
};

/// Shows a finished activity's coins for the child to tap, each flying to the counter, and the
/// mystery box when there is one: it bounces in after the coins, throws its lid off when tapped,
/// out of it springs the picture of the thing to wear it held, and once that is out it shrinks
/// away, the picture settling into its place. The screen closes itself a moment after
/// everything was picked up and the box is gone, or after a while in any case: the coins are the
/// child's already.
class CoinRewardScreen : public Tech::Vexel::ScreenKind<CoinRewardScreen, Tech::Vexel::Screen> {
public:
    static constexpr float CoinSpacing = 140.0f;
    static constexpr float CoinRowSpacing = 150.0f;
    static constexpr int32_t CoinsPerRow = 6;
    /// Between one coin's hop and the next's as they arrive.
    static constexpr float CoinBounceSeconds = 0.08f;
    /// The height the mystery box and its line take at the foot of the panel.
    static constexpr float BoxRoom = 150.0f;
    static constexpr float CloseAfterSeconds = 1.2f;
    /// From the box's opening to its going: what it held shows over it lidless meanwhile.
    static constexpr float BoxGoesAfterSeconds = 1.4f;
    /// The length of the box's going.
    static constexpr float BoxGoingSeconds = 0.5f;
    static constexpr float GiveUpAfterSeconds = 30.0f;
    /// The height the overlay's top bar takes; a panel under it keeps clear of it.
    static constexpr float OverlayTopBar = 140.0f;

    /// The coins of the rewards on show that the child has not picked up yet: the overlay's
    /// counter leaves them out until they are picked up or their reward goes.
    static int32_t CoinsStillToPickUp();

    CoinRewardScreen(CoinsOrItemReward reward, int32_t coinsBefore)
        : _reward(std::move(reward)), _counted(coinsBefore) {}

    /// Shows a reward on top of the screen stack; what to wait for until it closes.
    static Engine::Ref<Tech::Flow::Transient> Present(const CoinsOrItemReward& reward);
    /// Collects the coin, or opens the box, of the newest reward on show that stands nearest
    /// the point of the world as the child sees them; false when nothing waits.
    static bool CollectNearest(const glm::vec3& world);

    int32_t CoinsLeft() const noexcept { return _coinsLeft; }
    /// Whether the box was opened and has gone since.
    bool BoxGone() const noexcept { return _boxGone; }
    const Engine::Ref<CoinRewardPanel>& Panel() const noexcept { return _panel; }
    /// The coins and the box, in the order they stand; for the driver and tests.
    const std::vector<Engine::Weak<Engine::UI::Button>>& Pickups() const noexcept { return _pickups; }

protected:
    void CreatePhysicals() override;
    void PostLoad() override;
    bool ShouldShowLoadingIcon() const override { return false; }

private:
    void FitPanel(int32_t rows, bool box, bool ownCounter);
    /// Puts the picture of what the box holds in it, shown when the box opens.
    void ShowItemPicture(const std::string& item);
    void PickUp(Engine::UI::Button& coin);
    void OpenBox();
    /// Shows the box, and gives its own animator, which carries its sounds, below the place a
    /// tap opens it.
    Engine::Animator* ShowBox();
    void CheckDone();
    Tech::Flow::Routine CloseSoon(float seconds);
    /// Each coin hops in with the chink of the coins, one after the other, and the box last.
    Tech::Flow::Routine BounceIn();
    /// The opened box waits lidless a moment and then shrinks away.
    Tech::Flow::Routine BoxGoes();

    CoinsOrItemReward _reward;
    int32_t _counted;
    int32_t _coinsLeft = 0;
    bool _boxGone = false;
    bool _closing = false;
    Engine::Ref<CoinRewardPanel> _panel;
    Engine::Weak<Engine::SceneObject> _overlayCounter;
    std::vector<Engine::Weak<Engine::UI::Button>> _pickups;
    /// The animated part of the mystery box, below the place a tap opens it.
    Engine::Weak<Engine::SceneObject> _boxAnim;
    /// The sounds of each coin's clips and of the box's.
    std::vector<Engine::Ref<Tech::Flow::Transient>> _coinSounds;
};

} // namespace Client::Rewards
