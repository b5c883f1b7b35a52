#pragma once

#include "engine/assets/AssetStore.h"

#include <filesystem>
#include <string>

namespace Engine {

/// PNG encoding of 8-bit RGBA pixels (top row first), for screenshots and saved pictures.
class ImageCodec {
public:
    static std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
    static std::string EncodePng(const ImageAsset& image) {
        return EncodePng(image.Width, image.Height, image.Pixels);
    }
    /// Decodes PNG or JPEG bytes; throws Error for anything else.
    static Ref<ImageAsset> Decode(const std::string& bytes);
};

} // namespace Engine
