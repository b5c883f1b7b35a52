#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace Engine {
class Material;
}
namespace Engine::UI {
class Image;
}

namespace Client::UiExtensions {

/// Scrolls its image's texture for ever, for moving background bands. Speeds are in texture
/// widths (and heights) a second.
class UIImageScroller : public Engine::Cloneable<UIImageScroller, Engine::Component> {
public:
    float XScrollSpeed() const noexcept { return _xScrollSpeed; }
    void SetXScrollSpeed(float speed) { _xScrollSpeed = speed; }
    float YScrollSpeed() const noexcept { return _yScrollSpeed; }
    void SetYScrollSpeed(float speed) { _yScrollSpeed = speed; }
    /// The texture offset the image's own material now has.
    glm::vec2 Offset() const;

protected:
    void Start() override;
    void Update() override;
    void Read(Engine::TemplateReader& reader) override;

private:
    Engine::Weak<Engine::UI::Image> _image;
    Engine::Ref<Engine::Material> _material;
    float _xScrollSpeed = -0.1f;
    float _yScrollSpeed = 0;
};

} // namespace Client::UiExtensions
