#pragma once

#include "engine/scene/SceneObject.h"

#include <vector>

namespace Engine::UI {
class UIText;
}

namespace Engine::UI::Testing {

/// A sticker book page on a 1152 x 784 canvas: ten rounded panels, each a grid of 25
/// stickers (four pictures, mixed) with a name under every sticker: 250 images and
/// 250 texts, laid out by grid layouts.
struct StickerPage {
    static constexpr int Width = 1152;
    static constexpr int Height = 784;

    StickerPage();
    Ref<SceneObject> Canvas;
    std::vector<UIText*> Names;
    int Images = 0;
    int Texts = 0;
};

} // namespace Engine::UI::Testing
