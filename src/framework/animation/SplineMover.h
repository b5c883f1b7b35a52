#pragma once

#include "framework/animation/BezierSpline.h"
#include "framework/flow/Flow.h"

#include <functional>

namespace Engine {
class SceneObject;
}
namespace Tech::Vexel {
class Scope;
}

namespace Tech::Vexel::Splines {

/// Moves along a spline over a duration in seconds; each pass is a timer of the scope, so
/// deleting the scope ends the move (the pass still reports its end point).
class SplineMover : public Engine::Object {
public:
    struct Settings {
        bool DoLoop = false;
        bool ReverseAtEnd = false;
        bool IsReversed = false;
        bool LookForward = false;
    };

    SplineMover(Scope& scope, Engine::Ref<BezierSpline> spline);

    /// Places the object at each point, facing along the tangent when LookForward is set.
    Flow::Routine Move(Engine::Ref<Engine::SceneObject> sceneNode, float duration, Settings settings);
    /// Passes run only while DoLoop is set; ReverseAtEnd turns round after each.
    Flow::Routine Move(float duration, Settings settings, std::function<void(const SplineDataPoint&)> moving);

private:
    Flow::Routine SingleMove(float duration, bool isReversed,
                             std::function<void(const SplineDataPoint&)> moving);

    Engine::Weak<Scope> _scope;
    Engine::Ref<BezierSpline> _spline;
};

} // namespace Tech::Vexel::Splines
