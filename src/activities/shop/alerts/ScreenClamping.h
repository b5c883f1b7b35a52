#pragma once

#include "framework/flow/Service.h"

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace Engine {
class SceneObject;
namespace UI {
class RectTransform;
}
} // namespace Engine

namespace Tech::Vexel {
class Physical;
}

namespace Client::Activities::OrvaneMart {

/// What an on-screen alert stands for: a customer or a hazard, with the world point where its
/// alert belongs and the one an arrow aims at.
class IIndicatable {
public:
    virtual ~IIndicatable() = default;
    virtual Tech::Vexel::Physical& IndicatedPhysical() = 0;
    virtual glm::vec3 IndicationGoal() const = 0;
    virtual glm::vec3 ArrowGoal() const = 0;
};

/// A canvas element placed over something in the world.
class IScreenPositioningUIBase {
public:
    virtual ~IScreenPositioningUIBase() = default;
    virtual Tech::Vexel::Physical& PositionedPhysical() = 0;
    virtual Engine::UI::RectTransform& Rect() = 0;
};

/// An alert: the element, the arrow it may show, and what it stands for.
class IIndicatorBase : public IScreenPositioningUIBase {
public:
    /// None for an alert without an arrow.
    virtual Engine::SceneObject* Arrow() = 0;
    virtual IIndicatable& Indicatable() = 0;
    /// Told at every clamp whether the element is being held in by the screen's edges.
    std::function<void(bool)> ClampStateSwitched;
};

/// A rectangle on the canvas: its centre (origin at the canvas centre) and its size.
struct CanvasBox {
    glm::vec2 Centre{0};
    glm::vec2 Size{0};
};

/// The canvas the elements are placed on: its size, and where a world point shows on it
/// (origin at the canvas centre). The game canvas's unless a test gives another. A clamped
/// element is also kept off the panels that stand over the canvas, when given.
struct CanvasSpace {
    glm::vec2 Size{0};
    std::function<glm::vec2(glm::vec3)> WorldToCanvas;
    std::function<std::vector<CanvasBox>()> Panels;

    static CanvasSpace Game();
};

/// Keeps an element wholly inside the canvas.
class UIScreenClamper {
public:
    /// Sets the element's pivot and anchors to its centre.
    UIScreenClamper(IScreenPositioningUIBase& toPositioning, CanvasSpace canvas);
    virtual ~UIScreenClamper() = default;

    virtual void ClampToScreen();
    bool ActivelyClamping() const noexcept { return _activelyClamping; }
    glm::vec2 CurrentClampedGoal() const noexcept { return _currentClampedGoal; }

    /// The position inside the canvas nearest to `position` for an element of `size`.
    static glm::vec2 Clamp(glm::vec2 position, glm::vec2 size, glm::vec2 canvas);
    /// A clamped position moved, by the shortest way that stays on the canvas, off the panels
    /// the element would overlap; where there is no such way it stays.
    static glm::vec2 KeepOffPanels(glm::vec2 position, glm::vec2 size, glm::vec2 canvas,
                                   const std::vector<CanvasBox>& panels);

protected:
    IScreenPositioningUIBase& _toPositioning;
    CanvasSpace _canvas;
    bool _activelyClamping = false;
    glm::vec2 _currentClampedGoal{0};
};

/// Puts an alert over its target's point, clamped, with its arrow showing towards the target
/// while the arrow's goal is off the canvas.
class UIIndicatorClamper : public UIScreenClamper {
public:
    using GoalFunc = std::function<glm::vec3(IIndicatable&)>;

    /// Without functions the target's indication goal and arrow goal serve.
    UIIndicatorClamper(IIndicatable& target, IIndicatorBase& indicator, CanvasSpace canvas,
                       GoalFunc indicatorPosition = {}, GoalFunc arrowGoal = {});

    void ClampToScreen() override;

private:
    GoalFunc _indicatorPositionFunc;
    GoalFunc _arrowGoalFunc;
    IIndicatable& _target;
    IIndicatorBase& _indicator;
};

/// Puts an element over its target's point, unclamped.
class UIScreenPositioning {
public:
    UIScreenPositioning(IIndicatable& target, IIndicatorBase& toPosition, CanvasSpace canvas,
                        UIIndicatorClamper::GoalFunc positionFunc = {});
    virtual ~UIScreenPositioning() = default;

    virtual void Reposition();

private:
    UIIndicatorClamper::GoalFunc _positionFunc;
    IIndicatable& _target;
    IIndicatorBase& _toPosition;
    CanvasSpace _canvas;
};

/// Keeps an alert over its target, clamped, every frame until the target's or the alert's
/// object is deleted.
class UIIndicatorService : public Tech::Flow::Service {
public:
    UIIndicatorService(IIndicatable& target, IIndicatorBase& indicator,
                       UIIndicatorClamper::GoalFunc indicatorPosition = {},
                       UIIndicatorClamper::GoalFunc arrowGoal = {}, CanvasSpace canvas = CanvasSpace::Game());
    void Step() override;

protected:
    void OnConstructed() override;

private:
    UIIndicatorClamper _indicatorClamper;
    Engine::Weak<Tech::Vexel::Physical> _targetPhysical;
    Engine::Weak<Tech::Vexel::Physical> _indicatorPhysical;
};

/// The same without clamping.
class UIIndicatorUnclampedService : public Tech::Flow::Service {
public:
    UIIndicatorUnclampedService(IIndicatable& target, IIndicatorBase& indicator,
                                UIIndicatorClamper::GoalFunc indicatorPosition = {},
                                CanvasSpace canvas = CanvasSpace::Game());
    void Step() override;

protected:
    void OnConstructed() override;

private:
    UIScreenPositioning _screenPositioning;
    Engine::Weak<Tech::Vexel::Physical> _targetPhysical;
    Engine::Weak<Tech::Vexel::Physical> _indicatorPhysical;
};

/// Keeps an element inside the canvas every frame until its object is deleted.
class UIScreenClampService : public Tech::Flow::Service {
public:
    explicit UIScreenClampService(IScreenPositioningUIBase& toPosition,
                                  CanvasSpace canvas = CanvasSpace::Game());
    void Step() override;

protected:
    void OnConstructed() override;

private:
    UIScreenClamper _clamper;
    Engine::Weak<Tech::Vexel::Physical> _physical;
};

} // namespace Client::Activities::OrvaneMart
