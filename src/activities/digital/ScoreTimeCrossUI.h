#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/scene/Physical.h"

#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tech::Flow {
class Timer;
}
namespace Client::Layouts::Activities::DigitalActivities::Common::UIs {
namespace CrossItem1 {
class CrossItem1Layout;
}
namespace ScoreTimeCrossUI1 {
class ScoreTimeCrossUI1Layout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::Common::UIs

namespace Client::Activities::DigitalActivities::Common::UIs {

/// One life on the bar; its cross shows once the life is lost.
class CrossItem : public Tech::Vexel::CloneableWrapper<CrossItem, Tech::Vexel::Physical> {
public:
    CrossItem(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey);
    CrossItem(const CrossItem& other);
    ~CrossItem() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    bool CanvasObject() const override { return true; }
    bool Crossed() const;
    void SetCrossed(bool crossed);

protected:
    void PostInstantiate() override;

private:
    Tech::Vexel::Assets::AssetKey _mouldKey;
    std::shared_ptr<Layouts::Activities::DigitalActivities::Common::UIs::CrossItem1::CrossItem1Layout>
        _layout;
};

/// The score, the clock and the lives of a digital activity. The game sets them; the bar only
/// shows them, runs the clock and says when the last life is gone.
class ScoreTimeCrossUI : public Tech::Vexel::CloneableWrapper<ScoreTimeCrossUI, Tech::Vexel::Physical> {
public:
    ScoreTimeCrossUI(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey,
                     std::optional<Tech::Vexel::Assets::AssetKey> crossItemMouldKey = std::nullopt);
    ScoreTimeCrossUI(const ScoreTimeCrossUI& other);
    ~ScoreTimeCrossUI() override;

    /// The cross count has just reached the number of lives.
    Engine::Event<> OnAllCrossed;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    bool CanvasObject() const override { return true; }

    int32_t Score() const noexcept { return _scoreCount; }
    void SetScore(int32_t score);
    int32_t CrossCount() const noexcept { return _crossCount; }
    /// Kept within 0 and the lives; the first that many show their cross.
    void SetCrossCount(int32_t count);
    void SetCrossMax(int32_t lives);
    const std::vector<Engine::Ref<CrossItem>>& CrossItems() const noexcept { return _crossItems; }
    /// The clock over that many seconds: its fill empties and its hand turns once round. Wait on
    /// the timer (it ends when the time is up) or delete it to stop the clock.
    Engine::Ref<Tech::Flow::Timer> SetTimeout(float seconds);
    /// The clock's fill and the hand's turn in degrees, as shown now.
    float ClockFill() const;
    float HandDegrees() const;

protected:
    void PostInstantiate() override;

private:
    Tech::Vexel::Assets::AssetKey _mouldKey;
    Engine::Ref<CrossItem> _crossItemMaster;
    std::vector<Engine::Ref<CrossItem>> _crossItems;
    bool _useCrosses;
    int32_t _scoreCount = 0, _crossCount = 0, _crossMax = 0;
    std::shared_ptr<
        Layouts::Activities::DigitalActivities::Common::UIs::ScoreTimeCrossUI1::ScoreTimeCrossUI1Layout>
        _layout;
};

} // namespace Client::Activities::DigitalActivities::Common::UIs
