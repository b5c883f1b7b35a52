#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

#include <glm/vec2.hpp>

namespace Engine {
class Texture2D;
}
namespace Engine::UI {
class RawImage;
class RectTransform;
} // namespace Engine::UI
namespace Client::Layouts::Activities::PictureReveal::Scene::PictureRevealScene {
class PictureRevealSceneLayout;
}

namespace Client::Activities::Activities2D::PictureReveal {

/// The mask over the picture, one texture pixel per canvas unit, painted on the processor: a
/// clear pixel hides the picture, a white one shows it. Painting does not upload; ApplyChanges
/// does, once for all the squares of a move.
class RevealMask : public Engine::Object {
public:
    static constexpr Engine::Color Hidden() { return {0, 0, 0, 0}; }
    static constexpr Engine::Color Shown() { return {1, 1, 1, 1}; }

    /// Takes the mask's image and rectangle from the scene and clears the mask.
    void
    SetScene(Layouts::Activities::PictureReveal::Scene::PictureRevealScene::PictureRevealSceneLayout& layout);
    /// A new texture as large as the mask's rectangle, all hidden.
    void ResetMask();
    /// Every pixel to the colour, uploaded and shown.
    void FillTexture(Engine::Color colour);
    /// The whole picture shows.
    void RevealImage() { FillTexture(Shown()); }
    /// Shows a square of twice the brush size centred on a point of the mask's rectangle, clipped
    /// to the texture.
    void RevealPixel(glm::vec2 position);
    void ApplyChanges();

    /// The mask's rectangle about its pivot.
    Engine::Rect Bounds() const;
    Engine::Texture2D* Texture() const { return _texture.Get(); }
    /// A mask of this size and pivot without a scene.
    void SetSize(glm::vec2 size, glm::vec2 pivot);

private:
    Engine::Weak<Engine::UI::RawImage> _rawImage;
    Engine::Weak<Engine::UI::RectTransform> _rect;
    Engine::Ref<Engine::Texture2D> _texture;
    glm::vec2 _size{0};
    glm::vec2 _pivot{0.5f};
};

} // namespace Client::Activities::Activities2D::PictureReveal
