/*
 * Runs a bar with a score, a clock and a row of life markers. The game pushes values in; the bar
 * clamps the crosses, updates the widgets and raises an event when the last life is crossed. The
 * clock is driven by a timer whose events redraw it, so nothing has to poll it. Instantiation
 * binds the layout, and the number of lives has to be set before a cross count can take effect.
 */
#include "activities/digital/ScoreTimeCrossUI.h"

#include "activities/digital/MarkerRow.h"

#include "layouts/DigitalShared.h"

#include "app/widgets/TeacherDashboardText.h"

#include "framework/flow/Timer.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Client::Activities::DigitalActivities::Common::UIs {

namespace Layouts = Client::Layouts::Activities::DigitalActivities::Common::UIs;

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

ScoreTimeCrossUI::ScoreTimeCrossUI(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey,
                                   std::optional<Tech::Vexel::Assets::AssetKey> crossItemMouldKey)
    : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)), _useCrosses(crossItemMouldKey.has_value()) {
    // Without this template there is no master to clone, so SetCrossMax returns early and the
    // number of lives stays 0.
    if (crossItemMouldKey)
        _crossItemMaster = Engine::New<CrossItem>(scope, *crossItemMouldKey);
}
ScoreTimeCrossUI::ScoreTimeCrossUI(const ScoreTimeCrossUI& other) = default;
ScoreTimeCrossUI::~ScoreTimeCrossUI() = default;

void ScoreTimeCrossUI::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::ScoreTimeCrossUI1::ScoreTimeCrossUI1Layout>(SceneNode());
    // This also resets the stored count, so a score set before instantiation does not carry over.
    SetScore(0);
}

void ScoreTimeCrossUI::SetScore(int32_t score) {
    _scoreCount = score;
    if (_layout)
        _layout->ScoreText->SetText(Engine::Format("{0}", score));
}

void ScoreTimeCrossUI::SetCrossMax(int32_t lives) {
    if (!_useCrosses)
        return;
    _crossMax = lives;
    // The row's holder comes from the layout, so the bar must be instantiated before lives are
    // set.
    ResizeMarkerRow(*_crossItemMaster, _crossItems, lives, *_layout->CrossBody.Get(),
                    [](CrossItem& item) { item.SetCrossed(false); });
}

void ScoreTimeCrossUI::SetCrossCount(int32_t count) {
    const int32_t previous = _crossCount;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    _crossCount = std::clamp<int32_t>(count, 0, std::max(_crossMax, 0));
    for (size_t i = 0; i < _crossItems.size(); ++i)
        _crossItems[i]->SetCrossed(static_cast<int32_t>(i) < _crossCount);
    // Only a change that reaches the limit raises the event: with 3 lives, a count of 5 becomes 3
    // and raises it, and a following 4 also becomes 3 but raises nothing.
    if (OnAllCrossed.Count() > 0 && previous != _crossCount && _crossMax > 0 && _crossCount == _crossMax)
        OnAllCrossed.Raise();
}

Engine::Ref<Tech::Flow::Timer> ScoreTimeCrossUI::SetTimeout(float seconds) {
    if (seconds < 0)
        throw Engine::InvalidArgumentError("Cannot create a timer with duration of less than 0");
    auto timer = NewTimerf(seconds);
    auto show = [this](float t) {
        if (!_layout)
            return;
        t = std::clamp(t, 0.0f, 1.0f);
        // At a quarter of the time, t is 0.25: the fill is 0.75 and the hand stands at -90
        // degrees, clockwise.
        _layout->TimerFill->SetFillAmount(1 - t);
        _layout->TimerHand->SetLocalRotation(glm::angleAxis(glm::radians(-360.0f * t), glm::vec3(0, 0, 1)));
    };
    show(0);
    timer->Tick.Add(this, [show, timer = Engine::Weak<Tech::Flow::Timer>(timer.Get())] {
        if (timer)
            show(timer->PercentageComplete());
    });
    // Deleting the timer early also leaves the clock shown as run out.
    timer->Deleted.Add(this, [show](Tech::Flow::Transient&) { show(1); });
    return timer;
}

float ScoreTimeCrossUI::ClockFill() const { return _layout ? _layout->TimerFill->FillAmount() : 1; }
float ScoreTimeCrossUI::HandDegrees() const {
    if (!_layout)
        return 0;
    // The angle is rebuilt from a quaternion, so it is not the running total: a hand turned by
    // -270 degrees reads as about 90.
    return glm::degrees(glm::eulerAngles(_layout->TimerHand->LocalRotation()).z);
}

} // namespace Client::Activities::DigitalActivities::Common::UIs
