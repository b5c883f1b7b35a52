#pragma once

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIVertex.h"

#include <glm/vec4.hpp>

namespace Engine::UI {

class Canvas;
class CanvasRenderer;
class RectTransform;
struct EventCamera;

/// Something on a canvas that draws: it fills its canvas renderer with triangles when its
/// look or its rectangle changes, and answers ray casts over its rectangle.
class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other);

    Engine::Color GetColor() const noexcept { return _color; }
    void SetColor(Engine::Color color);

    /// The material to draw with; the shared user-interface material when none is set.
    Ref<Material> GetMaterial() const;
    void SetMaterial(Ref<Material> material);
    /// The texture the triangles sample; white when the graphic has none.
    virtual Ref<Texture> MainTexture() const;

    /// Whether pointer ray casts can hit this graphic.
    bool RaycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    /// Grows (negative: shrinks) the ray-cast area: left, bottom, right, top.
    glm::vec4 RaycastPadding{0};

    RectTransform& Rect() const;
    CanvasRenderer& Renderer() const;
    /// The nearest canvas above, or null.
    Canvas* GetCanvas() const;

    void SetVerticesDirty();
    void SetMaterialDirty();
    /// Asks the layout above to run again (a size the graphic prefers has changed).
    void SetLayoutDirty();
    void SetAllDirty();
    /// Fills the canvas renderer now, if anything changed; the canvas calls it each frame.
    void Rebuild();

    /// Fades the colour to `target` over `duration` seconds.
    void CrossFadeColor(Engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRgb = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    /// Whether a screen point (pixels, origin lower left) falls on this graphic, seen through
    /// `camera` (none for an overlay canvas). Filters on the object and above may refuse.
    bool Raycast(glm::vec2 screenPoint, const EventCamera* camera) const;
    /// A shape test for graphics whose hit area is not their rectangle; true by default.
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const EventCamera* camera) const {
        return true;
    }

    /// The shared material of user-interface graphics.
    static Ref<Material> DefaultMaterial();
    /// The shared material's form without blending: the canvas draws with it what would hide
    /// everything beneath it anyway (an opaque picture, or none, with full alpha throughout).
    static Ref<Material> OpaqueMaterial();
    /// The shared material's form for a picture drawn over clear (a capture, a camera's picture),
    /// whose colours are already multiplied by their cover: where the picture is partly clear it
    /// lets through what lies under it instead of darkening it.
    static Ref<Material> PremultipliedMaterial();

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Makes the triangles in local space; the default fills the rectangle with the colour.
    virtual void OnPopulateMesh(UIVertexList& triangles);
    /// The colour and alpha used for vertices: the graphic's colour as bytes.
    Color32 VertexColour() const;
    /// Passes triangles through the object's enabled mesh effects (a shadow, an outline), as
    /// the graphic's own mesh is; a graphic drawn in parts gives each part of its look to them.
    void ApplyMeshEffects(UIVertexList& triangles);

private:
    friend class CanvasSystem;

    Engine::Color _color{1, 1, 1, 1};
    Ref<Material> _material;
    bool _raycastTarget = true;
    bool _verticesDirty = true;
    bool _materialDirty = true;
    uint64_t _builtRect = 0;
};

} // namespace Engine::UI
