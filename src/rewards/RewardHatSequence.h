#pragma once

#include "layouts/Rewards.h"
#include "layouts/TreasureHuntAndSequences.h"

#include "app/animation/Animation.h"

#include "framework/scene/Screen.h"

#include <array>
#include <optional>
#include <string>

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::Physicals {
class ActorController;
}

namespace Client::Rewards {

/// The two hats floating beside the child in the world, with the camera's pose that shows them.
class RewardHatController : public Tech::Vexel::CloneableWrapper<RewardHatController, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    std::optional<
        Client::Layouts::Sequences::RewardHat::Physicals::RewardHatController::RewardHatControllerLayout>
        Layout;

protected:
    void PostInstantiate() override { Layout.emplace(SceneNode()); }
};

/// The cards the child taps to choose a hat, on the canvas.
class HatRewardPanel : public Tech::Vexel::CloneableWrapper<HatRewardPanel, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    std::optional<Client::Layouts::Rewards::UI::HatReward::HatRewardLayout> Layout;

protected:
    void PostInstantiate() override { Layout.emplace(SceneNode()); }
};

/// The hat reward of a finished level: the camera draws back from the child to two new hats,
/// the child chooses one and wears it from then on, and it is the child's to wear again from the
/// wardrobe. Putting the choice off leaves the level's hat to give another time.
class RewardHatSequence : public Tech::Vexel::ScreenKind<RewardHatSequence, Tech::Vexel::Screen> {
public:
    /// The hats offered, in the order of their places: the bat's, then the bee's.
    static constexpr std::array<const char*, 2> HatTypes{"BatHat", "BeeHat"};
    /// The levels whose hats the account can keep a mark of.
    static constexpr int32_t MarkedLevels = 60;
    /// From the choice to the end, while the child shows the hat off.
    static constexpr float ShowOffSeconds = 2.5f;
    static constexpr float PutOffSeconds = 0.8f;

    explicit RewardHatSequence(int32_t level);
    ~RewardHatSequence() override;

    /// The running hat reward, or none.
    static RewardHatSequence* Instance();
    /// Whether the hat of a level (counted from 1) was given; levels past the marks count as given.
    static bool WasGiven(int32_t level);
    /// Offers the hats for a level unless they were given for it, or there is no child in the world
    /// to wear one; what to wait for, or none.
    static Engine::Ref<Tech::Flow::Transient> TryRun(int32_t level);

    /// The child takes the hat of the given place (0 the bat's, 1 the bee's).
    void Choose(size_t place);
    /// The child puts the choice off.
    void PutOff();
    const std::optional<std::string>& Chosen() const noexcept { return _chosen; }
    const Engine::Ref<HatRewardPanel>& Panel() const noexcept { return _panel; }

protected:
    void CreatePhysicals() override;
    void PostLoad() override;
    bool ShouldShowLoadingIcon() const override { return false; }

private:
    Tech::Flow::Routine Wear(std::string asset);
    Tech::Flow::Routine EndAfter(float seconds);
    void PlayOnTheChild(const Client::Animation& state);
    /// Takes the reward's animator off the child once its push is over.
    void GiveBackTheChild();
    static Tech::Flow::Routine GiveBack(Engine::Weak<Client::Physicals::ActorController> animation,
                                        Engine::Ref<Tech::Flow::Transient> pushed, size_t depth);

    int32_t _level;
    bool _decided = false;
    std::optional<std::string> _chosen;
    Engine::Ref<RewardHatController> _hats;
    Engine::Ref<HatRewardPanel> _panel;
    Engine::Ref<Cinecameras::Cinecamera> _camera;
    Engine::Ref<Tech::Flow::Transient> _pushed;
    size_t _pushedDepth = 0;
};

} // namespace Client::Rewards
