#pragma once

#include "engine/render/Color32.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Engine::UI {

/// One corner of a user-interface triangle, in the graphic's local space.
struct UIVertex {
    glm::vec3 Position{0};
    Color32 Colour{255, 255, 255, 255};
    glm::vec2 Uv{0};
};

/// Triangles as a flat list, three vertices each: what graphics make and mesh effects change.
using UIVertexList = std::vector<UIVertex>;

/// Appends the two triangles of a quad given lower-left, upper-left, upper-right, lower-right.
inline void AddQuad(UIVertexList& out, const UIVertex& a, const UIVertex& b, const UIVertex& c,
                    const UIVertex& d) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    out.push_back(c);
    out.push_back(d);
    out.push_back(a);
}

/// A quad from a rectangle and its texture rectangle.
inline void AddRectQuad(UIVertexList& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                        Color32 colour) {
    AddQuad(out, {{min.x, min.y, 0}, colour, {uvMin.x, uvMin.y}},
            {{min.x, max.y, 0}, colour, {uvMin.x, uvMax.y}}, {{max.x, max.y, 0}, colour, {uvMax.x, uvMax.y}},
            {{max.x, min.y, 0}, colour, {uvMax.x, uvMin.y}});
}

} // namespace Engine::UI
