/*
 * Makes a scroll view come to rest on evenly spaced pages. SetScreens lays out the page positions,
 * the paging calls and DragEnd choose a page and set a glide target, and Update moves the view
 * towards it frame by frame. Dragging cancels a glide, and releasing may start a new one. Start
 * must have found the scroll view before drags or Update can move anything.
 */
#include "app/widgets/ScrollRectSnap.h"

#include "framework/flow/Flow.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Client::UiExtensions {

using namespace Engine::JsonFields;

void ScrollRectSnap::Read(Engine::TemplateReader& reader) {
    Screens = Int(reader, "screens", Screens);
    SnapSpeed = Float(reader, "snap-speed", SnapSpeed);
    InertiaCutoffMagnitude = Float(reader, "flick-speed", InertiaCutoffMagnitude);
    SnapInH = Bool(reader, "snap-horizontal", SnapInH);
    SnapInV = Bool(reader, "snap-vertical", SnapInV);
    UseVexelEvents = Bool(reader, "pointer-events", UseVexelEvents);
}

// The list is walked in place, so a handler must not add to it or remove from it while it runs.
void ScrollRectSnap::Raise(const std::vector<std::function<void()>>& handlers) {
    for (const auto& handler : handlers)
        handler();
}

// Handlers are told even when the page is the same as before. The new page is stored first, so a
// handler that asks for it gets the new one.
void ScrollRectSnap::SetCurrentPoint(int page) {
    _currentPoint = page;
    for (const auto& handler : OnSnapped)
        handler(page);
}

// SetScreens comes last because it also moves the scroll view to the start, which needs the
// reference found above. It returns to page 0, whatever page was chosen earlier.
void ScrollRectSnap::Start() {
    _scroll = Engine::Weak<Engine::UI::ScrollRect>(Owner().GetComponent<Engine::UI::ScrollRect>());
    if (auto* scroll = _scroll.Get())
        scroll->Inertia = true;
    SetScreens(Screens);
}

void ScrollRectSnap::SetScreens(int count) {
    Screens = count;
    SetCurrentPoint(0);
    _lerpH = _lerpV = false;
    if (auto* scroll = _scroll.Get())
        scroll->SetHorizontalNormalizedPosition(0);
    if (count < 1) {
        if (!_points.empty())
            _points[0] = 0;
        return;
    }
    // Positions run from 0 to 1 in the scroll view's normalised units: 5 pages give a step of 0.25
    // and stand at 0, 0.25, 0.5, 0.75 and 1.
    _points.assign(static_cast<size_t>(count), 0.0f);
    // A single page stands at the start: there is no step between pages to divide by.
    _stepSize = count > 1 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
    for (int i = 0; i < count; ++i)
        _points[static_cast<size_t>(i)] = _stepSize * static_cast<float>(i);
}

// Takes its target from the current page, so SetCurrentPoint has to be called first.
void ScrollRectSnap::StartHorizontalGlide() {
    _lerpH = true;
    _targetH = _points.empty() ? 0 : _points[static_cast<size_t>(_currentPoint)];
}

void ScrollRectSnap::ScrollToPage(int page) {
    Raise(OnScrollBegan);
    // A page out of range goes to the nearest end; without any positions the inner max keeps the
    // upper bound at 0, as clamp needs.
    SetCurrentPoint(std::clamp(page, 0, std::max(0, static_cast<int>(_points.size()) - 1)));
    StartHorizontalGlide();
}

void ScrollRectSnap::Left() {
    // At the first page nothing is raised, so listeners hear no scroll that does not happen.
    if (_currentPoint == 0)
        return;
    Raise(OnScrollBegan);
    SetCurrentPoint(_currentPoint - 1);
    StartHorizontalGlide();
}

void ScrollRectSnap::Right() {
    if (_currentPoint >= static_cast<int>(_points.size()) - 1)
        return;
    Raise(OnScrollBegan);
    SetCurrentPoint(_currentPoint + 1);
    StartHorizontalGlide();
}

// The strict comparison keeps the earlier page on a tie: 0.25 between pages at 0 and 0.5 gives
// index 0. An empty list also gives 0.
int ScrollRectSnap::FindNearest(float f, const std::vector<float>& points) {
    int nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < points.size(); ++i) {
        float distance = std::abs(points[i] - f);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

// The first call of a gesture announces the scroll and remembers the page it began nearest to,
// which DragEnd compares with. Every call stops the glides, or Update would pull against the drag.
void ScrollRectSnap::OnDrag() {
    if (_dragInit) {
        Raise(OnScrollBegan);
        if (auto* scroll = _scroll.Get())
            _dragStartNearest = FindNearest(scroll->HorizontalNormalizedPosition(), _points);
        _dragInit = false;
    }
    _lerpH = _lerpV = false;
}

void ScrollRectSnap::DragEnd() {
    auto* scroll = _scroll.Get();
    if (scroll == nullptr) {
        // The next gesture must count as new even when there is no scroll view to snap.
        _dragInit = true;
        return;
    }
    float h = scroll->HorizontalNormalizedPosition();
    int nearest = FindNearest(h, _points);
    glm::vec2 velocity = scroll->Velocity();
    // A quick flick that ends nearest to the page it began on still turns one page: begun and
    // released near page 1 with a fast negative x velocity, it goes to page 2. A drag that has
    // already reached another page gets no extra step. Comparing squares saves a square root.
    if (nearest == _dragStartNearest &&
        velocity.x * velocity.x + velocity.y * velocity.y > InertiaCutoffMagnitude * InertiaCutoffMagnitude) {
        if (velocity.x < 0)
            nearest += 1;
        else if (velocity.x > 1)
            nearest -= 1;
    }
    // A flick at either end can step to -1 or past the last page, so the index is brought back
    // into range.
    nearest = std::clamp(nearest, 0, std::max(0, static_cast<int>(_points.size()) - 1));
    // At or beyond either end of the scroll range no horizontal snap starts.
    if (scroll->Horizontal && SnapInH && h > 0 && h < 1) {
        SetCurrentPoint(std::clamp(nearest, 0, MaxUnlockedPage()));
        StartHorizontalGlide();
    }
    float v = scroll->VerticalNormalizedPosition();
    if (scroll->Vertical && SnapInV && v > 0 && v < 1) {
        SetCurrentPoint(std::clamp(nearest, 0, MaxUnlockedPage()));
        _lerpV = true;
        _targetV = _points.empty() ? 0 : _points[static_cast<size_t>(_currentPoint)];
    }
    _dragInit = true;
}

void ScrollRectSnap::Update() {
    auto* scroll = _scroll.Get();
    if (scroll == nullptr)
        return;
    // The share of the remaining way covered this frame: a speed of 10 at 0.02 seconds closes a
    // fifth of it. Capping it at 1 keeps a long frame from overshooting the target.
    float k = std::clamp(SnapSpeed * Engine::Time::DeltaTime(), 0.0f, 1.0f);
    if (_lerpH) {
        float position = scroll->HorizontalNormalizedPosition();
        position += (_targetH - position) * k;
        scroll->SetHorizontalNormalizedPosition(position);
        if (position > _targetH - SnapMargin && position < _targetH + SnapMargin) {
            // The flag is cleared before the handlers run, so a handler that starts another glide
            // does not have it cancelled here.
            _lerpH = false;
            Raise(OnScrollEnded);
        }
    }
    if (_lerpV) {
        float position = scroll->VerticalNormalizedPosition();
        position += (_targetV - position) * k;
        scroll->SetVerticalNormalizedPosition(position);
        if (position > _targetV - SnapMargin && position < _targetV + SnapMargin) {
            _lerpV = false;
            Raise(OnScrollEnded);
        }
    }
}

void ScrollRectSnap::OnPointerDown(Engine::UI::PointerEventData&) {
    if (UseVexelEvents)
        OnDrag();
}

void ScrollRectSnap::OnPointerUp(Engine::UI::PointerEventData&) {
    if (UseVexelEvents)
        DragEnd();
}

// Gives something to wait on until Start has found the scroll view: an already deleted transient
// when it is there, otherwise a timer that deletes itself on a later tick.
Engine::Ref<Tech::Flow::Transient> ScrollRectSnap::ScrollAvailable(Tech::Flow::Transient* scope) {
    if (_scroll.Get())
        return Tech::Flow::Transient::DeletedTransient();
    auto timer = Engine::New<Tech::Flow::Timer>(1, true, "WaitForScrollAvailability");
    if (scope != nullptr)
        timer->DependsOn(scope);
    // The timer is held weakly because a strong reference inside its own handler would keep it
    // alive. It is also deleted when this component is gone, so that a wait does not go on for a
    // scroll view that can no longer come.
    timer->Tick.Add(timer.Get(), [self = Engine::Weak<ScrollRectSnap>(this),
                                  weakTimer = Engine::Weak<Tech::Flow::Timer>(timer)] {
        ScrollRectSnap* snap = self.Get();
        if (Tech::Flow::Timer* t = weakTimer.Get(); t && (snap == nullptr || snap->_scroll.Get()))
            t->Delete();
    });
    return timer;
}

} // namespace Client::UiExtensions
