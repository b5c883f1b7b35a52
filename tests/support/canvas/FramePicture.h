#pragma once

// For the tests that read back a composed frame and keep its picture; their targets link the
// off-screen context.

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"

#include "offscreen/OffscreenContext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tech::Vexel::Testing {

/// Draws the cameras as the frame drawer does (no render texture active, the final pass into
/// `screen`, those its frame leaves out left out), keeps the picture under `name` and returns
/// its pixels, rows from the bottom.
inline std::vector<uint8_t> DrawAllCameras(const Engine::Ref<Engine::RenderTexture>& screen,
                                           const std::string& name) {
    auto previous = Engine::RenderTexture::Active();
    Engine::RenderTexture::SetActive(nullptr);
    Engine::FrameDrawer::Instance().RenderCameras();
    Engine::RenderTexture::SetActive(previous);
    Engine::Testing::OffscreenContext::SavePng(screen, name);
    return Engine::RenderTarget::ReadPixels(screen, 0, 0, screen->Width(), screen->Height());
}

} // namespace Tech::Vexel::Testing
