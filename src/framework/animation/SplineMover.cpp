/*
 * Drives a callback or a scene object along a spline in timed passes. The object form of Move
 * wraps the callback form, which yields one SingleMove per pass, and each of those waits on a
 * timer whose ticks are turned into points on the curve.
 */
#include "framework/animation/SplineMover.h"

#include "framework/scene/Scope.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Tech::Vexel::Splines {

SplineMover::SplineMover(Scope& scope, Engine::Ref<BezierSpline> spline)
    : _scope(&scope), _spline(std::move(spline)) {
    // Set on the shared spline itself, so it affects everyone else who holds it.
    _spline->UseBakedData = true;
}

Flow::Routine SplineMover::Move(Engine::Ref<Engine::SceneObject> sceneNode, float duration,
                                Settings settings) {
    bool lookForward = settings.LookForward;
    // Held weakly so that the move does not keep the object alive; once it is gone, points are
    // ignored.
    Engine::Weak<Engine::SceneObject> node(sceneNode);
    co_yield Move(duration, settings, [node, lookForward](const SplineDataPoint& point) {
        auto* object = node.Get();
        if (!Engine::Exists(object))
            return;
        object->GetTransform().SetPosition(point.Position());
        // A zero tangent gives no direction to look in, so the object keeps its rotation.
        if (lookForward && glm::length(point.Tangent()) > 0)
            object->GetTransform().SetRotation(glm::quatLookAtLH(point.Tangent(), glm::vec3(0, 1, 0)));
    });
}

Flow::Routine SplineMover::Move(float duration, Settings settings,
                                std::function<void(const SplineDataPoint&)> moving) {
    bool reversed = settings.IsReversed;
    while (settings.DoLoop) {
        co_yield SingleMove(duration, reversed, moving);
        if (settings.ReverseAtEnd)
            reversed = !reversed;
    }
}

Flow::Routine SplineMover::SingleMove(float duration, bool isReversed,
                                      std::function<void(const SplineDataPoint&)> moving) {
    auto* scope = _scope.Get();
    if (!scope)
        co_return;
    // The timer counts whole milliseconds: 1.5 seconds become 1500.
    auto timer = scope->NewTimer(static_cast<int>(duration * 1000.0f));
    Engine::Ref<BezierSpline> spline = _spline;
    // The timer owns this handler, so a strong reference in it would keep the timer alive through
    // itself.
    Engine::Weak<Flow::Timer> weakTimer(timer);
    timer->Tick.Add([spline, weakTimer, isReversed, moving, duration] {
        auto* t = weakTimer.Get();
        if (!t)
            return;
        float f = t->ElapsedSeconds() / duration;
        // A reversed pass reads the curve from its end: a quarter of the way through it asks for
        // 0.75.
        moving(spline->GetUniformDataPoint(isReversed ? 1 - f : f));
    });
    // The last tick may fall short of the end, so the exact end point is reported here.
    timer->Deleted.Add([spline, isReversed, moving](Flow::Transient&) {
        moving(spline->GetUniformDataPoint(isReversed ? 0.0f : 1.0f));
    });
    co_yield timer;
}

} // namespace Tech::Vexel::Splines
