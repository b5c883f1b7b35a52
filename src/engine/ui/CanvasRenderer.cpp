/*
 * Holds what a graphic gives the canvas to draw and raises a version number whenever that changes.
 * Setters of single values compare first, so writing the same value again does not cause a new
 * batch, while handing over triangles counts as a change on every call. The scoped helper at the
 * end works through the cull flag alone.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/scene/SceneObject.h"

namespace Engine::UI {

// Triangles and extra parts are not copied, so a clone has nothing to draw until its own graphic
// fills it, and its version starts again at 1.
CanvasRenderer::CanvasRenderer(const CanvasRenderer& other)
    : Cloneable(other), _texture(other._texture), _material(other._material), _color(other._color),
      _cull(other._cull) {}

void CanvasRenderer::Changed() { ++_version; }

void CanvasRenderer::SetTriangles(UIVertexList triangles) {
    _triangles = std::move(triangles);
    Changed();
}

void CanvasRenderer::SetExtraParts(std::vector<Part> parts) {
    _extraParts = std::move(parts);
    Changed();
}

void CanvasRenderer::Clear() {
    _triangles.clear();
    _extraParts.clear();
    _texture = nullptr;
    Changed();
}

void CanvasRenderer::SetTexture(Ref<Texture> texture) {
    if (texture == _texture)
        return;
    _texture = std::move(texture);
    Changed();
}

void CanvasRenderer::SetMaterial(Ref<Material> material) {
    if (material == _material)
        return;
    _material = std::move(material);
    Changed();
}

void CanvasRenderer::SetColor(Engine::Color color) {
    if (color == _color)
        return;
    _color = color;
    Changed();
}

void CanvasRenderer::SetAlpha(float alpha) {
    if (alpha == _color.a)
        return;
    _color.a = alpha;
    Changed();
}

void CanvasRenderer::SetCull(bool cull) {
    if (cull == _cull)
        return;
    _cull = cull;
    Changed();
}

// Switching the component alters what is drawn though no field here changes, so it must count as a
// change.
void CanvasRenderer::OnEnable() { Changed(); }
void CanvasRenderer::OnDisable() { Changed(); }

OnlyOneDrawn::OnlyOneDrawn(const SceneObject& root, const SceneObject& kept) {
    for (auto* renderer : root.GetComponentsInChildren<CanvasRenderer>())
        if (!renderer->Cull() && !renderer->Owner().IsChildOf(kept)) {
            renderer->SetCull(true);
            _culled.emplace_back(renderer);
        }
}

OnlyOneDrawn::~OnlyOneDrawn() {
    for (const auto& weak : _culled)
        if (auto* renderer = weak.Get())
            renderer->SetCull(false);
}

} // namespace Engine::UI
