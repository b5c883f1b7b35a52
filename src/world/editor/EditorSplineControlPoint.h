#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

#include <boost/describe/enum.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Client::EditorWorldData {

class EditorObjectSpline;

/// How a control point's handle moves with its neighbours.
enum class ControlPointType : int32_t { Anchor = 0, Constrained = 1, Free = 2 };
BOOST_DESCRIBE_ENUM(ControlPointType, Anchor, Constrained, Free)

/// One control point of a placed spline, as the designer drags it.
class EditorSplineControlPoint {
public:
    EditorSplineControlPoint(glm::vec3 position, int32_t index, EditorObjectSpline* spline,
                             ControlPointType type);

    glm::vec3 Position() const noexcept { return _position; }
    int32_t Index() const noexcept { return _index; }
    ControlPointType Type() const noexcept { return _type; }
    EditorObjectSpline* ParentSpline() const;

    /// The handle colour of a type: red, orange or alice blue.
    static Engine::Color HandleColor(ControlPointType type);

    /// Stores the position; the spline is not told.
    void UpdatePosition(glm::vec3 position, bool notifySpline) { _position = position; }
    bool Draw(bool isActive) const { return true; }

    /// The point's three text lines.
    std::string GenerateText() const;
    /// Reads the three lines from `startIndex`; throws on a malformed line.
    static EditorSplineControlPoint LoadFromText(const std::vector<std::string>& lines, size_t startIndex,
                                                 EditorObjectSpline* spline, int& numLinesSkipped);

    bool operator==(const EditorSplineControlPoint& other) const noexcept {
        return _position == other._position && _index == other._index && _type == other._type;
    }

private:
    glm::vec3 _position;
    Engine::Weak<EditorObjectSpline> _parentSpline;
    int32_t _index;
    ControlPointType _type;
};

} // namespace Client::EditorWorldData
