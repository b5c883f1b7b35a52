/*
 * Drives the bar over a digital activity: title, round markers, score, clock and lives. Values
 * arrive either through the setters or from a run, whose recorded answers are passed by the Follow
 * methods to those same setters, so clamping and drawing happen in one place. Marker rows are
 * cloned from masters that exist only when their template was given. Title and score label are
 * stored and written again when the layout is bound, while the rows need the layout to be there
 * already. The score bar at the end is this bar built without round markers.
 */
#include "activities/digital/TopUI.h"

#include "activities/digital/MarkerRow.h"

#include "layouts/DigitalShared.h"

#include "app/widgets/TeacherDashboardText.h"

#include "framework/flow/Timer.h"
#include "framework/general/Log.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Client::Activities::DigitalActivities::Common::UIs {

namespace Layouts = Client::Layouts::Activities::DigitalActivities::Common::UIs;

RoundItem::RoundItem(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey)
    : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)) {}
RoundItem::RoundItem(const RoundItem& other) = default;
RoundItem::~RoundItem() = default;

void RoundItem::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::RoundItem::RoundItemLayout>(SceneNode());
}

bool RoundItem::Ticked() const { return _layout && _layout->CheckedSceneNode->ActiveSelf(); }
void RoundItem::SetTicked(bool ticked) {
    if (_layout)
        _layout->CheckedSceneNode->SetActive(ticked);
}
bool RoundItem::Crossed() const {
    // A template may have no cross, so the node is tested as well as the layout; such a marker
    // reads as not crossed and ignores SetCrossed.
    auto* cross = _layout ? _layout->CrossSceneNode.Get() : nullptr;
    return cross && cross->Owner().ActiveSelf();
}
void RoundItem::SetCrossed(bool crossed) {
    if (auto* cross = _layout ? _layout->CrossSceneNode.Get() : nullptr)
        cross->Owner().SetActive(crossed);
}

CrossItem::CrossItem(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey)
    : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)) {}
CrossItem::CrossItem(const CrossItem& other) = default;
CrossItem::~CrossItem() = default;

void CrossItem::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::CrossItem1::CrossItem1Layout>(SceneNode());
}
bool CrossItem::Crossed() const { return _layout && _layout->Cross->ActiveSelf(); }
void CrossItem::SetCrossed(bool crossed) {
    if (_layout)
        _layout->Cross->SetActive(crossed);
}

// Passing nullopt for the cross item leaves _useCrosses false, so SetCrossMax does nothing on a
// bar made this way.
TopUI::TopUI(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey,
             std::optional<Tech::Vexel::Assets::AssetKey> roundItemMouldKey)
    : TopUI(scope, std::move(mouldKey), std::move(roundItemMouldKey), std::nullopt) {}
TopUI::TopUI(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey,
             std::optional<Tech::Vexel::Assets::AssetKey> roundItemMouldKey,
             std::optional<Tech::Vexel::Assets::AssetKey> crossItemMouldKey)
    : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)), _useRounds(roundItemMouldKey.has_value()),
      _useCrosses(crossItemMouldKey.has_value()) {
    // The flags set above mirror which masters exist; the SetMax methods test the flag before they
    // use the master.
    if (roundItemMouldKey)
        _roundItemMaster = Engine::New<RoundItem>(scope, *roundItemMouldKey);
    if (crossItemMouldKey)
        _crossItemMaster = Engine::New<CrossItem>(scope, *crossItemMouldKey);
}
TopUI::TopUI(const TopUI& other) = default;
TopUI::~TopUI() = default;

void TopUI::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::TopUI1::TopUI1Layout>(SceneNode());
    // Title and label may have been set before there was a layout, so the stored values are
    // written now. The score instead starts again from 0.
    SetTitle(_title);
    SetScoreLabel(_scoreLabel);
    SetScore(0);
}

void TopUI::SetTitle(std::string title) {
    _title = std::move(title);
    if (!_layout)
        return;
    // The container is switched off for an empty title, so that no empty box is left on the bar.
    _layout->TitleContainer->SetActive(!_title.empty());
    _layout->Title->SetText(_title);
}

void TopUI::OnEachAnswer(ActivityRun& run, std::function<void(TopUI&, const ActivityAnswerCounts&)> show) {
    // The run may outlive the bar, so the handler holds it weakly and also skips a bar that is
    // deleted but still referenced.
    run.AnswerRecorded.Add(this, [weak = Engine::Weak<TopUI>(this), show = std::move(show)](
                                     const ActivityAnswer&, const ActivityAnswerCounts& counts) {
        if (auto* bar = weak.Get(); bar && !bar->IsDeleted())
            show(*bar, counts);
    });
}

void TopUI::SetRoundMax(int32_t rounds) {
    if (!_useRounds)
        return;
    _roundMax = rounds;
    // The markers are parented under a layout node, so the bar must be instantiated first. New
    // markers get no set-up here; ticks follow from the next SetRoundCount or SetRoundResult.
    ResizeMarkerRow(*_roundItemMaster, _roundItems, rounds, *_layout->RoundCount.Get(), [](RoundItem&) {});
    // A shorter row lowers the count with it: 5 ticked rounds cut to 3 markers leave a count of 3.
    // A longer row keeps the count.
    _roundCount = std::min(_roundCount, static_cast<int32_t>(_roundItems.size()));
}

void TopUI::FollowAnswers(ActivityRun& run, AnswerTally tally) {
    FollowAnswers(run, [tally](const ActivityAnswerCounts& counts) { return counts.Of(tally); });
}

void TopUI::FollowAnswers(ActivityRun& run, std::function<int32_t(const ActivityAnswerCounts&)> ticked) {
    // The derived number goes through SetRoundCount, so a result below 0 or above the number of
    // markers is clamped.
    OnEachAnswer(run, [ticked = std::move(ticked)](TopUI& bar, const ActivityAnswerCounts& counts) {
        bar.SetRoundCount(ticked(counts));
    });
}

void TopUI::SetRoundCount(int32_t count) {
    // The limit is the number of markers actually in the row, not _roundMax, so a count set before
    // SetRoundMax becomes 0.
    _roundCount = std::clamp<int32_t>(count, 0, static_cast<int32_t>(_roundItems.size()));
    // Every marker is rewritten, so a lower count also unticks: with 5 markers, a count of 2 ticks
    // indexes 0 and 1 and clears 2 to 4. Crosses are not touched.
    for (size_t i = 0; i < _roundItems.size(); ++i)
        _roundItems[i]->SetTicked(static_cast<int32_t>(i) < _roundCount);
}

int32_t TopUI::RoundsCorrect() const {
    // Counts the ticks on the markers themselves, so it also sees those from SetRoundResult, which
    // leaves _roundCount as it was.
    return static_cast<int32_t>(std::count_if(_roundItems.begin(), _roundItems.end(),
                                              [](const auto& item) { return item->Ticked(); }));
}

void TopUI::SetRoundResult(int32_t round, bool correct) {
    // With 5 markers the valid rounds are 0 to 4; any other is logged and changes nothing.
    if (round < 0 || round >= static_cast<int32_t>(_roundItems.size())) {
        Tech::General::Log::Error(Engine::Format("Trying to set round {0} result but there's only {1} items",
                                                 round, _roundItems.size()));
        return;
    }
    // Both marks are set each time, so a second result for the same round replaces the first.
    _roundItems[round]->SetTicked(correct);
    _roundItems[round]->SetCrossed(!correct);
}

void TopUI::FollowResults(ActivityRun& run) {
    run.AnswerRecorded.Add(
        this, [weak = Engine::Weak<TopUI>(this)](const ActivityAnswer& answer, const ActivityAnswerCounts&) {
            // The question index serves directly as the marker index, so it has to be 0-based and
            // match the order of the row.
            if (auto* bar = weak.Get(); bar && !bar->IsDeleted())
                bar->SetRoundResult(answer.Question, answer.Correct);
        });
}

void TopUI::SetScore(int32_t score) {
    _scoreCount = score;
    if (_layout)
        _layout->ScoreText->SetText(Engine::Format("{0}", score));
}

void TopUI::SetScoreLabel(std::string label) {
    _scoreLabel = std::move(label);
    if (_layout)
        _layout->ScoreLabel->SetText(_scoreLabel);
}

void TopUI::FollowScore(ActivityRun& run, std::function<int32_t(const ActivityAnswerCounts&)> score) {
    OnEachAnswer(run, [score = std::move(score)](TopUI& bar, const ActivityAnswerCounts& counts) {
        bar.SetScore(score(counts));
    });
}

void TopUI::FollowScore(ActivityRun& run, AnswerTally tally) {
    // Wraps the tally in a function so that both forms share one path to SetScore.
    FollowScore(run, [tally](const ActivityAnswerCounts& counts) { return counts.Of(tally); });
}

void TopUI::SetCrossMax(int32_t lives) {
    if (!_useCrosses)
        return;
    _crossMax = lives;
    ResizeMarkerRow(*_crossItemMaster, _crossItems, lives, *_layout->CrossBody.Get(),
                    [](CrossItem& item) { item.SetCrossed(false); });
}

void TopUI::SetCrossCount(int32_t count) {
    const int32_t previous = _crossCount;
    // The count is limited by the lives, so SetCrossMax has to come first; while there are none,
    // it stays 0.
    _crossCount = std::clamp<int32_t>(count, 0, std::max(_crossMax, 0));
    for (size_t i = 0; i < _crossItems.size(); ++i)
        _crossItems[i]->SetCrossed(static_cast<int32_t>(i) < _crossCount);
    // The count and the markers are already updated when handlers run. Setting the same full count
    // again raises nothing, but dropping below the limit and reaching it again does.
    if (OnAllCrossed.Count() > 0 && previous != _crossCount && _crossMax > 0 && _crossCount == _crossMax)
        OnAllCrossed.Raise();
}

void TopUI::FollowCrosses(ActivityRun& run, AnswerTally tally) {
    OnEachAnswer(run, [tally](TopUI& bar, const ActivityAnswerCounts& counts) {
        // The whole tally is set rather than one cross added, so the crosses cannot drift from the
        // run. The answer that takes the last life raises OnAllCrossed from within the run's own
        // event.
        bar.SetCrossCount(counts.Of(tally));
    });
}

Engine::Ref<Tech::Flow::Timer> TopUI::SetTimeout(float seconds) {
    // Zero is accepted; only a negative duration throws, before any timer is made or the clock
    // changes.
    if (seconds < 0)
        throw Engine::InvalidArgumentError("Cannot create a timer with duration of less than 0");
    auto timer = NewTimerf(seconds);
    auto show = [this](float t) {
        if (!_layout)
            return;
        t = std::clamp(t, 0.0f, 1.0f);
        _layout->TimerFill->SetFillAmount(1 - t);
        _layout->TimerHand->SetLocalRotation(glm::angleAxis(glm::radians(-360.0f * t), glm::vec3(0, 0, 1)));
    };
    // Draws a full clock at once instead of leaving the old picture until the first tick.
    show(0);
    // The timer is held weakly because this handler is stored on the timer itself and should not
    // keep it alive.
    timer->Tick.Add(this, [show, timer = Engine::Weak<Tech::Flow::Timer>(timer.Get())] {
        if (timer)
            show(timer->PercentageComplete());
    });
    timer->Deleted.Add(this, [show](Tech::Flow::Transient&) { show(1); });
    return timer;
}

float TopUI::ClockFill() const { return _layout ? _layout->TimerFill->FillAmount() : 1; }
float TopUI::HandDegrees() const {
    if (!_layout)
        return 0;
    // The result lies between -180 and 180, so past the half turn the sign flips: at t = 0.75 the
    // hand was set to -270 and reads as about 90.
    return glm::degrees(glm::eulerAngles(_layout->TimerHand->LocalRotation()).z);
}

// The nullopt stands in the round-item place, so SetRoundMax has no effect on this bar.
ScoreTimeCrossUI::ScoreTimeCrossUI(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey,
                                   std::optional<Tech::Vexel::Assets::AssetKey> crossItemMouldKey)
    : CloneableWrapper(scope, std::move(mouldKey), std::nullopt, std::move(crossItemMouldKey)) {}
ScoreTimeCrossUI::ScoreTimeCrossUI(const ScoreTimeCrossUI& other) = default;
ScoreTimeCrossUI::~ScoreTimeCrossUI() = default;

} // namespace Client::Activities::DigitalActivities::Common::UIs
