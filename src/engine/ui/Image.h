#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <boost/describe/enum.hpp>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

/// A sprite on the canvas: stretched over the rectangle, nine-sliced (corners keep their
/// size, so rounded panels stay round at any size), tiled, or filled part way.
class Image : public Cloneable<Image, Graphic>, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    BOOST_DESCRIBE_NESTED_ENUM(Type, Simple, Sliced, Tiled, Filled)
    BOOST_DESCRIBE_NESTED_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

    const Ref<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(Ref<Sprite> sprite);
    Type GetType() const noexcept { return _type; }
    void SetType(Type type);
    FillMethod GetFillMethod() const noexcept { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    /// 0 to 1.
    float FillAmount() const noexcept { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const noexcept { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    /// For horizontal fills 0 is left, 1 right; vertical 0 bottom, 1 top; radial fills the
    /// corner or edge the fill turns around.
    int FillOrigin() const noexcept { return _fillOrigin; }
    void SetFillOrigin(int origin);
    bool FillCenter() const noexcept { return _fillCenter; }
    void SetFillCenter(bool fill);
    bool PreserveAspect() const noexcept { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);
    /// Scales the sprite's pixels per unit: larger draws borders and tiles smaller.
    float PixelsPerUnitMultiplier() const noexcept { return _ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    /// Canvas units per sprite pixel at multiplier 1.
    float PixelsPerUnit() const;
    Ref<Texture> MainTexture() const override;

    float MinWidth() const override;
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override;
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }

    /// Makes the rectangle the sprite's own size.
    void SetNativeSize();

protected:
    void Read(TemplateReader& reader) override;
    void OnPopulateMesh(UIVertexList& triangles) override;

private:
    void Simple(UIVertexList& out, Engine::Rect rect, Engine::Rect uv) const;
    void Filled(UIVertexList& out, Engine::Rect rect, Engine::Rect uv) const;
    Engine::Rect DrawRect() const;

    Ref<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    int _fillOrigin = 0;
    bool _fillCenter = true;
    bool _preserveAspect = false;
    float _ppuMultiplier = 1;
};

/// A texture on the canvas, with the part of it to show.
class RawImage : public Cloneable<RawImage, Graphic> {
public:
    const Ref<Texture>& GetTexture() const noexcept { return _texture; }
    void SetTexture(Ref<Texture> texture);
    /// Normalised rectangle of the texture to show; a larger rectangle repeats it when the
    /// texture wraps.
    Engine::Rect UvRect() const noexcept { return _uvRect; }
    void SetUvRect(Engine::Rect rect);
    Ref<Texture> MainTexture() const override;
    void SetNativeSize();

protected:
    void Read(TemplateReader& reader) override;
    void OnPopulateMesh(UIVertexList& triangles) override;

private:
    Ref<Texture> _texture;
    Engine::Rect _uvRect{0, 0, 1, 1};
};

} // namespace Engine::UI
