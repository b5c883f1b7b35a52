#pragma once

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

/// One picture that a text can show inline with <sprite>.
struct TextSprite {
    std::string Name;
    glm::vec2 UvMin{0, 0};
    glm::vec2 UvMax{1, 1};
    /// The picture's width over its height; it is drawn as tall as the font's ascender.
    float Aspect = 1;
};

/// The pictures of <sprite> tags, all on one texture. The texture is whatever the renderer
/// draws with; the text layout only passes it on.
class SpriteSheet : public Object {
public:
    std::vector<TextSprite> Sprites;
    Ref<Object> Texture;

    /// The index of the sprite with that name, or -1.
    int Find(std::string_view name) const {
        for (size_t i = 0; i < Sprites.size(); ++i) {
            if (Sprites[i].Name == name)
                return static_cast<int>(i);
        }
        return -1;
    }
};

} // namespace Engine::Text
