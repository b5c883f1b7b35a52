#pragma once

#include "framework/animation/CubicBezierCurve.h"

#include "engine/core/Object.h"

namespace Tech::General {
class CodeFileWriter;
}

namespace Tech::Vexel::Splines {

/// A path of cubic Bezier curves joined end to start, for times from 0 (start) to 1 (end).
/// Baked into 201 points, so that a lookup is one interpolation of two stored points; the
/// text and code forms carry the baked points and length (the text form the curves too).
class BezierSpline : public Engine::Object {
public:
    static constexpr float BakedSeparationLength = 0.005f;

    explicit BezierSpline(Engine::Transform* transform);
    BezierSpline(std::vector<SplineDataPoint> bakedData, float bakedLength);

    bool UseBakedData = true;

    bool HasBakedData() const noexcept { return _bakedData.has_value(); }
    const std::vector<CubicBezierCurve>& Curves() const noexcept { return _bezierCurves; }
    const std::vector<SplineDataPoint>& BakedData() const { return _bakedData.value(); }

    /// A new curve continuing the path; its arc lengths need UpdateLengths.
    CubicBezierCurve& AddCurve(bool addToEnd = true);
    void Bake();
    float GetLength() const;
    float CalculateLength() const;
    /// Every curve takes an equal share of time.
    SplineDataPoint GetRawDataPoint(float time) const;
    SplineDataPoint GetBakedDataPoint(float time) const;
    SplineDataPoint GetDataPoint(float time) const;
    SplineDataPoint GetUniformDataPoint(float time) const;
    float GetUniformTime(float time, int& index) const;
    /// The time whose point is nearest to `position`, scanning coarse to fine.
    float FindTime(glm::vec3 position, int numIterations = 5, float startingSeparation = 0.05f,
                   float startingTime = 0, float searchRange = 1) const;

    std::string GenerateText() const;
    /// Writes source that rebuilds the spline from its baked points.
    void GenerateCode(General::CodeFileWriter& writer, std::string_view fieldName) const;
    static Engine::Ref<BezierSpline> LoadFromText(const std::vector<std::string>& lines, size_t startIndex,
                                                  Engine::Transform* transform, int& numLinesSkipped);

private:
    std::vector<CubicBezierCurve> _bezierCurves;
    std::optional<std::vector<SplineDataPoint>> _bakedData;
    float _bakedSplineLength = 0;
    Engine::Weak<Engine::Transform> _transform;
};

} // namespace Tech::Vexel::Splines
