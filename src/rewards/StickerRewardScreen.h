#pragma once

#include "rewards/RewardStickerSequence.h"

#include "layouts/Rewards.h"

#include "framework/scene/Screen.h"

#include <functional>
#include <string>
#include <vector>

namespace Client::Rewards {

/// The panel of the sticker reward, on the canvas.
class StickerRewardPanel : public Tech::Vexel::CloneableWrapper<StickerRewardPanel, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    std::optional<Client::Layouts::Rewards::UI::StickerReward::StickerRewardLayout> Layout;

protected:
    void PostInstantiate() override { Layout.emplace(SceneNode()); }
};

/// Shows the stickers a game earned, big, one beside the other, and after them those the child
/// had already that went up a level, each jumping for joy once it is in; a tap, or a few seconds,
/// sends them flying up to the sticker book in the overlay's crest, and the screen closes once
/// the book has taken them.
class StickerRewardScreen : public Tech::Vexel::ScreenKind<StickerRewardScreen, Tech::Vexel::Screen> {
public:
    static constexpr float StickerSpacing = 230.0f;
    static constexpr float SendAfterSeconds = 4.0f;
    static constexpr float FlySeconds = 0.6f;
    /// Between one sticker's entrance and the next's.
    static constexpr float EnterSeconds = 0.15f;
    /// From the last entrance to the level-ups: the length of a sticker's entrance.
    static constexpr float LevelUpAfterSeconds = 0.5f;

    explicit StickerRewardScreen(const StickerReward& reward);

    /// Shows the stickers on top of the screen stack; what to wait for until they are in the book.
    static Engine::Ref<Tech::Flow::Transient> Present(const StickerReward& reward);

    /// Every sticker shown: the earned ones, then the levelled-up ones.
    const std::vector<std::string>& Stickers() const noexcept { return _stickers; }
    bool LevelledUp(size_t index) const noexcept { return index >= _earned && index < _stickers.size(); }
    const Engine::Ref<StickerRewardPanel>& Panel() const noexcept { return _panel; }
    bool Sent() const noexcept { return _sent; }
    /// Sends the stickers to the book now, as a tap does.
    void Send();

protected:
    void CreatePhysicals() override;
    void PostLoad() override;
    bool ShouldShowLoadingIcon() const override { return false; }

private:
    Tech::Flow::Routine SendSoon();
    Tech::Flow::Routine FlyToBook();
    /// Each sticker wobbles in with the sticker's sound, one after the other, and then each one
    /// that went up a level jumps with the level's sound.
    Tech::Flow::Routine Enter();

    std::vector<std::string> _stickers;
    /// How many of them, from the first, were earned now.
    size_t _earned = 0;
    Engine::Ref<StickerRewardPanel> _panel;
    std::vector<Engine::Weak<Engine::SceneObject>> _shown;
    /// The sounds of each sticker's clips.
    std::vector<Engine::Ref<Tech::Flow::Transient>> _stickerSounds;
    bool _sent = false;
};

} // namespace Client::Rewards
