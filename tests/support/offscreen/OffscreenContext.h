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
    /// Opens the context once; false with the reason when there is none.
    static bool Open(std::string* error = nullptr);

    /// Writes the texture as a PNG into $WRENFOLD_TEST_PICTURES (else "test-pictures" in the
    /// working folder, which CTest puts in the build tree) and returns the path,
    /// so a failing pixel check leaves a picture to look at.
    static std::filesystem::path SavePng(const Ref<RenderTexture>& texture, const std::string& name);
};

} // namespace Engine::Testing
