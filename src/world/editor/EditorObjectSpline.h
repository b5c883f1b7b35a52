#pragma once

#include "world/editor/EditorObject.h"
#include "world/editor/EditorSplineControlPoint.h"

#include "framework/animation/BezierSpline.h"

namespace Client::EditorWorldData {

/// A placed spline that cameras run along or follow the player on.
class EditorObjectSpline : public Engine::Cloneable<EditorObjectSpline, EditorObject> {
public:
    Engine::Ref<Tech::Vexel::Splines::BezierSpline> Spline;
    std::vector<EditorSplineControlPoint> ControlPoints;
    /// The control point the designer is moving, -1 when none.
    int32_t ActiveControlPoint = -1;

    std::string GetRuntimeType() const override { return "RuntimeObjectSpline"; }

    /// A new spline over the object's transform, with one curve.
    void Initialise();
    /// Adds a curve at the end or the start, with its four control points.
    void AddCurve(bool addToEnd);
    void Bake();
    void OnControlPointMoved() {}

protected:
    void DescribeProperties(std::vector<EditorProperty>& properties) override;
};

/// Marks the scene object of a spline's control point; it holds nothing itself.
class EditorObjectSplineControlPoint
    : public Engine::Cloneable<EditorObjectSplineControlPoint, Engine::Component> {};

} // namespace Client::EditorWorldData
