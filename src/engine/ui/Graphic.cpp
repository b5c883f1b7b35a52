/*
 * Builds a graphic's mesh and hands it, with texture and material, to the canvas renderer on the
 * same object. Setters of the look only raise dirty flags; Rebuild does the work later, and also
 * notices a changed rectangle by comparing version numbers. Fades start from the renderer's
 * colour, not from the graphic's own. Ray casts must get past the canvas group and the filters up
 * the hierarchy before the graphic's own shape test is asked.
 */
#include "engine/ui/Graphic.h"
#include "engine/core/Assign.h"
#include "engine/core/FastCast.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

// Copies the look only. The dirty flags keep their initial true and _builtRect its 0, so a copy
// fills its own renderer at its first rebuild.
Graphic::Graphic(const Graphic& other)
    : Component(other), RaycastPadding(other.RaycastPadding), _color(other._color),
      _material(other._material), _raycastTarget(other._raycastTarget) {}

// Made on first use and then shared: graphics without a material of their own get this same
// object, so a change to it reaches them all.
Ref<Material> Graphic::DefaultMaterial() {
    static Ref<Material> material;
    if (!material)
        material = New<Material>("Wrenfold/UI");
    return material;
}

Ref<Material> Graphic::PremultipliedMaterial() {
    static Ref<Material> material;
    if (!material)
        material = New<Material>("Wrenfold/UIPremultiplied");
    return material;
}

Ref<Material> Graphic::OpaqueMaterial() {
    static Ref<Material> material;
    if (!material)
        material = New<Material>("Wrenfold/UIOpaque");
    return material;
}

Ref<Material> Graphic::GetMaterial() const { return _material ? _material : DefaultMaterial(); }

void Graphic::SetMaterial(Ref<Material> material) {
    if (!Assign(_material, std::move(material)))
        return;
    SetMaterialDirty();
}

Ref<Texture> Graphic::MainTexture() const { return Texture2D::White(); }

RectTransform& Graphic::Rect() const {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect)
        throw InvalidOperationError("A graphic needs a RectTransform on '" + Name() + "'");
    return *rect;
}

// Adds the renderer when the object has none, so even this const call can change the object's
// component list.
CanvasRenderer& Graphic::Renderer() const {
    if (auto* renderer = GetComponent<CanvasRenderer>())
        return *renderer;
    return Owner().AddComponent<CanvasRenderer>();
}

Canvas* Graphic::GetCanvas() const { return Owner().GetComponentInParent<Canvas>(); }

void Graphic::SetColor(Engine::Color color) {
    if (color == _color)
        return;
    _color = color;
    SetVerticesDirty();
}

void Graphic::SetVerticesDirty() { _verticesDirty = true; }

void Graphic::SetMaterialDirty() { _materialDirty = true; }

void Graphic::SetLayoutDirty() {
    // Setters can run while the component has no owner, and Rect needs one to find the transform.
    if (OwnerOrNull())
        LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
    SetLayoutDirty();
}

Color32 Graphic::VertexColour() const { return Color32::From(_color); }

void Graphic::OnPopulateMesh(UIVertexList& triangles) {
    auto r = Rect().GetRect();
    AddRectQuad(triangles, {r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, {0, 0}, {1, 1}, VertexColour());
}

void Graphic::ApplyMeshEffects(UIVertexList& triangles) {
    for (auto* effect : Owner().GetComponents<BaseMeshEffect>()) {
        if (effect->IsActiveAndEnabled())
            effect->ModifyMesh(triangles);
    }
}

void Graphic::Rebuild() {
    auto& rect = Rect();
    // _builtRect holds the rectangle version the mesh was last made for, so a new version leads to
    // a rebuild without anyone setting a flag.
    if (!_verticesDirty && !_materialDirty && _builtRect == rect.RectVersion())
        return;
    CanvasRenderer& renderer = Renderer();
    // A change of material alone keeps the present triangles and skips the mesh effects.
    if (_verticesDirty || _builtRect != rect.RectVersion()) {
        UIVertexList triangles;
        OnPopulateMesh(triangles);
        ApplyMeshEffects(triangles);
        renderer.SetTriangles(std::move(triangles));
        CanvasSystem::CountGraphicRebuild();
    }
    renderer.SetTexture(MainTexture());
    renderer.SetMaterial(GetMaterial());
    _verticesDirty = _materialDirty = false;
    _builtRect = rect.RectVersion();
}

void Graphic::CrossFadeColor(Engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRgb) {
    if (IsDestroyed() || !OwnerOrNull())
        return;
    // Channels left out keep the renderer's present value at both ends of the fade: from (1, 0.5,
    // 0.5, 1), an alpha-only fade to 0 ends at (1, 0.5, 0.5, 0).
    Engine::Color from = Renderer().GetColor();
    Engine::Color to = from;
    if (useRgb) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha)
        to.a = target.a;
    CanvasSystem::StartFade(*this, from, to, duration, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The three ones go unread: useRgb is false, so only alpha reaches the fade.
    CrossFadeColor({1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

bool Graphic::Raycast(glm::vec2 screenPoint, const EventCamera* camera) const {
    if (!IsActiveAndEnabled() || !CanvasGroup::For(Owner()).BlocksRaycasts)
        return false;
    // Any active filter on the way up can refuse the point. A canvas above the graphic ends the
    // climb, but only after the filters on its own object have been asked.
    for (const SceneObject* at = &Owner(); at; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (component->IsDestroyed())
                continue;
            if (auto* filter = FastCast<const ICanvasRaycastFilter>(component.Get())) {
                if (!component->IsActiveAndEnabled())
                    continue;
                if (!filter->IsRaycastLocationValid(screenPoint, camera))
                    return false;
            }
        }
        // Filters above a nested canvas do not reach into it.
        if (at->GetComponent<Canvas>() && at != &Owner())
            break;
    }
    return IsRaycastLocationValid(screenPoint, camera);
}

void Graphic::OnEnable() {
    Renderer();
    SetAllDirty();
}

void Graphic::OnDisable() {
    // Looked up without Renderer(), which would add a component to an object that is being
    // switched off.
    if (auto* renderer = GetComponent<CanvasRenderer>())
        renderer->Clear();
    // The renderer has just been emptied, so the mesh must be made again before the graphic can
    // show.
    _verticesDirty = true;
    SetLayoutDirty();
}

} // namespace Engine::UI
