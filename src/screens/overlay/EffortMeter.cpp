/*
 * Shows a developer how an activity's effort tracking is going, as a coloured light and a plot
 * that opens on a tap. Once loaded, the meter instantiates itself, builds its layout, hides and
 * subscribes to a tick that recolours the light from the tracker's newest weighted confidence. A
 * tap on the light redraws the plot from the tracker's samples or closes it. The tracker is held
 * weakly, so both paths check that it still exists before reading it. One static flag holds the
 * developer switch for whichever meter is current.
 */
#include "screens/overlay/EffortMeter.h"

#include "screens/overlay/CommonUI.h"

#include "assets/Screens.h"
#include "layouts/CommonScreens.h"

#include "app/widgets/ScatterChart.h"
#include "rewards/EffortTracker.h"

#include "engine/core/Clock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Client::Screens::Common {

using Client::Rewards::EffortTracker;
using Client::UiExtensions::ScatterChart;

// Instantiation waits for the Loaded event, so _layout stays null until then.
EffortMeter::EffortMeter(Tech::Vexel::Scope& scope, EffortTracker& tracker)
    : CloneableWrapper(scope), _tracker(&tracker) {
    Loaded.Add(this, [this] { Instantiate(); });
}

// A copy watches the same tracker but starts with a null _layout, since the layout belongs to one
// scene node.
EffortMeter::EffortMeter(const EffortMeter& other) : CloneableWrapper(other), _tracker(other._tracker) {}
// Defined here because destroying _layout needs the complete layout type, which the header only
// forward-declares.
EffortMeter::~EffortMeter() = default;

std::optional<Tech::Vexel::Assets::AssetKey> EffortMeter::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Common_::EffortMeter::EffortMeter);
}

void EffortMeter::PostInstantiate() {
    // Parented while still active, so that its rectangle takes the size of the screen: the
    // overlay's own object is only as big as its top bar, so the meter goes into the container
    // the overlay lives in, above the screens.
    SetCanvasParentTo(false, false);
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->TrafficLightConfidenceButton->OnClick.Add(this, [this] { OnConfidenceClicked(); });
    _layout->ScatterPlot->SetActive(false);
    SceneNode().SetActive(false);
    // A new meter starts hidden, so the shared flag goes back to false with it. If it stayed true,
    // the next toggle would turn it off and the meter would stay hidden.
    _toggleSetting = false;
    auto service = GetScope().NewService();
    service->Tick.Add(this, [this] { UpdateLight(); });
    Physical::PostInstantiate();
}

void EffortMeter::ToggleEffortMeter() {
    _toggleSetting = !_toggleSetting;
    // The flag flips even with no meter to show; one that is deleted or has no scene node is
    // skipped.
    if (auto* meter = EffortTracker::CurrentEffortMeter.Get();
        meter && !meter->IsDeleted() && meter->HasSceneNode())
        meter->SceneNode().SetActive(_toggleSetting);
}

void EffortMeter::ToggleEffortVisualisation(bool showingEffort) {
    _layout->TrafficLightEffortSceneNode->SetActive(showingEffort);
    _layout->TrafficLightNoEffortSceneNode->SetActive(!showingEffort);
}

// Red stays full while green rises to 0.5, then green stays full while red falls: 0.25 gives (1,
// 0.5, 0), 0.75 gives (0.5, 1, 0), and both formulas meet at (1, 1, 0).
Engine::Color EffortMeter::ConfidenceColour(float value) {
    const float x = std::fabs(value);
    return x < 0.5f ? Engine::Color(1, 2 * x, 0, 1) : Engine::Color(2 - 2 * x, 1, 0, 1);
}

void EffortMeter::UpdateLight() {
    auto* tracker = _tracker.Get();
    // The empty check must come before back(), which is undefined on an empty container; until a
    // first sample exists the light is left as it is.
    if (tracker == nullptr || tracker->AverageWeightedConfidence.empty() || !_layout)
        return;
    const float value = tracker->AverageWeightedConfidence.back().second;
    // Exactly zero counts as no effort.
    ToggleEffortVisualisation(value > 0);
    _layout->TrafficLightConfidenceImage->SetColor(ConfidenceColour(value));
}

void EffortMeter::OnConfidenceClicked() {
    if (_layout->ScatterPlot->ActiveSelf()) {
        _layout->ScatterPlot->SetActive(false);
        return;
    }
    DrawGraph();
}

void EffortMeter::DrawGraph() {
    _layout->ScatterPlot->SetActive(true);
    auto* tracker = _tracker.Get();
    auto* chart = _layout->ScatterPlot->GetComponent<ScatterChart>();
    if (tracker == nullptr || chart == nullptr)
        return;
    const auto now = Engine::Clock::UtcNow();
    const auto since = std::chrono::duration_cast<std::chrono::seconds>(now - EffortTracker::TrackingFrom);
    // After 30 seconds of tracking the plot still spans 90; after 200 it spans 200. The epoch is x
    // = 0 and the present falls on the right edge.
    const auto span = std::chrono::seconds(std::max<int64_t>(since.count(), HistoryLength));
    const auto epoch = now - span;
    auto secondsFrom = [epoch](Client::Rewards::EffortClock::time_point at) {
        return std::chrono::duration<float>(at - epoch).count();
    };
    chart->SetYRange(-1, 1);
    chart->SetXMax(static_cast<float>(span.count()));
    chart->DeleteSeries();
    chart->SetShowLegend(true);
    chart->SetTitle("Effort Tracked");
    // Together with the call above, the number of calls matches the series added below: three
    // trackers make four calls, for their three series and the average.
    for (size_t i = 0; i < tracker->Trackers.size(); ++i)
        chart->DeleteSeries();
    for (const auto& each : tracker->Trackers) {
        // Confidence without effort is plotted below zero, so 0.8 becomes -0.8. Samples at or
        // before the epoch are left out, which keeps x positive.
        ScatterChart::Series series{each->ClassName(), {}, each->PointColor, false};
        for (const auto& interval : each->Intervals)
            if (interval.IntervalTime > epoch)
                series.Points.emplace_back(secondsFrom(interval.IntervalTime), interval.DemonstratedEffort
                                                                                   ? interval.Confidence
                                                                                   : -interval.Confidence);
        chart->AddSeries(std::move(series));
    }
    // The average already carries its sign, so its values are plotted unchanged.
    ScatterChart::Series average{"Weighted Effort", {}, Engine::Color(1, 0.75f, 0.25f, 1), true};
    for (const auto& [at, value] : tracker->AverageWeightedConfidence)
        if (at > epoch)
            average.Points.emplace_back(secondsFrom(at), value);
    chart->AddSeries(std::move(average));
}

} // namespace Client::Screens::Common
