#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Model;
}

namespace Engine::Testing {

/// The picture read back from a render texture, with look-ups by pixel and by world point.
struct Picture {
    Ref<RenderTexture> target;
    std::vector<uint8_t> rgba;

    static Picture Of(const Ref<RenderTexture>& target);
    Color32 At(int x, int y) const;
    /// The pixel where `camera` sees `world`.
    Color32 At(const Camera& camera, const glm::vec3& world) const;
};

/// The test fixtures' folder (models).
std::filesystem::path FixturePath(const std::string& name);
Ref<Model> LoadFixtureModel(const std::string& name);

/// A picture-book corner built from scene objects: a meadow, a lit mushroom model with its
/// blob shadow, and two round stickers in front of it, the farther one sorted above the
/// nearer by its order. Layers: the world on 0, the stickers on 8. Other drawing (the canvas
/// in front, say) adds objects before calling Render.
struct PictureBookScene {
    explicit PictureBookScene(int width = 288, int height = 196, int antiAliasing = 4);

    /// Draws the main camera once into its target and reads the picture back.
    Picture Render();

    Ref<RenderTexture> target;
    Ref<SceneObject> cameraObject, sun, ground, mushroom, nearSticker, farSticker;
    Camera* camera = nullptr;
    static constexpr int StickerLayer = 8;
};

} // namespace Engine::Testing
