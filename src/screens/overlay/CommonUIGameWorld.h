#pragma once

#include "screens/overlay/CommonUI.h"

#include <functional>
#include <map>
#include <optional>

namespace Engine::UI {
class UIText;
}

namespace Client::Screens {
class ScreenEffect;
}
namespace Client::Screens::Parents {
class MiniReportButtonSprites;
}

namespace Client::Screens::Common {

/// The home edition's overlay: the running coin counter, the world map, sticker book and mini
/// report buttons, the crowns, and the reactions to dialogue, doors, area changes and activities.
class CommonUIGameWorld : public CommonUI {
public:
    static constexpr int32_t RunValueStep = 10;
    static constexpr int32_t RunValueStepInterval = 50;
    /// The burst of stars at the coins icon when a coin comes in.
    const Tech::Vexel::Assets::AssetKey CoinStarBurstKey;

    /// Raised by a doorway when the avatar uses it; the overlay's buttons rest until the
    /// area change that follows has completed (or was refused).
    static Engine::Event<>& OnInteractWithDoor();

    explicit CommonUIGameWorld(Tech::Vexel::Scope& scope);
    ~CommonUIGameWorld() override;

    static CommonUIGameWorld& Initialize(Tech::Vexel::Scope& scope);

    int32_t Get(IntValue key) const;
    void Set(IntValue key, int32_t value);
    void UpdateStats() override;
    void UpdateCoins();
    void PlayCollectCoinAnimation();
    Engine::SceneObject* CoinDisplayPosiiton() const;
    /// Runs a counter from the old value to the new one in at most ten steps. `run` is the
    /// counter's own: a run still going there ends first, on its amount, so the newest amount
    /// wins; a run that ends for any reason leaves the counter on its amount.
    static void RunValue(Tech::Flow::Transient& scope, int32_t oldVal, int32_t newVal,
                         Engine::UI::UIText& text, Engine::Ref<Tech::Flow::Timer>& run);

    void OpenWorldMap();
    void OpenStickerBook();
    void OpenMiniReport();

    /// Shows the crest's sticker book for reward stickers to fly into, even during a game, and
    /// gives its place on the canvas; none while the overlay has no book to show.
    std::optional<glm::vec3> ShowBookForStickers();
    /// Swells the book open to take the stickers in and settles it back; the overlay's display
    /// from before the stickers comes back after.
    Tech::Flow::Routine TakeStickersIn();
    static constexpr float BookOpenSeconds = 0.45f;
    /// Over a coin reward only the top bar shows: its counter, for the coins to fly to; none
    /// while the overlay shows no counter.
    Engine::SceneObject* ShowCoinsForReward();
    /// The reward has gone: the counter takes every coin of it and the buttons below come back.
    void EndCoinsForReward();

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;
    void Destroy() override;

private:
    void OnCoinsChanged(int32_t oldValue, int32_t newValue);
    /// The crowns' points: the learning model's mastery points, each element's counted up to
    /// its mastery, so a mastered word stops filling them. 0 before the model exists.
    static int32_t UnitProgression();
    Tech::Flow::Routine ShowCrownGain(int32_t initial, int32_t gain);
    void Unsubscribe();

    std::map<IntValue, int32_t> _intValues;
    std::map<IntValue, std::function<void(int32_t, int32_t)>> _intValuesChanged;
    std::unique_ptr<Parents::MiniReportButtonSprites> _miniReportButtonSprites;
    /// The burst at the coins icon when coins are collected.
    Engine::Ref<ScreenEffect> _coinStarBurst;
    /// The coin counter's run.
    Engine::Ref<Tech::Flow::Timer> _coinsRun;
    /// What the overlay listens to outside itself, removed when it goes.
    std::vector<std::function<void()>> _unsubscribe;
    /// The crowns' points when the current activity started; negative between activities.
    int32_t _progressionAtStart = -1;
    /// The screens open when the activity started, so the crowns wait for the rest to close.
    int _screensBeforeActivity = 0;
    static constexpr int CrownWaitLimitMs = 60000;
    /// The display the overlay had before the book was shown for reward stickers.
    std::optional<DisplayMode> _modeBeforeStickers;
    std::optional<DisplayMode> _modeBeforeCoins;
};

} // namespace Client::Screens::Common
