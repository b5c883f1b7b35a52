/*
 * Evaluates a path of cubic curves by raw time, by arc length or from a table of baked points, and
 * converts that table to and from text. Curves come from AddCurve or LoadFromText, Bake samples
 * them into _bakedData, and UseBakedData decides which of the two sources the general lookups
 * read. Baking and arc-length lookups rely on lengths cached in each curve, so UpdateLengths has
 * to run on new or changed curves first. A spline constructed from baked data alone has no curves
 * and can answer only baked lookups.
 */
#include "framework/animation/BezierSpline.h"

#include "framework/general/Assert.h"
#include "framework/general/CodeFileWriter.h"

#include "engine/scene/Transform.h"

#include <fmt/format.h>

#include <cmath>

namespace Tech::Vexel::Splines {

BezierSpline::BezierSpline(Engine::Transform* transform) : _transform(transform) {}

BezierSpline::BezierSpline(std::vector<SplineDataPoint> bakedData, float bakedLength)
    : _bakedData(std::move(bakedData)), _bakedSplineLength(bakedLength) {}

// The reference points into the curve vector, so the next AddCurve may invalidate it.
CubicBezierCurve& BezierSpline::AddCurve(bool addToEnd) {
    std::vector<glm::vec3> points;
    if (_bezierCurves.empty()) {
        auto* transform = _transform.Get();
        glm::vec3 p = transform ? transform->Position() : glm::vec3(0);
        glm::vec3 f = transform ? transform->Forward() : glm::vec3(0, 0, 1);
        points = {p - 2.0f * f, p - f, p, p + f};
    } else if (addToEnd) {
        const auto& last = _bezierCurves.back().ControlPoints();
        // The new first handle mirrors the old last one, which keeps direction and speed unbroken
        // at the join. With the old curve ending in z = 0, 2, d is 2 and n is 1, so the new points
        // lie at z = 2, 4, 5, 6.
        glm::vec3 d = last[3] - last[2], n = SafeNormalize(d);
        points = {last[3], last[3] + d, last[3] + d + n, last[3] + d + 2.0f * n};
    } else {
        const auto& first = _bezierCurves.front().ControlPoints();
        // The same continuation, backwards: with the old curve starting at z = 0, 1, the new
        // points are -3, -2, -1, 0, and the last one is the old start.
        glm::vec3 d = first[0] - first[1], n = SafeNormalize(d);
        points = {first[0] + d + 2.0f * n, first[0] + d + n, first[0] + d, first[0]};
    }
    CubicBezierCurve curve(_transform.Get(), std::move(points));
    if (addToEnd || _bezierCurves.empty()) {
        _bezierCurves.push_back(std::move(curve));
        return _bezierCurves.back();
    }
    _bezierCurves.insert(_bezierCurves.begin(), std::move(curve));
    return _bezierCurves.front();
}

// Samples at even steps of raw time, not of distance, and replaces the old table only once
// sampling has succeeded. Later edits to the curves do not reach the table until Bake runs again.
void BezierSpline::Bake() {
    std::vector<SplineDataPoint> baked;
    baked.reserve(201);
    for (float time = 0; time <= 1; time += BakedSeparationLength)
        baked.push_back(GetRawDataPoint(time));
    _bakedData = std::move(baked);
    _bakedSplineLength = CalculateLength();
}

float BezierSpline::GetLength() const {
    // The stored length matters for splines built from baked data: they have no curves, and
    // summing would give 0.
    return UseBakedData && HasBakedData() ? _bakedSplineLength : CalculateLength();
}

float BezierSpline::CalculateLength() const {
    float total = 0;
    for (const auto& curve : _bezierCurves)
        total += curve.Length();
    return total;
}

SplineDataPoint BezierSpline::GetRawDataPoint(float time) const {
    auto n = static_cast<float>(_bezierCurves.size());
    // Time 1 is taken apart because k would equal the curve count, one past the last curve. The
    // path needs at least one curve here.
    if (time == 1.0f)
        return _bezierCurves.back().GetDataPoint(1);
    // With 4 curves, time 0.6 gives 2.4: curve 2 at its own time 0.4. A time beyond 1 makes at()
    // throw.
    auto k = static_cast<size_t>(n * time);
    return _bezierCurves.at(k).GetDataPoint(n * time - static_cast<float>(k));
}

SplineDataPoint BezierSpline::GetBakedDataPoint(float time) const {
    General::Assert::True(HasBakedData(), "Spline does not have baked data!");
    const auto& points = *_bakedData;
    // With 201 points, time 0.5025 gives x = 100.5, halfway between points 100 and 101. Time 1 has
    // no next point and returns the last.
    float x = static_cast<float>(points.size() - 1) * time;
    auto i = static_cast<size_t>(std::floor(x));
    if (i + 1 < points.size())
        return points[i].Lerp(points[i + 1], x - static_cast<float>(i));
    return points.back();
}

SplineDataPoint BezierSpline::GetDataPoint(float time) const {
    return UseBakedData ? GetBakedDataPoint(time) : GetRawDataPoint(time);
}

SplineDataPoint BezierSpline::GetUniformDataPoint(float time) const {
    if (UseBakedData)
        return GetBakedDataPoint(time);
    int index = 0;
    float curveTime = GetUniformTime(time, index);
    return _bezierCurves.at(index).GetDataPoint(curveTime);
}

// Maps a share of the total arc length to a curve, returned through `index`, and a time on it.
// With baked data the time comes back unchanged and `index` stays 0.
float BezierSpline::GetUniformTime(float time, int& index) const {
    index = 0;
    if (UseBakedData)
        return time;
    float wanted = CalculateLength() * time;
    float before = 0;
    for (size_t i = 0; i < _bezierCurves.size(); ++i) {
        index = static_cast<int>(i);
        // With lengths 2 and 6, time 0.5 wants 4: the first curve ends at 2, so the second is
        // asked for its remaining 2. The last curve takes whatever is left, so rounding in the sum
        // cannot run past the end.
        if (before + _bezierCurves[i].Length() > wanted || i + 1 == _bezierCurves.size())
            break;
        before += _bezierCurves[i].Length();
    }
    return _bezierCurves.at(index).GetTimeForLength(wanted - before);
}

float BezierSpline::FindTime(glm::vec3 position, int numIterations, float startingSeparation,
                             float startingTime, float searchRange) const {
    if (numIterations < 1)
        return 0;
    float bestTime = 0;
    std::optional<float> bestDistance;
    float step = startingSeparation;
    float t = std::clamp(startingTime, 0.0f, 1.0f);
    float end = std::clamp(t + searchRange, 0.0f, 1.0f);
    // Each pass scans the window, then narrows it to one step either side of the best time and
    // halves the step. With the defaults, a best time of 0.4 after the first pass leads to a scan
    // from 0.35 to 0.45 in steps of 0.025. The best distance carries over, so a later pass
    // replaces the result only with a closer point.
    for (int pass = 1;; ++pass) {
        for (; t < end; t += step) {
            float distance = glm::distance(GetUniformDataPoint(t).Position(), position);
            if (!bestDistance || distance < *bestDistance) {
                bestDistance = distance;
                bestTime = t;
            }
        }
        if (pass >= numIterations)
            return bestTime;
        // Both bounds use the old step, so they must be set before it is halved.
        t = std::clamp(bestTime - step, 0.0f, 1.0f);
        end = std::clamp(bestTime + step, 0.0f, 1.0f);
        step /= 2;
    }
}

// LoadFromText reads these lines by position, not by label, so their order and number must match
// there. Throws std::bad_optional_access when nothing is baked.
std::string BezierSpline::GenerateText() const {
    const auto& points = BakedData();
    std::string text = "Length : " + FloatText(_bakedSplineLength) + "\n";
    text += "DataPoints : " + std::to_string(points.size()) + "\n";
    auto line = [&](const char* label, glm::vec3 v) {
        text += fmt::format("{} : {} {} {}\n", label, v.x, v.y, v.z);
    };
    for (const auto& p : points) {
        line("position", p.Position());
        line("binormal", p.Binormal());
        line("normal", p.Normal());
        line("tangent", p.Tangent());
    }
    text += "Curves : " + std::to_string(_bezierCurves.size()) + "\n";
    for (const auto& curve : _bezierCurves)
        curve.GenerateText(text);
    // Only the final line break goes: cutting two characters would eat a digit.
    text.pop_back();
    return text;
}

void BezierSpline::GenerateCode(General::CodeFileWriter& writer, std::string_view fieldName) const {
    const auto& points = BakedData();
    // The variable name uses the field name up to its first dot: "path.x" gives "_pathBakedData".
    std::string name = fmt::format("_{}BakedData", fieldName.substr(0, fieldName.find('.')));
    auto vec = [](glm::vec3 v) { return fmt::format("glm::vec3({}f, {}f, {}f)", v.x, v.y, v.z); };
    writer.WriteLine("const std::vector<Tech::Vexel::Splines::SplineDataPoint> " + name + " =");
    writer.WriteOpeningBrace();
    for (const auto& p : points)
        writer.WriteLine(fmt::format("Tech::Vexel::Splines::SplineDataPoint({}, {}, {}, {}),",
                                     vec(p.Position()), vec(p.Binormal()), vec(p.Normal()),
                                     vec(p.Tangent())));
    writer.WriteClosingBrace(";");
    writer.WriteLine(fmt::format("{} = Engine::New<Tech::Vexel::Splines::BezierSpline>({}, {}f);", fieldName,
                                 name, _bakedSplineLength));
}

Engine::Ref<BezierSpline> BezierSpline::LoadFromText(const std::vector<std::string>& lines, size_t startIndex,
                                                     Engine::Transform* transform, int& numLinesSkipped) {
    float length = ReadNumberAfterColon(lines.at(startIndex));
    auto count = static_cast<size_t>(ReadNumberAfterColon(lines.at(startIndex + 1)));
    std::vector<SplineDataPoint> points;
    size_t at = startIndex + 2;
    // Four lines for each point, in the order GenerateText writes them. A text that ends early
    // makes at() throw.
    for (size_t i = 0; i < count; ++i, at += 4)
        points.emplace_back(ReadVectorAfterColon(lines.at(at)), ReadVectorAfterColon(lines.at(at + 1)),
                            ReadVectorAfterColon(lines.at(at + 2)), ReadVectorAfterColon(lines.at(at + 3)));
    auto curves = static_cast<size_t>(ReadNumberAfterColon(lines.at(at++)));
    auto spline = Engine::New<BezierSpline>(std::move(points), length);
    spline->_transform = Engine::Weak<Engine::Transform>(transform);
    for (size_t c = 0; c < curves; ++c) {
        int skipped = 0;
        spline->_bezierCurves.push_back(CubicBezierCurve::LoadFromText(lines, at, transform, skipped));
        at += static_cast<size_t>(skipped);
    }
    // The 3 covers the length, point count and curve count lines: 201 points and 2 curves make 804
    // + 10 + 3 = 817.
    numLinesSkipped = static_cast<int>(4 * count + 5 * curves + 3);
    return spline;
}

} // namespace Tech::Vexel::Splines
