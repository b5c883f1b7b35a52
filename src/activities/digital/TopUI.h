#pragma once

#include "activities/ActivityRun.h"

#include "framework/assets/AssetKey.h"
#include "framework/scene/Physical.h"

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tech::Flow {
class Timer;
}
namespace Client::Layouts::Activities::DigitalActivities::Common::UIs {
namespace RoundItem {
class RoundItemLayout;
}
namespace CrossItem1 {
class CrossItem1Layout;
}
namespace TopUI1 {
class TopUI1Layout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::Common::UIs

namespace Client::Activities::DigitalActivities::Common::UIs {

/// One round's marker on the top bar: empty, ticked, or crossed when its template has a cross.
class RoundItem : public Tech::Vexel::CloneableWrapper<RoundItem, Tech::Vexel::Physical> {
public:
    RoundItem(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey);
    RoundItem(const RoundItem& other);
    ~RoundItem() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    bool CanvasObject() const override { return true; }
    bool Ticked() const;
    void SetTicked(bool ticked);
    bool Crossed() const;
    void SetCrossed(bool crossed);

protected:
    void PostInstantiate() override;

private:
    Tech::Vexel::Assets::AssetKey _mouldKey;
    std::shared_ptr<Layouts::Activities::DigitalActivities::Common::UIs::RoundItem::RoundItemLayout> _layout;
};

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

/// The bar over a digital activity: its title, a marker for each round that is ticked or
/// crossed, the score, the clock and the lives. Every template of the bar holds every part; the
/// parts a game does not use stand inactive in its template (the top bar shows the title and the
/// rounds, the score bar the score, the clock and the lives). It knows no rules of the game: what
/// it counts it shows from the run's recorded answers, and no game reads a count back from it.
class TopUI : public Tech::Vexel::CloneableWrapper<TopUI, Tech::Vexel::Physical> {
public:
    /// A bar with round markers when a round-item template is given, else with a title only.
    TopUI(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey,
          std::optional<Tech::Vexel::Assets::AssetKey> roundItemMouldKey = std::nullopt);
    TopUI(const TopUI& other);
    ~TopUI() override;

    /// The cross count has just reached the number of lives.
    Engine::Event<> OnAllCrossed;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    bool CanvasObject() const override { return true; }

    const std::string& Title() const noexcept { return _title; }
    /// The title's box shows only while there is a title.
    void SetTitle(std::string title);

    /// As many markers as rounds, made from the loaded master or taken from the end.
    void SetRoundMax(int32_t rounds);
    int32_t RoundCount() const noexcept { return _roundCount; }
    /// Kept within 0 and the markers; the first that many are ticked, the others not.
    void SetRoundCount(int32_t count);
    bool CompletedAllRounds() const noexcept { return _roundCount >= _roundMax; }
    int32_t RoundsCorrect() const;
    /// Shows the run's answers from now on: after each answer the loop records, as many markers
    /// are ticked as the tally of the run's answers. The bar keeps no count of its own.
    void FollowAnswers(ActivityRun& run, AnswerTally tally);
    /// As many markers ticked as `ticked` derives from the run's answers (balloon pop's lives
    /// left), after each answer the loop records.
    void FollowAnswers(ActivityRun& run, std::function<int32_t(const ActivityAnswerCounts&)> ticked);
    /// Ticks or crosses the marker of a 0-based round; a round past the markers is logged.
    void SetRoundResult(int32_t round, bool correct);
    /// For a game of one question a round: each answer the loop records from now on ticks or
    /// crosses its question's marker.
    void FollowResults(ActivityRun& run);
    const std::vector<Engine::Ref<RoundItem>>& RoundItems() const noexcept { return _roundItems; }

    int32_t Score() const noexcept { return _scoreCount; }
    void SetScore(int32_t score);
    const std::string& ScoreLabel() const noexcept { return _scoreLabel; }
    void SetScoreLabel(std::string label);
    /// Shows the run's score from now on: after each answer the loop records, the score that
    /// `score` derives from the run's answers.
    void FollowScore(ActivityRun& run, std::function<int32_t(const ActivityAnswerCounts&)> score);
    /// The score is that tally of the run's answers.
    void FollowScore(ActivityRun& run, AnswerTally tally);

    int32_t CrossCount() const noexcept { return _crossCount; }
    /// Kept within 0 and the lives; the first that many show their cross.
    void SetCrossCount(int32_t count);
    void SetCrossMax(int32_t lives);
    /// Shows the lives lost from now on: after each answer the loop records, a cross for each
    /// answer of the tally (the wrong ones).
    void FollowCrosses(ActivityRun& run, AnswerTally tally);
    const std::vector<Engine::Ref<CrossItem>>& CrossItems() const noexcept { return _crossItems; }

    /// The clock over that many seconds: its fill empties and its hand turns once round. Wait on
    /// the timer (it ends when the time is up) or delete it to stop the clock.
    Engine::Ref<Tech::Flow::Timer> SetTimeout(float seconds);
    /// The clock's fill and the hand's turn in degrees, as shown now.
    float ClockFill() const;
    float HandDegrees() const;

protected:
    /// A bar with round markers, life markers, both or neither.
    TopUI(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey,
          std::optional<Tech::Vexel::Assets::AssetKey> roundItemMouldKey,
          std::optional<Tech::Vexel::Assets::AssetKey> crossItemMouldKey);
    void PostInstantiate() override;

private:
    /// Calls `show` on the live bar after each answer the run records.
    void OnEachAnswer(ActivityRun& run, std::function<void(TopUI&, const ActivityAnswerCounts&)> show);

    Engine::Ref<RoundItem> _roundItemMaster;
    std::vector<Engine::Ref<RoundItem>> _roundItems;
    Tech::Vexel::Assets::AssetKey _mouldKey;
    int32_t _roundMax = 0;
    int32_t _roundCount = 0;
    bool _useRounds;
    std::string _title;
    Engine::Ref<CrossItem> _crossItemMaster;
    std::vector<Engine::Ref<CrossItem>> _crossItems;
    bool _useCrosses;
    int32_t _scoreCount = 0, _crossCount = 0, _crossMax = 0;
    std::string _scoreLabel;
    std::shared_ptr<Layouts::Activities::DigitalActivities::Common::UIs::TopUI1::TopUI1Layout> _layout;
};

/// The top bar as the timed score games make it: from the score bar's template, with a life
/// marker for each life when a cross-item template is given, and no round markers.
class ScoreTimeCrossUI : public Tech::Vexel::CloneableWrapper<ScoreTimeCrossUI, TopUI> {
public:
    ScoreTimeCrossUI(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey,
                     std::optional<Tech::Vexel::Assets::AssetKey> crossItemMouldKey = std::nullopt);
    ScoreTimeCrossUI(const ScoreTimeCrossUI& other);
    ~ScoreTimeCrossUI() override;
};

} // namespace Client::Activities::DigitalActivities::Common::UIs
