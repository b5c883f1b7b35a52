#pragma once

#include "engine/core/Enum.h"

#include <map>
#include <string>
#include <utility>

namespace Tech::Vexel::Assets {

/// A rectangle within a texture, and the texture's path.
struct TexturePart {
    struct Area {
        float X = 0, Y = 0, Width = 0, Height = 0;
    };
    TexturePart(Area rect, std::string texture) : Rect(rect), Texture(std::move(texture)) {}

    Area Rect;
    std::string Texture;
};

/// Keys whose picture is a part of another texture: the asset look-up gives such a key the
/// part's texture path, as it stands, in place of its mapped path. Nothing of the application
/// adds to it, so every key is looked up in the mapping.
class TextureParts {
public:
    static std::map<Engine::EnumKey, TexturePart>& Parts();
};

} // namespace Tech::Vexel::Assets
