#pragma once

#include "engine/render/Texture2D.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

/// A picture made and not yet freed, as a census of memory sees it.
struct LivePicture {
    const Texture2D* Picture = nullptr;
    std::string Name;
    int Width = 0;
    int Height = 0;
    TextureFormat Format = TextureFormat::RGBA32;
    bool Mipmaps = false;
    /// The bytes of the copy of its pixels kept in memory beside the device's; 0 once given up.
    size_t MemoryCopyBytes = 0;
};

/// Every picture (`Texture2D`) alive now, in no order; read on the thread that draws.
std::vector<LivePicture> LivePictures();

} // namespace Engine
