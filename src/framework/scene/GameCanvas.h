#pragma once

#include "framework/flow/Flow.h"

#include "engine/core/Ray.h"
#include "engine/render/Rect.h"
#include "engine/ui/CanvasScaler.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Camera;
class Material;
class MaterialImageEffect;
class RenderTexture;
class Scene;
class Shader;
class Texture2D;
class Transform;
namespace UI {
class Canvas;
class GraphicRaycaster;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Tech::Vexel {

class ManagedRenderTexture;
class Scope;

/// The canvas scaler of the application: it measures the screen as the world camera's
/// viewport when the canvas draws through a camera, so the interface scales with the picture
/// and not with the black bars around it.
class CameraCanvasScaler : public Engine::Cloneable<CameraCanvasScaler, Engine::UI::CanvasScaler> {
protected:
    glm::vec2 MeasuredScreenSize(const Engine::UI::Canvas& canvas, float screenWidth,
                                 float screenHeight) const override;
};

/// The one interface canvas and the camera rig around it. Every frame is composed in one
/// screen-sized texture: a background camera clears it to black, the main camera draws the
/// world inside the viewport, the final pass draws the canvas over it and copies the texture
/// to the screen through the final-render material. The picture keeps the aspect ratio
/// 1152:784 in a window and is held between 4:3 and 16:9 full screen, with centred black bars;
/// the interface is laid out for 1152 x 784 and scaled to the picture's height.
class GameCanvas {
public:
    static constexpr glm::vec2 ReferenceResolution{1152.0f, 784.0f};
    static constexpr float MaxAspect = 16.0f / 9.0f;
    static constexpr float MinAspect = 4.0f / 3.0f;

    /// Builds the rig around the scene's "MainCamera" and "CanvasCamera" objects. Without a
    /// final-render material the composed texture is copied to the screen unchanged.
    static void Initialize(bool isFullScreen, Engine::Ref<Engine::Material> finalRenderMat = nullptr);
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
    /// Draws the canvas camera once with a replacement shader; without `captureCommonUI` the
    /// common container and the objects tagged "DisableForRenderTextures" are left out.
    static void RenderWithShader(const Engine::Ref<Engine::Shader>& shader, const std::string& replacementTag,
                                 bool captureCommonUI);
    /// Replaces the final copy to the screen while set; none restores the copy.
    static void SetCustomRenderMethod(std::function<void()> render);
    /// A post effect on the main camera, enabled exactly while a material is given.
    static void SetCustomRenderMaterial(Engine::Ref<Engine::Material> material);

    /// A pooled temporary of the canvas camera's texture size that the canvas camera drew into
    /// with `layerMask`; the caller hands it back with RenderTexture::ReleaseTemporary.
    static Engine::Ref<Engine::RenderTexture> CaptureToRenderTexture(const std::string& name,
                                                                     uint32_t layerMask);
    /// Draws `camera` with `layerMask` into `texture`, then gives the camera its target back.
    static Engine::Ref<Engine::RenderTexture>
    CaptureToRenderTexture(const Engine::Ref<Engine::RenderTexture>& texture, uint32_t layerMask,
                           Engine::Camera& camera);
    /// The same into a managed temporary owned by `scope`, as large as the camera's texture
    /// (the canvas camera when none is given).
    static Engine::Ref<ManagedRenderTexture> CaptureToRenderTexture(Scope& scope, const std::string& name,
                                                                    uint32_t layerMask,
                                                                    Engine::Camera* camera = nullptr);
    /// The canvas camera into a cleared managed temporary: with a shader as RenderWithShader
    /// draws, then with a layer mask other than -1 as Render does, the canvases updated once.
    static Engine::Ref<ManagedRenderTexture>
    CaptureToRenderTexture(Scope& scope, const std::string& name, bool captureCommonUI,
                           const Engine::Ref<Engine::Shader>& shader = nullptr, int layerMask = -1);
    /// `camera` into a cleared managed temporary, drawn only with a layer mask other than -1.
    static Engine::Ref<ManagedRenderTexture> CaptureToRenderTexture(Scope& scope, const std::string& name,
                                                                    bool captureCommonUI,
                                                                    Engine::Camera& camera,
                                                                    const Engine::Ref<Engine::Shader>& shader,
                                                                    int layerMask = -1);
    /// The band of a capture where the rect transform lies, stretched over a 2048 x 2048 texture.
    /// A rect transform on a world canvas is what `camera` shows of it with the layers of
    /// `layerMask`: its area of the camera's picture, pixel for pixel, as a frame would draw it.
    static Engine::Ref<ManagedRenderTexture>
    RenderRectTransformToTexture(Scope& scope, const Engine::UI::RectTransform& rectTransform,
                                 const std::string& name, Engine::Camera& camera, int layerMask,
                                 const Engine::Ref<Engine::Shader>& shader = nullptr);
    /// Reads a render texture back into a new RGB texture of its size.
    static Engine::Ref<Engine::Texture2D>
    RenderTextureToTexture2D(const Engine::Ref<Engine::RenderTexture>& texture);
    /// Another canvas drawn like the main one, destroyed with `scope`.
    static Engine::UI::Canvas& CreateCanvas(Scope& scope, Engine::Scene* targetScene = nullptr);

    static Engine::Camera* CanvasCamera();
    static Engine::Camera* MainCamera();
    /// The camera a tap on the world is seen through: the main camera, else the engine's.
    static Engine::Camera* PointerCamera();
    /// The ray into the world under a point of the screen, through PointerCamera; none
    /// without a camera. The one ray the world's and the games' picks and drags use.
    static std::optional<Engine::Ray> PointerRay(glm::vec2 screenPosition);
    static Engine::UI::Canvas* Canvas();
    static Engine::UI::GraphicRaycaster* GraphicRayCaster();
    /// The composed frame, and a second texture of its size for overlay cameras.
    static const Engine::Ref<Engine::RenderTexture>& RenderTexture();
    static const Engine::Ref<Engine::RenderTexture>& OverlayRenderTexture();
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
    /// The local point of `canvasRect` (the canvas when none) under a screen point.
    static glm::vec2 ScreenToCanvas(glm::vec2 screenPoint,
                                    const Engine::UI::RectTransform* canvasRect = nullptr);

    /// Takes the rig down (restart, tests).
    static void Reset();

private:
    static void CreateRenderTexture();
    static Engine::Ref<ManagedRenderTexture>
    RenderWorldRectToTexture(Scope& scope, const Engine::UI::RectTransform& rectTransform,
                             const std::string& name, Engine::Camera& camera, int layerMask);
};

} // namespace Tech::Vexel
