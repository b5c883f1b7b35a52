#pragma once

#include "framework/flow/Transient.h"

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <vector>

namespace Client::UiExtensions {

/// Turns a scroll view into a pager of equally spaced pages: a drag that ends between pages
/// glides to the nearest one (or the next after a flick), code moves page by page, and pages
/// beyond a limit can be locked against dragging.
class ScrollRectSnap : public Engine::Cloneable<ScrollRectSnap, Engine::Component>,
                       public Engine::UI::IPointerDownHandler,
                       public Engine::UI::IPointerUpHandler {
public:
    bool LockPages = false;
    int Screens = 2;
    float SnapSpeed = 10;
    float InertiaCutoffMagnitude = 10;
    float SnapMargin = 0.001f;
    bool SnapInH = true;
    bool SnapInV = true;
    bool UseVexelEvents = false;

    std::vector<std::function<void()>> OnScrollBegan;
    std::vector<std::function<void()>> OnScrollEnded;
    std::vector<std::function<void(int)>> OnSnapped;

    int CurrentPoint() const { return _currentPoint; }
    /// Raises OnSnapped, also for the page already current.
    void SetCurrentPoint(int page);
    /// The last page a drag may end on while pages are locked; the page count otherwise.
    int MaxUnlockedPage() const { return LockPages ? _maxLockedPage : Screens; }
    void SetMaxUnlockedPage(int page) { _maxLockedPage = page; }
    const std::vector<float>& Points() const { return _points; }
    Engine::UI::ScrollRect* Scroll() const { return _scroll.Get(); }

    /// Pages at even steps from 0 to 1; one page stands at 0.
    void SetScreens(int count);
    void ScrollToPage(int page);
    void Left();
    void Right();
    /// The start of a drag (called on every drag step; only the first of a drag counts).
    void OnDrag();
    void DragEnd();
    /// Ends once the scroll view has been found.
    Engine::Ref<Tech::Flow::Transient> ScrollAvailable(Tech::Flow::Transient* scope);
    static int FindNearest(float f, const std::vector<float>& points);

    void OnPointerDown(Engine::UI::PointerEventData&) override;
    void OnPointerUp(Engine::UI::PointerEventData&) override;

protected:
    void Start() override;
    void Update() override;
    void Read(Engine::TemplateReader& reader) override;

private:
    void Raise(const std::vector<std::function<void()>>& handlers);
    void StartHorizontalGlide();

    std::vector<float> _points;
    int _maxLockedPage = 0;
    int _currentPoint = 0;
    float _stepSize = 0;
    Engine::Weak<Engine::UI::ScrollRect> _scroll;
    bool _lerpH = false, _lerpV = false;
    float _targetH = 0, _targetV = 0;
    bool _dragInit = true;
    int _dragStartNearest = 0;
};

} // namespace Client::UiExtensions
