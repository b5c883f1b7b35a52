/*
 * Builds a placed spline curve by curve and mirrors its points in a list the designer edits.
 * Initialise starts afresh and goes through AddCurve, which asks the BezierSpline for a curve and
 * copies its four points into ControlPoints. AddCurve gives each point an index equal to its place
 * in that list, also when it adds at the start. GenerateText and LoadFromText turn one point into
 * three text lines and back.
 */
#include "world/editor/EditorObjectSpline.h"

#include "framework/animation/CubicBezierCurve.h"
#include "framework/general/Colours.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

namespace Client::EditorWorldData {

using Tech::General::Colours;
using Tech::Vexel::Splines::BezierSpline;

EditorSplineControlPoint::EditorSplineControlPoint(glm::vec3 position, int32_t index,
                                                   EditorObjectSpline* spline, ControlPointType type)
    : _position(position), _parentSpline(spline), _index(index), _type(type) {}

EditorObjectSpline* EditorSplineControlPoint::ParentSpline() const { return _parentSpline.Get(); }

Engine::Color EditorSplineControlPoint::HandleColor(ControlPointType type) {
    switch (type) {
    case ControlPointType::Anchor: return Colours::Red;
    case ControlPointType::Constrained: return Colours::Orange;
    case ControlPointType::Free: return Colours::AliceBlue;
    }
    return Colours::White;
}

// LoadFromText goes by line order, not by label, so these lines must stay in the order type,
// index, position.
std::string EditorSplineControlPoint::GenerateText() const {
    return fmt::format("ControlPointType : {}\nIndex : {}\nPosition : {} {} {}", Engine::EnumName(_type),
                       _index, _position.x, _position.y, _position.z);
}

EditorSplineControlPoint EditorSplineControlPoint::LoadFromText(const std::vector<std::string>& lines,
                                                                size_t startIndex, EditorObjectSpline* spline,
                                                                int& numLinesSkipped) {
    // With ten lines a start of 7 passes, as 7 + 3 is 10, while 8 throws before any line is read.
    if (startIndex + 3 > lines.size())
        throw Engine::InvalidArgumentError("A control point needs three lines, the file ends at line " +
                                           std::to_string(lines.size()));
    // Gives the text after the first colon without leading spaces: "Index : 3" gives "3". A value
    // of spaces alone gives empty text, which std::stoi rejects with its own exception.
    auto after = [&](size_t at) {
        const auto& line = lines[startIndex + at];
        auto colon = line.find(':');
        if (colon == std::string::npos)
            throw Engine::InvalidArgumentError("A control point line has no value: " + line);
        auto value = line.substr(colon + 1);
        auto first = value.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : value.substr(first);
    };
    auto type = Engine::ParseEnum<ControlPointType>(after(0));
    int32_t index = std::stoi(after(1));
    glm::vec3 position = Tech::Vexel::Splines::ReadVectorAfterColon(lines[startIndex + 2]);
    numLinesSkipped = 3;
    return EditorSplineControlPoint(position, index, spline, type);
}

void EditorObjectSpline::Initialise() {
    Spline = Engine::New<BezierSpline>(&GetTransform());
    ControlPoints.clear();
    ActiveControlPoint = -1;
    AddCurve(true);
}

void EditorObjectSpline::AddCurve(bool addToEnd) {
    if (!Spline)
        Spline = Engine::New<BezierSpline>(&GetTransform());
    auto& curve = Spline->AddCurve(addToEnd);
    const auto& points = curve.ControlPoints();
    auto typeAt = [](size_t i) {
        return i == 0 || i == 3 ? ControlPointType::Anchor : ControlPointType::Constrained;
    };
    // Each index is taken before its point is appended: an empty list gives 0 to 3, a second curve
    // 4 to 7.
    if (addToEnd) {
        for (size_t i = 0; i < 4; ++i)
            ControlPoints.emplace_back(points[i], static_cast<int32_t>(ControlPoints.size()), this,
                                       typeAt(i));
    } else {
        // Running from 3 down to 0 and inserting at the front leaves the new points in the order 0
        // to 3.
        for (int i = 3; i >= 0; --i)
            ControlPoints.insert(
                ControlPoints.begin(),
                EditorSplineControlPoint(points[i], i, this, typeAt(static_cast<size_t>(i))));
        // The points already there moved up by four.
        for (size_t i = 4; i < ControlPoints.size(); ++i)
            ControlPoints[i] = EditorSplineControlPoint(ControlPoints[i].Position(), static_cast<int32_t>(i),
                                                        this, ControlPoints[i].Type());
    }
    if (ActiveControlPoint < 0)
        ActiveControlPoint = 0;
    curve.UpdateLengths();
}

void EditorObjectSpline::Bake() {
    if (Spline)
        Spline->Bake();
}

// The accessors refer to the fields themselves, so the list must not outlive this object.
void EditorObjectSpline::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(FieldProperty("Spline", Spline));
    properties.push_back(FieldProperty("ControlPoints", ControlPoints));
}

} // namespace Client::EditorWorldData
