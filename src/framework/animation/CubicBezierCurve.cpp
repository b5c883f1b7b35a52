/*
 * Evaluates one cubic curve from four control points: position, a direction frame around it, and
 * the conversion from arc length to time. UpdateLengths fills the table that GetTimeForLength
 * searches, so it must run first and again after the control points change. The text helpers here
 * also serve the spline's own format, in which each curve takes five lines.
 */
#include "framework/animation/CubicBezierCurve.h"

#include "framework/general/Assert.h"

#include "engine/scene/Transform.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace Tech::Vexel::Splines {

CubicBezierCurve::CubicBezierCurve(Engine::Transform* transform, std::vector<glm::vec3> controlPoints)
    : _transform(transform) {
    // Checked before the copy, which reads four elements whatever the vector's size.
    General::Assert::True(controlPoints.size() == 4, "Cubic Bezier Curve must have 4 control points.");
    std::copy_n(controlPoints.begin(), 4, _controlPoints.begin());
}

glm::vec3 CubicBezierCurve::CalculatePoint(float t) const {
    float u = 1 - t;
    const auto& p = _controlPoints;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

// This is the derivative divided by 3, a factor that normalizing removes anyway. At t = 0 the
// weights are -1, 1, 0, 0, so the tangent points from the first control point to the second.
glm::vec3 CubicBezierCurve::CalculateTangent(float t) const {
    float u = 1 - t;
    const auto& p = _controlPoints;
    return SafeNormalize(-u * u * p[0] + (3 * u * u - 2 * u) * p[1] + (2 * t - 3 * t * t) * p[2] +
                         t * t * p[3]);
}

// A tangent parallel to the up vector gives a zero cross product, which is why the result goes
// through SafeNormalize. The up vector is read from the transform at each call, so the frame
// follows its current rotation.
glm::vec3 CubicBezierCurve::CalculateBinormal(float, glm::vec3 tangent) const {
    auto* transform = _transform.Get();
    glm::vec3 up = transform ? transform->Up() : glm::vec3(0, 1, 0);
    return SafeNormalize(glm::cross(up, tangent));
}

glm::vec3 CubicBezierCurve::CalculateNormal(float t, glm::vec3 tangent) const {
    // Tangent (0, 0, 1) with up (0, 1, 0) gives binormal (1, 0, 0) and normal (0, 1, 0).
    return glm::cross(tangent, CalculateBinormal(t, tangent));
}

SplineDataPoint CubicBezierCurve::GetDataPoint(float t) const {
    glm::vec3 tangent = CalculateTangent(t);
    return {CalculatePoint(t), CalculateBinormal(t, tangent), CalculateNormal(t, tangent), tangent};
}

void CubicBezierCurve::UpdateLengths() {
    std::array<float, 101> lengths{};
    float time = 0;
    glm::vec3 last = CalculatePoint(0);
    for (int k = 1; k <= 100; ++k) {
        time += 0.01f;
        // The last sample uses exactly 1, because adding 0.01f a hundred times need not land on
        // it.
        glm::vec3 point = CalculatePoint(k == 100 ? 1.0f : time);
        lengths[k] = lengths[k - 1] + glm::distance(last, point);
        last = point;
    }
    _cachedArcLengths = lengths;
    _length = lengths[100];
}

float CubicBezierCurve::GetTimeForLength(float zLength) const {
    // Throws std::bad_optional_access when the table was never filled.
    const auto& table = _cachedArcLengths.value();
    size_t nearest = 0;
    for (size_t k = 1; k < table.size(); ++k)
        if (std::abs(table[k] - zLength) < std::abs(table[nearest] - zLength))
            nearest = k;
    // Picks the table segment from the nearest entry and its closer neighbour; the two end entries
    // have just one.
    size_t lower, upper;
    if (nearest == 0) {
        lower = 0;
        upper = 1;
    } else if (nearest == table.size() - 1) {
        lower = nearest - 1;
        upper = nearest;
    } else if (std::abs(table[nearest - 1] - zLength) < std::abs(table[nearest + 1] - zLength)) {
        lower = nearest - 1;
        upper = nearest;
    } else {
        lower = nearest;
        upper = nearest + 1;
    }
    float span = table[upper] - table[lower];
    // With 2.9 at entry 30 and 3.1 at entry 31, a length of 2.95 gives a share of 0.25 and time
    // 0.3025. A segment of no length gives its lower end instead of dividing by zero.
    float share = span > 0 ? std::clamp((zLength - table[lower]) / span, 0.0f, 1.0f) : 0.0f;
    return static_cast<float>(lower) / 100 + share * static_cast<float>(upper - lower) / 100;
}

std::string FloatText(float value) { return fmt::format("{}", value); }

float ReadNumberAfterColon(const std::string& line) {
    auto colon = line.find(':');
    return std::stof(line.substr(colon == std::string::npos ? 0 : colon + 1));
}

glm::vec3 ReadVectorAfterColon(const std::string& line) {
    auto colon = line.find(':');
    std::string rest = line.substr(colon == std::string::npos ? 0 : colon + 1);
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t space; (space = rest.find(' ', start)) != std::string::npos; start = space + 1)
        pieces.push_back(rest.substr(start, space - start));
    pieces.push_back(rest.substr(start));
    // The space after the colon makes piece 0 empty, so " 1 2 3" has its numbers at 1 to 3. A line
    // without that space makes at() throw.
    return {std::stof(pieces.at(1)), std::stof(pieces.at(2)), std::stof(pieces.at(3))};
}

void CubicBezierCurve::GenerateText(std::string& builder) const {
    builder += "Length : " + FloatText(_length) + "\n";
    for (const auto& p : _controlPoints)
        builder += fmt::format("ControlPoint : {} {} {}\n", p.x, p.y, p.z);
}

CubicBezierCurve CubicBezierCurve::LoadFromText(const std::vector<std::string>& lines, size_t startIndex,
                                                Engine::Transform* transform, int& numLinesSkipped) {
    float length = ReadNumberAfterColon(lines.at(startIndex));
    std::vector<glm::vec3> points;
    for (size_t i = 1; i <= 4; ++i)
        points.push_back(ReadVectorAfterColon(lines.at(startIndex + i)));
    CubicBezierCurve curve(transform, std::move(points));
    // Only the total length is stored in the text; the arc length table has to be rebuilt with
    // UpdateLengths before GetTimeForLength is used.
    curve._length = length;
    numLinesSkipped = 5;
    return curve;
}

} // namespace Tech::Vexel::Splines
