#pragma once

#include "engine/core/Ref.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace Engine::Testing {

/// A screen of the size the canvas is laid out for (1152 x 784) holding ten rounded panels of
/// fifty pictures each, in four textures mixed in reading order, as a sticker page would.
struct ImageWall {
    static constexpr int Width = 1152;
    static constexpr int Height = 784;
    static constexpr int Panels = 10;
    static constexpr int PicturesPerPanel = 50;

    ImageWall();
    /// Fills `list` with the panels and pictures, in the canvas's drawing order.
    void Submit(DrawList& list) const;

    CameraView view;
    Ref<Material> material;
    Ref<Texture2D> panel;
    std::vector<Ref<Texture2D>> pictures;
};

/// A rounded square with a soft border, for nine-slicing.
Ref<Texture2D> MakePanelTexture(int size, int radius);
/// A round sticker: a disc of `color` with a lighter highlight.
Ref<Texture2D> MakeStickerTexture(int size, uint32_t color);

} // namespace Engine::Testing
