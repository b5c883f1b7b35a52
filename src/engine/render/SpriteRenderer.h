#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <glm/vec2.hpp>

namespace Engine {

enum class SpriteDrawMode : uint8_t { Simple, Sliced, Tiled };
enum class SpriteMaskInteraction : uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

/// A picture in the world, in the object's xy plane facing -z, sorted among other sprites by
/// sorting layer and order. Sliced and tiled modes draw at `Size` (world units) instead of the
/// picture's own size; a mask interaction shows it only inside (or outside) sprite masks.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    SpriteRenderer();

    const Ref<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Ref<Sprite> sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    SpriteDrawMode DrawMode() const { return _mode; }
    void SetDrawMode(SpriteDrawMode mode) { _mode = mode; }
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }
    SpriteMaskInteraction MaskInteraction() const { return _mask; }
    void SetMaskInteraction(SpriteMaskInteraction mask) { _mask = mask; }

    BoundingBox Bounds() const override;
    void Submit(DrawList& list, const CameraView& view) override;

protected:
    void Read(TemplateReader& reader) override;

private:
    Rect LocalRect() const;

    Ref<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false, _flipY = false;
    SpriteDrawMode _mode = SpriteDrawMode::Simple;
    glm::vec2 _size{1, 1};
    SpriteMaskInteraction _mask = SpriteMaskInteraction::None;
};

/// Marks where masked sprites show: its picture's opaque part (alpha above the cut-off)
/// opens the mask for every sprite of its sorting layer, or, with a custom range, only for
/// the sprites sorted above the back order and up to the front order, so that masked pictures
/// at other orders (a card dragged over another) do not show through it. It draws nothing
/// visible.
class SpriteMask : public Cloneable<SpriteMask, Renderer> {
public:
    SpriteMask();

    bool IsCustomRangeActive() const { return _customRange; }
    void SetCustomRangeActive(bool active) { _customRange = active; }
    /// The highest sorting order the custom range opens for.
    int FrontSortingOrder() const { return _front; }
    void SetFrontSortingOrder(int order) { _front = order; }
    /// The custom range opens for orders above this one.
    int BackSortingOrder() const { return _back; }
    void SetBackSortingOrder(int order) { _back = order; }

    const Ref<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Ref<Sprite> sprite) { _sprite = std::move(sprite); }
    float AlphaCutoff() const { return _cutoff; }
    void SetAlphaCutoff(float cutoff) { _cutoff = cutoff; }

    BoundingBox Bounds() const override;
    void Submit(DrawList& list, const CameraView& view) override;

    /// The stencil state of a masked sprite.
    static const StencilState* StencilFor(SpriteMaskInteraction interaction);

protected:
    void Read(TemplateReader& reader) override;

private:
    Ref<Sprite> _sprite;
    float _cutoff = 0.2f;
    bool _customRange = false;
    int _front = 0, _back = 0;
};

/// The soft dark disc under a character or a prop: laid flat on the ground below the object
/// (at `GroundHeight`, world y), a little larger than the object's footprint.
class BlobShadow : public Cloneable<BlobShadow, Renderer> {
public:
    BlobShadow();

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float GroundHeight() const { return _groundHeight; }
    void SetGroundHeight(float y) { _groundHeight = y; }
    /// Fades the disc as the object rises: fully dark on the ground, gone at this height.
    float FadeHeight() const { return _fadeHeight; }
    void SetFadeHeight(float height) { _fadeHeight = height; }

    BoundingBox Bounds() const override;
    void Submit(DrawList& list, const CameraView& view) override;

protected:
    void Read(TemplateReader& reader) override;

private:
    float _radius = 0.6f;
    float _groundHeight = 0;
    float _fadeHeight = 4;
};

} // namespace Engine
