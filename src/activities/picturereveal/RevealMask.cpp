/*
 * Keeps the cover as a texture painted pixel by pixel and hands it to the scene's image. SetScene
 * fixes the size and starts a hidden mask; after that, RevealPixel changes pixels and ApplyChanges
 * must follow for them to be uploaded.
 */
#include "activities/picturereveal/RevealMask.h"

#include "activities/picturereveal/PictureRevealActivitySettings.h"

#include "layouts/PictureRevealRhymesAndMushrooms.h"

#include "engine/render/Color32.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Client::Activities::Activities2D::PictureReveal {

void RevealMask::SetScene(
    Layouts::Activities::PictureReveal::Scene::PictureRevealScene::PictureRevealSceneLayout& layout) {
    _rawImage = layout.MaskRawImage;
    _rect = layout.MaskRect;
    // The size must be set before ResetMask, which makes the texture from it.
    if (auto* rect = _rect.Get())
        SetSize(rect->Size(), rect->Pivot());
    ResetMask();
}

void RevealMask::SetSize(glm::vec2 size, glm::vec2 pivot) {
    _size = size;
    _pivot = pivot;
}

void RevealMask::ResetMask() {
    // Fractions are cut off, and an empty rectangle still gets a texture of one pixel by one.
    const int width = std::max(1, static_cast<int>(_size.x));
    const int height = std::max(1, static_cast<int>(_size.y));
    _texture = Engine::New<Engine::Texture2D>(width, height);
    _texture->SetName("RevealMask");
    FillTexture(Hidden());
}

void RevealMask::FillTexture(Engine::Color colour) {
    if (!_texture)
        return;
    std::vector<Engine::Color32> pixels(static_cast<size_t>(_texture->Width()) * _texture->Height(),
                                        Engine::Color32::From(colour));
    _texture->SetPixels32(pixels);
    ApplyChanges();
    // ResetMask makes a new texture each time, so the image must be pointed at it again; without
    // an image the pixels are still filled.
    if (auto* image = _rawImage.Get())
        image->SetTexture(_texture);
}

void RevealMask::RevealPixel(glm::vec2 position) {
    if (!_texture)
        return;
    const float brush = static_cast<float>(PictureRevealActivitySettings::BrushSize);
    // Moves the origin from the pivot to the texture's corner: with a 400 by 300 mask and a
    // centred pivot, (0, 0) becomes pixel (200, 150).
    const glm::vec2 pixel = position + _size * _pivot;
    const int width = _texture->Width();
    const int height = _texture->Height();
    const Engine::Color shown = Shown();
    // With a brush of 20 and a centre at 200, this covers columns 180 to 219; those outside the
    // texture are skipped, so a centre near or beyond the edge is fine.
    for (int i = static_cast<int>(pixel.x - brush); static_cast<float>(i) < pixel.x + brush; ++i) {
        if (i < 0 || i >= width)
            continue;
        for (int j = static_cast<int>(pixel.y - brush); static_cast<float>(j) < pixel.y + brush; ++j)
            if (j >= 0 && j < height)
                _texture->SetPixel(i, j, shown);
    }
}

void RevealMask::ApplyChanges() {
    if (_texture)
        _texture->Apply(false);
}

Engine::Rect RevealMask::Bounds() const {
    // Uses the same pivot-based coordinates that RevealPixel takes: a centred 400 by 300 mask
    // starts at (-200, -150).
    return Engine::Rect(-_size.x * _pivot.x, -_size.y * _pivot.y, _size.x, _size.y);
}

} // namespace Client::Activities::Activities2D::PictureReveal
