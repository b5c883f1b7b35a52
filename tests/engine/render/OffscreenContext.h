#pragma once

#include "engine/core/Ref.h"

#include <filesystem>
#include <string>

namespace Engine {
class RenderTexture;
}

namespace Engine::Testing {

/// One hidden GLES context for the whole test run (SDL's offscreen driver, Mesa's software
/// renderer). Tests that draw call Require(), which skips nothing: a missing context fails.
class OffscreenContext {
public:
    static void Require();

    /// Writes the texture as a PNG under the build's test-output folder and returns the path,
    /// so a failing pixel check leaves a picture to look at.
    static std::filesystem::path SavePng(const Ref<RenderTexture>& texture, const std::string& name);
};

} // namespace Engine::Testing
