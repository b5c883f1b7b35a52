/*
 * Works out one scale factor for a root canvas and writes it there together with the reference
 * pixels per unit. Apply is the way in; its screen-size mode goes through two virtual steps, first
 * the size to measure and then the scale for it, so a subclass can replace either.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

glm::vec2 CanvasScaler::MeasuredScreenSize(const Canvas&, float screenWidth, float screenHeight) const {
    return {screenWidth, screenHeight};
}

float CanvasScaler::ScaleForScreenSize(glm::vec2 size) const {
    // Sizes of zero or less have no usable ratio or logarithm, so they leave the canvas unscaled.
    if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || size.x <= 0 || size.y <= 0)
        return 1;
    switch (MatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
        float t = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
        float w = std::log2(size.x / ReferenceResolution.x);
        float h = std::log2(size.y / ReferenceResolution.y);
        // Blending logarithms lets double and half cancel out: 1600x300 against 800x600 gives w =
        // 1 and h = -1, so t = 0.5 yields a scale of 1, where a plain average of 2 and 0.5 would
        // give 1.25.
        return std::pow(2.0f, w + t * (h - w));
    }
    case ScreenMatchMode::Expand:
        return std::min(size.x / ReferenceResolution.x, size.y / ReferenceResolution.y);
    case ScreenMatchMode::Shrink:
        return std::max(size.x / ReferenceResolution.x, size.y / ReferenceResolution.y);
    }
    return 0;
}

void CanvasScaler::Apply(float screenWidth, float screenHeight) {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsRootCanvas())
        return;
    float scale = 1;
    switch (UiScaleMode) {
    case ScaleMode::ConstantPixelSize: scale = ScaleFactor; break;
    case ScaleMode::ScaleWithScreenSize:
        scale = ScaleForScreenSize(MeasuredScreenSize(*canvas, screenWidth, screenHeight));
        break;
    case ScaleMode::ConstantPhysicalSize: scale = FallbackScreenDpi / DefaultSpriteDpi; break;
    }
    canvas->SetScaleFactor(scale);
    canvas->ReferencePixelsPerUnit = ReferencePixelsPerUnit;
}

} // namespace Engine::UI
