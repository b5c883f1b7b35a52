/*
 * Rewrites a graphic's vertex list so that offset, coloured copies lie under it. A setter that
 * changes a value, like enabling or disabling the effect, marks the graphic's vertices dirty. Both
 * effects use one routine that leaves the clean copy at the end of the list, which lets Outline
 * chain its calls.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/core/Assign.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Engine::UI {

Graphic* BaseMeshEffect::GetGraphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::Refresh() {
    if (OwnerOrNull())
        if (auto* graphic = GetGraphic())
            graphic->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() { Refresh(); }
void BaseMeshEffect::OnDisable() { Refresh(); }

void Shadow::SetEffectColor(Engine::Color color) {
    if (!Assign(_color, color))
        return;
    Refresh();
}

void Shadow::SetEffectDistance(glm::vec2 distance) {
    // Clamped before the comparison, so going from 600 to 700 counts as no change and causes no
    // rebuild.
    distance = glm::clamp(distance, glm::vec2(-600), glm::vec2(600));
    glm::vec2 change = distance - _distance;
    if (glm::dot(change, change) < 9.9999994e-11f)
        return;
    _distance = distance;
    Refresh();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    if (!Assign(_useGraphicAlpha, value))
        return;
    Refresh();
}

Color32 Shadow::EffectColour32() const { return Color32::From(_color); }

void Shadow::ApplyShadow(UIVertexList& triangles, Color32 colour, size_t start, size_t end, float x,
                         float y) const {
    if (triangles.capacity() < triangles.size() * 2)
        triangles.reserve(triangles.size() * 2);
    for (size_t i = start; i < end; ++i) {
        UIVertex vertex = triangles[i];
        triangles.push_back(vertex);
        vertex.Position.x += x;
        vertex.Position.y += y;
        Color32 c = colour;
        // Alphas multiply on a scale of 255: 128 over 128 gives 16384 / 255, cut to 64.
        if (_useGraphicAlpha)
            c.a = static_cast<uint8_t>(colour.a * triangles[i].Colour.a / 255);
        vertex.Colour = c;
        triangles[i] = vertex;
    }
}

void Shadow::ModifyMesh(UIVertexList& triangles) {
    if (!IsActiveAndEnabled())
        return;
    ApplyShadow(triangles, EffectColour32(), 0, triangles.size(), _distance.x, _distance.y);
}

void Outline::ModifyMesh(UIVertexList& triangles) {
    if (!IsActiveAndEnabled())
        return;
    size_t n = triangles.size();
    triangles.reserve(n * 5);
    glm::vec2 d = EffectDistance();
    Color32 colour = EffectColour32();
    // Each call works on the clean copy the last one appended. With 6 vertices the first turns 0
    // to 5 into a shadow and appends 6 to 11, which the second takes; the end is 30 vertices, the
    // last 6 unchanged.
    ApplyShadow(triangles, colour, 0, n, d.x, d.y);
    ApplyShadow(triangles, colour, n, 2 * n, d.x, -d.y);
    ApplyShadow(triangles, colour, 2 * n, 3 * n, -d.x, d.y);
    ApplyShadow(triangles, colour, 3 * n, 4 * n, -d.x, -d.y);
}

} // namespace Engine::UI
