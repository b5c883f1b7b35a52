#pragma once

#include "framework/animation/SplineDataPoint.h"

#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}

namespace Tech::Vexel::Splines {

/// One cubic Bezier curve of a spline. Its arc-length table (lengths at times 0, 0.01 ... 1)
/// exists only after UpdateLengths; curves read from the text form keep their stored length only.
class CubicBezierCurve {
public:
    CubicBezierCurve(Engine::Transform* transform, std::vector<glm::vec3> controlPoints);

    const std::array<glm::vec3, 4>& ControlPoints() const noexcept { return _controlPoints; }
    float Length() const noexcept { return _length; }

    SplineDataPoint GetDataPoint(float zTime) const;
    float GetUniformTime(float zTime) const { return GetTimeForLength(_length * zTime); }
    float GetTimeForLength(float zLength) const;
    void UpdateLengths();
    void GenerateText(std::string& builder) const;
    static CubicBezierCurve LoadFromText(const std::vector<std::string>& lines, size_t startIndex,
                                         Engine::Transform* transform, int& numLinesSkipped);

private:
    glm::vec3 CalculatePoint(float zTime) const;
    glm::vec3 CalculateTangent(float zTime) const;
    glm::vec3 CalculateBinormal(float zTime, glm::vec3 zTangent) const;
    glm::vec3 CalculateNormal(float zTime, glm::vec3 zTangent) const;

    std::array<glm::vec3, 4> _controlPoints{};
    std::optional<std::array<float, 101>> _cachedArcLengths;
    float _length = 0;
    Engine::Weak<Engine::Transform> _transform;
};

/// Reads the number after the ':' of a line of the text form.
float ReadNumberAfterColon(const std::string& line);
/// Reads "label : x y z".
glm::vec3 ReadVectorAfterColon(const std::string& line);
/// The shortest text that reads back to the same float.
std::string FloatText(float value);

} // namespace Tech::Vexel::Splines
