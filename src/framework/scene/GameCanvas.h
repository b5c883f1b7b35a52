#pragma once

#include "framework/flow/Flow.h"

#include "engine/render/Rect.h"
#include "engine/ui/CanvasScaler.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Camera;
class Transform;
namespace UI {
class Canvas;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Tech::Vexel {

class Scope;

/// The canvas scaler of the application: it measures the screen as the world camera's
/// viewport when the canvas draws through a camera, so the interface scales with the picture
/// and not with the black bars around it.
class CameraCanvasScaler : public Engine::Cloneable<CameraCanvasScaler, Engine::UI::CanvasScaler> {
protected:
    glm::vec2 MeasuredScreenSize(const Engine::UI::Canvas& canvas, float screenWidth,
                                 float screenHeight) const override;
};

/// The one interface canvas and the camera rig around it. The picture keeps the aspect ratio
/// 1152:784 in a window and is held between 4:3 and 16:9 full screen, with centred black bars;
/// the interface is laid out for 1152 x 784 and scaled to the picture's height.
class GameCanvas {
public:
    static constexpr glm::vec2 ReferenceResolution{1152.0f, 784.0f};
    static constexpr float MaxAspect = 16.0f / 9.0f;
    static constexpr float MinAspect = 4.0f / 3.0f;

    /// Builds the rig around the scene's "MainCamera" and "CanvasCamera" objects.
    static void Initialize(bool isFullScreen);
    static bool IsInitialized();
    static void EnforceAspectRatio();

    /// Under "Main Container" or, drawn above it, "Common UI Container".
    static void ParentToCanvas(Engine::Transform& transform, bool parentToMainContainer = true,
                               bool worldPositionStays = true);
    /// A temporary viewport; deleting the returned transient (or the scope) restores the old one.
    static Engine::Ref<Flow::Transient> SetCanvasCameraRect(Engine::Rect rect, Scope& scope);
    static Engine::Ref<Flow::Transient> SetMainCameraRect(Engine::Rect rect, Scope& scope);
    /// Draws the camera once with another culling mask.
    static void Render(uint32_t layerMask, Engine::Camera& camera);

    static Engine::Camera* CanvasCamera();
    static Engine::Camera* MainCamera();
    static Engine::UI::Canvas* Canvas();
    static Engine::UI::RectTransform& CanvasRectTransform();
    static Engine::Camera* PlatformCamera();
    static void SetPlatformCamera(Engine::Camera* camera);

    static bool IsFullScreen();
    static bool ScreenSizeLimited();
    static float RenderScale();
    static float AspectRatio();
    static Engine::Rect PixelViewingArea();
    static Engine::Rect FullViewPort();
    static float BlackBarSizeX();
    static float BlackBarSizeY();
    static glm::vec2 CanvasResolution();
    static float ScreenWidth();
    static float ScreenHeight();
    static float CanvasWidth();
    static float CanvasHeight();
    static Engine::Event<>& OnEnforceAspectRatio();

    static glm::vec2 GetPixelSizeOfRectTransform(const Engine::UI::RectTransform& rectTransform);
    static glm::vec3 GetScaleAsPercentageOfCanvas(glm::vec2 size, float percentage, bool isUniform);
    static glm::vec2 WorldToScreen(glm::vec3 point);
    /// A point behind the main camera moved to just in front of its plane.
    static glm::vec3 CalculateWorldPosition(glm::vec3 point);
    static glm::vec2 ScreenToRenderTextureCoords(glm::vec2 point);
    static glm::vec2 WorldToCanvas(glm::vec3 point);
    static glm::vec2 CanvasToScreen(glm::vec2 point);

    /// Takes the rig down (restart, tests).
    static void Reset();
};

} // namespace Tech::Vexel
