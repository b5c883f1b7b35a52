#pragma once

#include "engine/core/Ref.h"

#include <span>

namespace Engine {

class DrawList;
class Material;
struct CameraView;

/// Draws one camera: binds its target and viewport, clears as it asks (the sky gradient for
/// Skybox), sets the light and camera values every shader reads, draws the list, then runs
/// the image effects, each a copy through a material, on the camera's picture.
class ViewRenderer {
public:
    static void Render(const CameraView& view, DrawList& list,
                       std::span<const Ref<Material>> imageEffects = {});

    /// Seconds of game time for animated shaders (water); the main loop sets it each frame.
    static void SetTime(float seconds);
    /// Publishes the view's matrices and position to the shaders.
    static void PublishCamera(const CameraView& view, float targetWidth, float targetHeight);
    /// Publishes the lights and ambient colours of RenderSettings to the shaders.
    static void PublishLighting(uint32_t cullingMask = 0xFFFFFFFF);
};

} // namespace Engine
