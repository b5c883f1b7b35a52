#include "engine/render/Sprite.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"

namespace Engine {

Sprite::Sprite(Ref<Texture> texture, const Rect& rect, glm::vec2 pivot, float pixelsPerUnit, glm::vec4 border)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit),
      _border(border) {
    if (!_texture)
        throw InvalidArgumentError("A sprite needs a texture");
    if (pixelsPerUnit <= 0)
        throw InvalidArgumentError(Format("A sprite needs positive pixels per unit, not {0}", pixelsPerUnit));
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.XMax() > float(_texture->Width()) || rect.YMax() > float(_texture->Height()))
        throw InvalidArgumentError(
            Format("The sprite rectangle ({0}, {1}, {2}, {3}) lies outside texture \"{4}\"", rect.x, rect.y,
                   rect.width, rect.height, _texture->ToString()));
}

Ref<Sprite> Sprite::Create(Ref<Texture> texture, const Rect& rect, glm::vec2 pivot, float pixelsPerUnit,
                           glm::vec4 border) {
    return New<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

Ref<Sprite> Sprite::Create(Ref<Texture> texture, float pixelsPerUnit) {
    if (!texture)
        throw InvalidArgumentError("A sprite needs a texture");
    Rect whole(0, 0, float(texture->Width()), float(texture->Height()));
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::UvRect() const {
    float w = float(_texture->Width()), h = float(_texture->Height());
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

Rect Sprite::LocalRect() const {
    glm::vec2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

} // namespace Engine
