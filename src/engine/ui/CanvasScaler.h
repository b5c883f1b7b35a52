#pragma once

#include "engine/scene/Component.h"

#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

class Canvas;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
BOOST_DESCRIBE_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize)
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
BOOST_DESCRIBE_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

/// Sets its canvas's scale factor each frame, so that a layout made for one resolution fits
/// any screen.
class CanvasScaler : public Cloneable<CanvasScaler, Component> {
public:
    ScaleMode UiScaleMode = ScaleMode::ConstantPixelSize;
    glm::vec2 ReferenceResolution{800, 600};
    ScreenMatchMode MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height, between blends the two (logarithmically).
    float MatchWidthOrHeight = 0;
    float ScaleFactor = 1;
    float ReferencePixelsPerUnit = 100;
    /// Dots per inch assumed for physical sizes when the display does not say.
    float FallbackScreenDpi = 96;
    float DefaultSpriteDpi = 96;

    /// Computes and applies the scale for a screen of this many pixels.
    void Apply(float screenWidth, float screenHeight);

protected:
    void Read(TemplateReader& reader) override;
    /// The size the scale-with-screen-size mode measures; the whole screen by default.
    virtual glm::vec2 MeasuredScreenSize(const Canvas& canvas, float screenWidth, float screenHeight) const;
    /// The scale for a measured size in the scale-with-screen-size mode.
    virtual float ScaleForScreenSize(glm::vec2 size) const;
};

} // namespace Engine::UI
