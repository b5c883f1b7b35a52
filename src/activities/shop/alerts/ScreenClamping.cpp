/*
 * Places interface elements on the canvas, either following a world target or keeping where they
 * are, and can hold them within the edges and off given panels. The clampers do the geometry; the
 * services run them once on construction and then on each Step, and delete themselves when an
 * object they depend on is deleted. For an indicator the order matters: its wanted position is
 * projected first, then clamped, and the arrow is aimed from the clamped result.
 */
#include "activities/shop/alerts/ScreenClamping.h"

#include "framework/scene/GameCanvas.h"
#include "framework/scene/Physical.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Client::Activities::OrvaneMart {

namespace {

/// Equal within a millionth of the larger magnitude, or eight of the smallest floats.
bool Approximately(float a, float b) {
    // The tiny absolute term lets two zeros count as equal, since the comparison is strict and the
    // relative term is then 0.
    float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

// With pivot and anchors in the middle, the anchored position is the element's centre measured
// from the middle of its parent, which is what the symmetric limits in Clamp expect.
void CentreOn(Engine::UI::RectTransform& rect) {
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
}

// An empty function falls back to the target's own goal, so the stored function can be called
// without a test.
UIIndicatorClamper::GoalFunc OrIndication(UIIndicatorClamper::GoalFunc func) {
    return func ? func : [](IIndicatable& target) { return target.IndicationGoal(); };
}

} // namespace

CanvasSpace CanvasSpace::Game() {
    // The size is read once, here, whereas the projection asks the game canvas anew for each
    // point.
    return {{Tech::Vexel::GameCanvas::CanvasWidth(), Tech::Vexel::GameCanvas::CanvasHeight()},
            [](glm::vec3 point) { return Tech::Vexel::GameCanvas::WorldToCanvas(point); }};
}

UIScreenClamper::UIScreenClamper(IScreenPositioningUIBase& toPositioning, CanvasSpace canvas)
    : _toPositioning(toPositioning), _canvas(std::move(canvas)) {
    CentreOn(_toPositioning.Rect());
}

glm::vec2 UIScreenClamper::Clamp(glm::vec2 position, glm::vec2 size, glm::vec2 canvas) {
    // Half the element's size is taken off each side so that its edges, not just its centre, stay
    // on the canvas. A width of 100 on a canvas 800 wide lets the centre range from -350 to 350.
    glm::vec2 low = size * 0.5f - canvas * 0.5f, high = canvas * 0.5f - size * 0.5f;
    auto clampOne = [](float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    };
    return {clampOne(position.x, low.x, high.x), clampOne(position.y, low.y, high.y)};
}

glm::vec2 UIScreenClamper::KeepOffPanels(glm::vec2 position, glm::vec2 size, glm::vec2 canvas,
                                         const std::vector<CanvasBox>& panels) {
    auto overlaps = [&](glm::vec2 at) {
        return std::any_of(panels.begin(), panels.end(), [&](const CanvasBox& panel) {
            // Two boxes overlap when their centres are nearer than half their summed sizes on both
            // axes. The comparison is strict, so boxes that merely touch are clear; the candidates
            // below are placed at just that distance.
            glm::vec2 reach = (size + panel.Size) * 0.5f;
            glm::vec2 gap = glm::abs(at - panel.Centre);
            return gap.x < reach.x && gap.y < reach.y;
        });
    };
    if (!overlaps(position))
        return position;
    // Beside each panel, on each of its sides, in line with where the element was: the nearest
    // of those that is on the canvas and clear of every panel.
    std::optional<glm::vec2> best;
    for (const auto& panel : panels) {
        glm::vec2 reach = (size + panel.Size) * 0.5f;
        // An element of 100 by 40 at (20, 10) and a panel of 200 by 60 at the origin have a reach
        // of (150, 50). The candidates are (20, -50), (20, 50), (-150, 10) and (150, 10), and the
        // second wins with a move of 40.
        const glm::vec2 ways[] = {{position.x, panel.Centre.y - reach.y},
                                  {position.x, panel.Centre.y + reach.y},
                                  {panel.Centre.x - reach.x, position.y},
                                  {panel.Centre.x + reach.x, position.y}};
        // A candidate that clamping would shift is not wholly on the canvas and is dropped. On
        // equal distances the earlier one stays.
        for (glm::vec2 way : ways)
            if (Clamp(way, size, canvas) == way && !overlaps(way) &&
                (!best || glm::distance(way, position) < glm::distance(*best, position)))
                best = way;
    }
    // When no candidate fits, the element stays where it was, overlapping a panel.
    return best.value_or(position);
}

void UIScreenClamper::ClampToScreen() {
    auto& rect = _toPositioning.Rect();
    glm::vec2 position = rect.AnchoredPosition();
    glm::vec2 clamped = Clamp(position, rect.SizeDelta(), _canvas.Size);
    // Panels are avoided after the edges, because KeepOffPanels starts from a position on the
    // canvas and accepts only candidates that clamping would leave alone.
    if (_canvas.Panels)
        clamped = KeepOffPanels(clamped, rect.SizeDelta(), _canvas.Size, _canvas.Panels());
    _currentClampedGoal = clamped;
    rect.SetAnchoredPosition(clamped);
    // A shift on either axis counts, whether an edge or a panel caused it.
    _activelyClamping = !(Approximately(position.x, clamped.x) && Approximately(position.y, clamped.y));
}

UIIndicatorClamper::UIIndicatorClamper(IIndicatable& target, IIndicatorBase& indicator, CanvasSpace canvas,
                                       GoalFunc indicatorPosition, GoalFunc arrowGoal)
    : UIScreenClamper(indicator, std::move(canvas)),
      _indicatorPositionFunc(OrIndication(std::move(indicatorPosition))),
      _arrowGoalFunc(arrowGoal ? std::move(arrowGoal) : [](IIndicatable& goal) { return goal.ArrowGoal(); }),
      _target(target), _indicator(indicator) {}

void UIIndicatorClamper::ClampToScreen() {
    // The rect still holds the clamped position of the previous pass, so the wanted one is written
    // afresh first. Otherwise the indicator would stay at the edge after its target had come back
    // into view.
    _indicator.Rect().SetAnchoredPosition(_canvas.WorldToCanvas(_indicatorPositionFunc(_target)));
    UIScreenClamper::ClampToScreen();
    Engine::SceneObject* arrow = _indicator.Arrow();
    if (!arrow)
        return;
    glm::vec2 goal = _canvas.WorldToCanvas(_arrowGoalFunc(_target));
    glm::vec2 half = _canvas.Size * 0.5f;
    // The arrow's goal is tested against the bare canvas, without the indicator's size or the
    // panels. On a canvas 800 wide, x = 399 is inside and x = 400 is not, so the arrow shows from
    // the edge outwards.
    bool inside = -half.x < goal.x && goal.x < half.x && -half.y < goal.y && goal.y < half.y;
    arrow->SetActive(!inside);
    if (!inside) {
        auto& transform = arrow->GetTransform();
        // Measured from the clamped position, so the arrow points from where the indicator is
        // drawn.
        glm::vec2 towards = goal - _currentClampedGoal;
        transform.SetRotation(Engine::Transform::LookRotation(transform.Forward(), glm::vec3(towards, 0)));
    }
    // Called on each pass that gets this far, changed or not, so the receiver must cope with
    // repeats; an indicator without an arrow has already returned.
    if (_indicator.ClampStateSwitched)
        _indicator.ClampStateSwitched(_activelyClamping);
}

UIScreenPositioning::UIScreenPositioning(IIndicatable& target, IIndicatorBase& toPosition, CanvasSpace canvas,
                                         UIIndicatorClamper::GoalFunc positionFunc)
    : _positionFunc(OrIndication(std::move(positionFunc))), _target(target), _toPosition(toPosition),
      _canvas(std::move(canvas)) {
    CentreOn(_toPosition.Rect());
}

void UIScreenPositioning::Reposition() {
    _toPosition.Rect().SetAnchoredPosition(_canvas.WorldToCanvas(_positionFunc(_target)));
}

namespace {

/// Ends the service once either object is deleted.
template <class S>
void EndWith(S& service, Tech::Vexel::Physical* physical) {
    if (!physical)
        return;
    // The handler holds the service weakly and checks it again, because either object may be
    // deleted first, and with two objects watched the handler may run for a service that is
    // already ending.
    Engine::Weak<S> weak(&service);
    physical->Deleted.Add(&service, [weak](Tech::Flow::Transient&) {
        if (auto* self = weak.Get(); self && !self->IsDeleted())
            self->Delete();
    });
}

bool Alive(const Engine::Weak<Tech::Vexel::Physical>& physical) {
    auto* object = physical.Get();
    return object && !object->IsDeleted();
}

} // namespace

UIIndicatorService::UIIndicatorService(IIndicatable& target, IIndicatorBase& indicator,
                                       UIIndicatorClamper::GoalFunc indicatorPosition,
                                       UIIndicatorClamper::GoalFunc arrowGoal, CanvasSpace canvas)
    : _indicatorClamper(target, indicator, std::move(canvas), std::move(indicatorPosition),
                        std::move(arrowGoal)),
      _targetPhysical(&target.IndicatedPhysical()), _indicatorPhysical(&indicator.PositionedPhysical()) {}

void UIIndicatorService::OnConstructed() {
    Service::OnConstructed();
    EndWith(*this, _targetPhysical.Get());
    EndWith(*this, _indicatorPhysical.Get());
    // Places the indicator at once, so that it does not wait at its old position for the first
    // Step.
    if (!IsDeleted())
        _indicatorClamper.ClampToScreen();
}

void UIIndicatorService::Step() {
    Service::Step();
    // The base Step or a deletion earlier in the frame may have ended things, so all three are
    // checked before the target and indicator are used.
    if (IsDeleted() || !Alive(_targetPhysical) || !Alive(_indicatorPhysical))
        return;
    _indicatorClamper.ClampToScreen();
}

UIIndicatorUnclampedService::UIIndicatorUnclampedService(IIndicatable& target, IIndicatorBase& indicator,
                                                         UIIndicatorClamper::GoalFunc indicatorPosition,
                                                         CanvasSpace canvas)
    : _screenPositioning(target, indicator, std::move(canvas), std::move(indicatorPosition)),
      _targetPhysical(&target.IndicatedPhysical()), _indicatorPhysical(&indicator.PositionedPhysical()) {}

void UIIndicatorUnclampedService::OnConstructed() {
    Service::OnConstructed();
    EndWith(*this, _targetPhysical.Get());
    EndWith(*this, _indicatorPhysical.Get());
    if (!IsDeleted())
        _screenPositioning.Reposition();
}

void UIIndicatorUnclampedService::Step() {
    Service::Step();
    if (IsDeleted() || !Alive(_targetPhysical) || !Alive(_indicatorPhysical))
        return;
    // No limits apply here: the indicator follows its target off the canvas.
    _screenPositioning.Reposition();
}

UIScreenClampService::UIScreenClampService(IScreenPositioningUIBase& toPosition, CanvasSpace canvas)
    : _clamper(toPosition, std::move(canvas)), _physical(&toPosition.PositionedPhysical()) {}

void UIScreenClampService::OnConstructed() {
    Service::OnConstructed();
    EndWith(*this, _physical.Get());
    if (!IsDeleted())
        _clamper.ClampToScreen();
}

void UIScreenClampService::Step() {
    Service::Step();
    if (IsDeleted() || !Alive(_physical))
        return;
    // Starts from wherever the element now is, so after being pushed in it stays there until
    // something else moves it.
    _clamper.ClampToScreen();
}

} // namespace Client::Activities::OrvaneMart
