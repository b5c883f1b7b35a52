/*
 * Converts between RGBA pixels and picture files held in memory, using the stb libraries.
 */
#include "engine/assets/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace Engine {

std::string ImageCodec::EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    // The encoder reads width * height * 4 bytes without knowing the vector's length, so the size
    // must match exactly: a 2 x 3 picture needs 24.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw InvalidArgumentError("The pixels do not fill a " + std::to_string(width) + " x " +
                                   std::to_string(height) + " picture");
    std::string bytes;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4))
        throw Error("The picture could not be encoded");
    return bytes;
}

Ref<ImageAsset> ImageCodec::Decode(const std::string& bytes) {
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the result is RGBA;
    // `channels` receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels)
        throw Error(std::string("not a readable picture (") + stbi_failure_reason() + ")");
    Ref<ImageAsset> image = New<ImageAsset>();
    image->Width = width;
    image->Height = height;
    // The pixels belong to stb, so they are copied before being freed.
    image->Pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

} // namespace Engine
