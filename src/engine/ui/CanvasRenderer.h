#pragma once

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace Engine::UI {

/// What one graphic hands the canvas to draw: its triangles, texture and material, and a
/// tint that multiplies them. Graphics fill it when they rebuild; the canvas reads it when it
/// batches.
class CanvasRenderer : public Cloneable<CanvasRenderer, Component> {
public:
    CanvasRenderer() = default;
    CanvasRenderer(const CanvasRenderer& other);

    const UIVertexList& Triangles() const noexcept { return _triangles; }
    void SetTriangles(UIVertexList triangles);
    /// Hands the canvas nothing, the picture included: a graphic switched off keeps no picture
    /// alive that it has let go of meanwhile; it sets its own again as it rebuilds.
    void Clear();

    /// More triangles with textures of their own (a text's other glyph pages, its sprites).
    struct Part {
        Ref<Texture> Texture;
        UIVertexList Triangles;
    };
    const std::vector<Part>& ExtraParts() const noexcept { return _extraParts; }
    void SetExtraParts(std::vector<Part> parts);

    const Ref<Texture>& GetTexture() const noexcept { return _texture; }
    void SetTexture(Ref<Texture> texture);
    const Ref<Material>& GetMaterial() const noexcept { return _material; }
    void SetMaterial(Ref<Material> material);

    /// A tint over the graphic's own colours.
    Engine::Color GetColor() const noexcept { return _color; }
    void SetColor(Engine::Color color);
    float GetAlpha() const noexcept { return _color.a; }
    void SetAlpha(float alpha);

    /// Skip drawing without throwing the triangles away.
    bool Cull() const noexcept { return _cull; }
    void SetCull(bool cull);

    /// Rises with every change, so that the canvas can tell when to batch again.
    uint64_t Version() const noexcept { return _version; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    UIVertexList _triangles;
    std::vector<Part> _extraParts;
    Ref<Texture> _texture;
    Ref<Material> _material;
    Engine::Color _color{1, 1, 1, 1};
    bool _cull = false;
    uint64_t _version = 1;
};

/// While it lives, the canvas graphics under `root` are left undrawn (culled: kept as built, so
/// nothing is built again) but for those of `kept` and what lies under it; as it ends they are
/// drawn again. A graphic culled before it is left culled, and one freed meanwhile is skipped.
class OnlyOneDrawn {
public:
    OnlyOneDrawn(const SceneObject& root, const SceneObject& kept);
    OnlyOneDrawn(const OnlyOneDrawn&) = delete;
    OnlyOneDrawn& operator=(const OnlyOneDrawn&) = delete;
    ~OnlyOneDrawn();

private:
    std::vector<Weak<CanvasRenderer>> _culled;
};

} // namespace Engine::UI
