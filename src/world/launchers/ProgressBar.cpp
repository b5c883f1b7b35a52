/*
 * Shows a fill count as a resized rectangle and a "count/maximum" label. Initialise finds both
 * parts and records the rectangle's authored size as the full bar, and later updates scale that
 * size along one axis. Immediate and animated updates meet in UpdateFillImmediatePercentage, which
 * also records the count from which the next animation starts.
 */
#include "world/launchers/ProgressBar.h"

#include "framework/flow/Timer.h"
#include "framework/general/Log.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Client::Physicals {

ProgressBar::ProgressBar(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey, bool displayText,
                         bool vertical)
    : CloneableWrapper(scope), _isVertical(vertical), _mouldKey(std::move(mouldKey)),
      _displayText(displayText) {}

ProgressBar::ProgressBar(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, bool displayText,
                         bool vertical)
    : CloneableWrapper(sceneNode, scope, true), _isVertical(vertical), _displayText(displayText) {
    // The wrapped object already has its children, so they can be looked up here; a bar made from
    // a template waits for PostInstantiate.
    Initialise();
}

void ProgressBar::PostInstantiate() {
    Physical::PostInstantiate();
    Initialise();
}

void ProgressBar::Initialise() {
    auto* fill = GetTransform().Find("FillMask/Fill");
    auto* text = GetTransform().Find("Text");
    auto* fillRect = fill ? fill->Owner().GetComponent<Engine::UI::RectTransform>() : nullptr;
    auto* label = text ? text->Owner().GetComponent<Engine::UI::UIText>() : nullptr;
    // Both parts are required. If either is missing, neither reference is set, and later updates
    // change only the stored label and count.
    if (!fillRect || !label) {
        Tech::General::Log::Error("Progress Bar was not set up correctly - please use layout specified in "
                                  "ProgressBar Mould");
        return;
    }
    _fill = Engine::Weak<Engine::UI::RectTransform>(fillRect);
    _text = Engine::Weak<Engine::UI::UIText>(label);
    text->Owner().SetActive(_displayText);
    // This size stands for 100 percent, so it has to be read before an update resizes the
    // rectangle.
    _barFillSize = fillRect->SizeDelta();
    if ((_isVertical ? _barFillSize.y : _barFillSize.x) == 0)
        Tech::General::Log::Error("Progress Bar was not set up correctly");
}

bool ProgressBar::Display() const { return IsActive(); }

void ProgressBar::SetDisplay(bool show) { SetActive(show); }

// Measured from the rectangle itself: a bar 200 wide when full and now 50 wide gives 0.25. A
// missing fill or a zero full size gives 0.
float ProgressBar::FillPercentage() const {
    auto fill = _fill.Lock();
    float full = _isVertical ? _barFillSize.y : _barFillSize.x;
    if (!fill || full == 0)
        return 0;
    float now = _isVertical ? fill->SizeDelta().y : fill->SizeDelta().x;
    return std::clamp(now / full, 0.0f, 1.0f);
}

std::string ProgressBar::FormatMax(float max) {
    // A whole maximum is written without decimals: 10 gives "10", while 2.5 gives "2.5".
    if (max == std::floor(max))
        return std::to_string(static_cast<long long>(max));
    std::ostringstream out;
    out << max;
    return out.str();
}

void ProgressBar::SetLabel(std::string text) {
    _label = std::move(text);
    if (auto label = _text.Lock())
        label->SetText(_label);
}

void ProgressBar::UpdateFillImmediate(int fill) {
    // A maximum of 0 allows no division, so only the label changes: a fill of 3 reads "3/0", and
    // the bar and _currentFill stay as they were.
    if (_maxFill != 0) {
        UpdateFillImmediatePercentage(std::clamp(static_cast<float>(fill) / _maxFill, 0.0f, 1.0f));
        return;
    }
    SetLabel(std::to_string(fill) + "/" + FormatMax(_maxFill));
}

void ProgressBar::UpdateFillImmediatePercentage(float percentage) {
    // Expects a share from 0 to 1, which the callers here clamp first. The count is cut to a whole
    // number: 0.5 of 5 shows 2.
    const int shown = static_cast<int>(_maxFill * percentage);
    SetLabel(std::to_string(shown) + "/" + FormatMax(_maxFill));
    if (auto fill = _fill.Lock())
        fill->SetSizeDelta(_isVertical ? glm::vec2(_barFillSize.x, _barFillSize.y * percentage)
                                       : glm::vec2(_barFillSize.x * percentage, _barFillSize.y));
    _currentFill = shown;
}

void ProgressBar::UpdateFillImmediate(int fill, float max) {
    // The maximum goes first because the fill is divided by it.
    SetMaxFill(max);
    UpdateFillImmediate(fill);
}

Tech::Flow::Routine ProgressBar::UpdateFillAnimatedAsync(int fill, int durationMs) {
    // Copied once, because each tick overwrites _currentFill and the interpolation needs a fixed
    // start.
    const float start = static_cast<float>(_currentFill);
    auto timer = NewTimer(durationMs);
    // The handler belongs to the timer, so a strong reference inside it would keep the timer alive
    // through itself.
    Engine::Weak<Tech::Flow::Timer> weak(timer.Get());
    timer->Tick.Add(this, [this, weak, start, fill] {
        auto t = weak.Lock();
        if (!t || _maxFill == 0)
            return;
        // A zero duration counts as finished, which avoids dividing by it. From 2 to 6 with a
        // maximum of 8, half the time gives 4, a share of 0.5.
        float share =
            t->DurationSeconds() > 0 ? std::clamp(t->ElapsedSeconds() / t->DurationSeconds(), 0.0f, 1.0f) : 1;
        UpdateFillImmediatePercentage(std::clamp((start + share * (fill - start)) / _maxFill, 0.0f, 1.0f));
    });
    co_yield Engine::Ref<Tech::Flow::Transient>(timer);
    // Sets the exact end value, whatever share the last tick reached.
    UpdateFillImmediate(fill);
}

void ProgressBar::UpdateFillAnimated(int fill, int durationMs) {
    NewCoroutine(&ProgressBar::UpdateFillAnimatedAsync, this, fill, durationMs);
}

void ProgressBar::UpdateFillAnimated(int fill, float max, int durationMs) {
    SetMaxFill(max);
    UpdateFillAnimated(fill, durationMs);
}

// The text lasts until the next fill update writes the count over it.
void ProgressBar::OverwriteText(std::string text) { SetLabel(std::move(text)); }

} // namespace Client::Physicals
