#include "framework/scene/GameCanvas.h"

#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/core/StaticReset.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <limits>

namespace Tech::Vexel {

using Engine::Rect;

namespace {
struct Rig {
    bool Initialized = false;
    bool FullScreen = false;
    bool Limited = false;
    float Scale = 1;
    float Aspect = 1;
    Rect PixelArea;
    Rect ViewPort{0, 0, 1, 1};
    float BarX = 0, BarY = 0;
    glm::vec2 FinalSize{0};
    Engine::Weak<Engine::Camera> Main, CanvasCam, Background, Platform;
    Engine::Weak<Engine::UI::Canvas> TheCanvas;
    Engine::Weak<Engine::UI::RectTransform> MainContainer, CommonContainer;
    Engine::Event<> Enforced;
};
Rig& TheRig() {
    static Rig rig;
    static bool registered = [] {
        Engine::StaticReset::Register("GameCanvas", [] { GameCanvas::Reset(); });
        return true;
    }();
    (void)registered;
    return rig;
}
Engine::Camera* CameraOf(std::string_view name) {
    auto* object = Engine::SceneManager::FindObject(name);
    return object ? object->GetComponent<Engine::Camera>() : nullptr;
}
Engine::UI::RectTransform& MakeContainer(const char* name, Engine::SceneObject& canvas) {
    auto object = Engine::SceneObject::Create(name);
    auto& rect = object->AddComponent<Engine::UI::RectTransform>();
    object->SetLayer(canvas.Layer());
    object->SetParent(&canvas, false);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    return rect;
}
} // namespace

glm::vec2 CameraCanvasScaler::MeasuredScreenSize(const Engine::UI::Canvas& canvas, float screenWidth,
                                                 float screenHeight) const {
    auto* camera = canvas.WorldCamera();
    if (canvas.GetRenderMode() == Engine::UI::RenderMode::ScreenSpaceCamera && camera) {
        Rect viewport = camera->ViewportRect();
        return {viewport.width * screenWidth, viewport.height * screenHeight};
    }
    return {screenWidth, screenHeight};
}

void GameCanvas::Initialize(bool isFullScreen) {
    auto& rig = TheRig();
    rig.FullScreen = isFullScreen;
    auto background = Engine::SceneObject::Create("BackgroundCam");
    auto& backgroundCamera = background->AddComponent<Engine::Camera>();
    backgroundCamera.SetDepth(-std::numeric_limits<float>::max());
    backgroundCamera.SetClearFlags(Engine::CameraClearFlags::SolidColor);
    backgroundCamera.SetBackgroundColor(Engine::Color::Black());
    backgroundCamera.SetCullingMask(0);
    rig.Background = Engine::Weak<Engine::Camera>(&backgroundCamera);
    rig.Main = Engine::Weak<Engine::Camera>(CameraOf("MainCamera"));
    rig.CanvasCam = Engine::Weak<Engine::Camera>(CameraOf("CanvasCamera"));
    if (!rig.Main || !rig.CanvasCam)
        throw Engine::InvalidOperationError(
            "The game canvas needs the scene objects MainCamera and CanvasCamera");

    auto canvasObject = Engine::SceneObject::Create("Canvas");
    int uiLayer = Engine::Layers::NameToLayer("UI");
    canvasObject->SetLayer(uiLayer < 0 ? 5 : uiLayer);
    canvasObject->AddComponent<Engine::UI::RectTransform>();
    auto& canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
    canvas.SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(rig.CanvasCam.Get());
    auto& scaler = canvasObject->AddComponent<CameraCanvasScaler>();
    scaler.UiScaleMode = Engine::UI::ScaleMode::ScaleWithScreenSize;
    scaler.ReferenceResolution = ReferenceResolution;
    scaler.MatchMode = Engine::UI::ScreenMatchMode::MatchWidthOrHeight;
    scaler.MatchWidthOrHeight = 1;
    canvasObject->AddComponent<Engine::UI::GraphicRaycaster>();
    rig.TheCanvas = Engine::Weak<Engine::UI::Canvas>(&canvas);
    rig.MainContainer =
        Engine::Weak<Engine::UI::RectTransform>(&MakeContainer("Main Container", *canvasObject));
    rig.CommonContainer =
        Engine::Weak<Engine::UI::RectTransform>(&MakeContainer("Common UI Container", *canvasObject));
    Engine::SceneManager::KeepAcrossLoads(*canvasObject);
    Engine::SceneManager::KeepAcrossLoads(*background);

    rig.Enforced.Add([] {
        auto& r = TheRig();
        r.PixelArea = {r.BarX, r.BarY, ScreenWidth() - 2 * r.BarX, ScreenHeight() - 2 * r.BarY};
    });
    rig.Initialized = true;
    Physical::SetCanvasParenting(
        [](Engine::Transform& transform, bool main, bool stays) { ParentToCanvas(transform, main, stays); });
    EnforceAspectRatio();
}

bool GameCanvas::IsInitialized() { return TheRig().Initialized; }

void GameCanvas::EnforceAspectRatio() {
    auto& rig = TheRig();
    auto* main = rig.Main.Get();
    if (!rig.Initialized || !main)
        return;
    float width = ScreenWidth(), height = ScreenHeight();
    rig.Limited = false;
    float a = width / height;
    rig.Aspect = a;
    glm::vec2 resolution = rig.FullScreen ? glm::vec2(width, height) : ReferenceResolution;
    float target;
    if (a > MaxAspect && rig.FullScreen) {
        rig.Limited = true;
        rig.Aspect = MaxAspect;
        target = MaxAspect;
    } else {
        target = resolution.x / resolution.y;
    }
    if (a < MinAspect && rig.FullScreen) {
        rig.Limited = true;
        rig.Aspect = MinAspect;
        target = MinAspect;
    }
    Rect viewport{0, 0, 1, 1};
    if (a < target) {
        viewport.height = a / target;
        viewport.y = (1 - viewport.height) * 0.5f;
    } else {
        viewport.width = target / a;
        viewport.x = (1 - viewport.width) * 0.5f;
    }
    rig.ViewPort = viewport;
    rig.FinalSize = {viewport.width * width, viewport.height * height};
    if (auto* platform = rig.Platform.Get())
        platform->SetViewportRect(viewport);
    main->SetViewportRect(viewport);
    if (auto* canvasCamera = rig.CanvasCam.Get())
        canvasCamera->SetViewportRect(viewport);
    rig.BarX = viewport.x * width;
    rig.BarY = viewport.y * height;
    rig.Scale = viewport.height / ReferenceResolution.y * height;
    rig.Enforced.Raise();
}

void GameCanvas::ParentToCanvas(Engine::Transform& transform, bool parentToMainContainer,
                                bool worldPositionStays) {
    auto& rig = TheRig();
    auto* container = parentToMainContainer ? rig.MainContainer.Get() : rig.CommonContainer.Get();
    if (!container)
        throw Engine::InvalidOperationError("The game canvas is not initialised");
    transform.SetParent(container, worldPositionStays);
}

namespace {
Engine::Ref<Flow::Transient> SetCameraRect(Engine::Camera* camera, Rect rect, Scope& scope) {
    if (!camera)
        throw Engine::InvalidOperationError("The game canvas is not initialised");
    Rect previous = camera->ViewportRect();
    camera->SetViewportRect(rect);
    auto changer = scope.NewTransient("Camera Rect Changer");
    changer->Deleted.Add([weak = Engine::Weak<Engine::Camera>(camera), previous](Flow::Transient&) {
        if (auto* c = weak.Get())
            c->SetViewportRect(previous);
    });
    return changer;
}
} // namespace

Engine::Ref<Flow::Transient> GameCanvas::SetCanvasCameraRect(Rect rect, Scope& scope) {
    return SetCameraRect(CanvasCamera(), rect, scope);
}
Engine::Ref<Flow::Transient> GameCanvas::SetMainCameraRect(Rect rect, Scope& scope) {
    return SetCameraRect(MainCamera(), rect, scope);
}

void GameCanvas::Render(uint32_t layerMask, Engine::Camera& camera) {
    uint32_t previous = camera.CullingMask();
    camera.SetCullingMask(layerMask);
    camera.Render();
    camera.SetCullingMask(previous);
}

Engine::Camera* GameCanvas::CanvasCamera() { return TheRig().CanvasCam.Get(); }
Engine::Camera* GameCanvas::MainCamera() { return TheRig().Main.Get(); }
Engine::UI::Canvas* GameCanvas::Canvas() { return TheRig().TheCanvas.Get(); }
Engine::UI::RectTransform& GameCanvas::CanvasRectTransform() {
    auto* canvas = Canvas();
    if (!canvas)
        throw Engine::InvalidOperationError("The game canvas is not initialised");
    return static_cast<Engine::UI::RectTransform&>(canvas->GetTransform());
}
Engine::Camera* GameCanvas::PlatformCamera() { return TheRig().Platform.Get(); }
void GameCanvas::SetPlatformCamera(Engine::Camera* camera) {
    TheRig().Platform = Engine::Weak<Engine::Camera>(camera);
    EnforceAspectRatio();
}

bool GameCanvas::IsFullScreen() { return TheRig().FullScreen; }
bool GameCanvas::ScreenSizeLimited() { return TheRig().Limited; }
float GameCanvas::RenderScale() { return TheRig().Scale; }
float GameCanvas::AspectRatio() { return TheRig().Aspect; }
Rect GameCanvas::PixelViewingArea() { return TheRig().PixelArea; }
Rect GameCanvas::FullViewPort() { return TheRig().ViewPort; }
float GameCanvas::BlackBarSizeX() { return TheRig().BarX; }
float GameCanvas::BlackBarSizeY() { return TheRig().BarY; }
glm::vec2 GameCanvas::CanvasResolution() {
    auto& rig = TheRig();
    if (rig.Limited)
        return rig.FinalSize;
    return rig.FullScreen ? glm::vec2(ScreenWidth(), ScreenHeight()) : ReferenceResolution;
}
float GameCanvas::ScreenWidth() { return static_cast<float>(Engine::Screen::Width()); }
float GameCanvas::ScreenHeight() { return static_cast<float>(Engine::Screen::Height()); }
float GameCanvas::CanvasWidth() { return CanvasRectTransform().GetRect().width; }
float GameCanvas::CanvasHeight() { return CanvasRectTransform().GetRect().height; }
Engine::Event<>& GameCanvas::OnEnforceAspectRatio() { return TheRig().Enforced; }

glm::vec2 GameCanvas::GetPixelSizeOfRectTransform(const Engine::UI::RectTransform& rectTransform) {
    Rect rect = rectTransform.GetRect();
    glm::vec2 resolution = CanvasResolution();
    return {resolution.x / CanvasWidth() * rect.width, resolution.y / CanvasHeight() * rect.height};
}

glm::vec3 GameCanvas::GetScaleAsPercentageOfCanvas(glm::vec2 size, float percentage, bool isUniform) {
    float k = CanvasHeight() / size.y;
    if (isUniform)
        return glm::vec3(k * percentage);
    return {CanvasWidth() / size.x * percentage, k * percentage, percentage};
}

glm::vec3 GameCanvas::CalculateWorldPosition(glm::vec3 point) {
    auto* main = MainCamera();
    if (!main)
        return point;
    glm::vec3 c = main->GetTransform().Position();
    glm::vec3 f = main->GetTransform().Forward();
    glm::vec3 d = point - c;
    glm::vec3 u = glm::length(d) > 0.00001f ? glm::normalize(d) : glm::vec3(0);
    if (glm::dot(f, u) > 0)
        return point;
    return c + d - f * glm::dot(f, d) * 1.01f;
}

glm::vec2 GameCanvas::WorldToScreen(glm::vec3 point) {
    auto* main = MainCamera();
    if (!main)
        return {};
    glm::vec3 screen = main->WorldToScreenPoint(CalculateWorldPosition(point));
    Rect viewport = FullViewPort();
    return {screen.x * viewport.width, screen.y * viewport.height};
}

glm::vec2 GameCanvas::ScreenToRenderTextureCoords(glm::vec2 point) {
    Rect viewport = FullViewPort();
    return {point.x * viewport.width, point.y * viewport.height};
}

glm::vec2 GameCanvas::WorldToCanvas(glm::vec3 point) {
    auto* main = MainCamera();
    if (!main)
        return {};
    glm::vec3 v = main->WorldToViewportPoint(point);
    auto& rect = CanvasRectTransform();
    glm::vec2 s = rect.SizeDelta();
    glm::vec2 q = rect.Pivot();
    return {v.x * s.x - s.x * q.x, v.y * s.y - s.y * q.y};
}

glm::vec2 GameCanvas::CanvasToScreen(glm::vec2 point) {
    auto* camera = CanvasCamera();
    if (!camera)
        return {};
    glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(point, 0));
    return {screen.x, screen.y};
}

void GameCanvas::Reset() {
    auto& rig = TheRig();
    for (auto* object : {rig.Background.Get() ? &rig.Background->Owner() : nullptr,
                         rig.TheCanvas.Get() ? &rig.TheCanvas->Owner() : nullptr})
        if (Engine::Exists(object))
            Engine::SceneObject::Destroy(*object);
    rig = Rig();
    Physical::SetCanvasParenting({});
}

} // namespace Tech::Vexel
