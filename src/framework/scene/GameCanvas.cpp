/*
 * Keeps one static camera rig that makes the window's picture: a black clear and the world's
 * camera draw into a composed texture, the final pass adds the UI canvas, and a final camera
 * brings the result to its own target. Initialize builds the rig, after which EnforceAspectRatio
 * derives viewport, bars and scale from the window's size and rebuilds the textures when that size
 * changes. Hooks around a frame's cameras may move them straight onto the final target and put
 * them back afterwards. The capture methods borrow the same cameras, pointing them at another
 * texture for one drawing. The coordinate methods read the viewport and canvas the rig holds, and
 * Reset takes everything down again.
 */
#include "framework/scene/GameCanvas.h"

#include "framework/engine/VectorTools.h"
#include "framework/scene/FinalCamera.h"
#include "framework/scene/ManagedRenderTexture.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/core/FastCast.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Tech::Vexel {

using Engine::Rect;

namespace {
// The state behind GameCanvas's static methods. Scene objects are held weakly, so one that goes
// with its scene reads as null, and code that uses them tests for that. The defaults are what the
// getters return before Initialize and after Reset.
struct Rig {
    bool Initialized = false;
    bool FullScreen = false;
    // Set while a full-screen window is wider than MaxAspect or narrower than MinAspect and so
    // gets bars. CanvasResolution then answers with FinalSize instead of the window's size.
    bool Limited = false;
    // Pixels to one unit of the reference height. A viewport 0.8 of a 1000 pixel window against a
    // reference height of 400 gives 0.8 / 400 * 1000 = 2.
    float Scale = 1;
    // The window's width over its height, held between MinAspect and MaxAspect in full-screen mode
    // only. Outside that mode it stays the window's own ratio, even when the viewport has the
    // shape of the reference resolution.
    float Aspect = 1;
    Rect PixelArea;
    Rect ViewPort{0, 0, 1, 1};
    // The thickness in pixels of one bar. The viewport is centred, so the opposite side has a bar
    // of the same size and the two together take twice this from the window.
    float BarX = 0, BarY = 0;
    glm::vec2 FinalSize{0};
    Engine::Weak<Engine::Camera> Main, CanvasCam, Background, Platform;
    Engine::Weak<Engine::UI::Canvas> TheCanvas;
    Engine::Weak<Engine::UI::RectTransform> MainContainer, CommonContainer;
    Engine::Weak<Engine::MaterialImageEffect> ImageEffect;
    Engine::Weak<FinalCamera> Final;
    // Strong references, unlike those to the scene objects. The rig creates both textures and also
    // destroys them, in CreateRenderTexture when they are replaced and in Reset.
    Engine::Ref<Engine::RenderTexture> Composed, Overlay;
    Engine::Subscription FollowScreen;
    Engine::Subscription StraightOn, StraightOff;
    // The rig's cameras moved off the composed texture for the frame being drawn.
    std::vector<Engine::Weak<Engine::Camera>> Straight;
    // Raised at the end of EnforceAspectRatio, once viewport, bars and scale are all stored, so
    // that handlers read values that belong together.
    Engine::Event<> Enforced;
};
// Shared by the composed texture and the captures, so what a camera draws into a capture is tested
// against depth of the same precision as in a composed frame.
constexpr int CaptureDepthBits = 24;
// Two seconds at sixty frames a second, as long as the pool of temporary targets keeps one.
constexpr int UnusedTargetFrames = 120;
// Creates the rig on first use and registers its reset in the same call, exactly once, through the
// initialiser of a static. Reset assigns a fresh Rig to this same object, so a reference taken
// here stays valid across a reset.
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
// Anchors at the canvas's opposite corners with a size delta of zero make the container exactly as
// large as the canvas, and keep it so when the canvas changes size.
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

// Whether `target` (empty: the screen) takes what the rig's cameras draw just as the composed
// texture does: of its size, with depth and stencil to test against and one sample a pixel.
bool StandsInForComposed(const Engine::Ref<Engine::RenderTexture>& target,
                         const Engine::RenderTexture& composed) {
    if (!target)
        return Engine::RenderTarget::ScreenWidth() == composed.Width() &&
               Engine::RenderTarget::ScreenHeight() == composed.Height() &&
               Engine::RenderTarget::ScreenHasDepthAndStencil(composed.DepthBits(), 8);
    // Depth, samples and format are compared as well as the size, because a camera moved to a
    // target that differs in one of them could give other pixels than it would in the composed
    // texture.
    return target->Width() == composed.Width() && target->Height() == composed.Height() &&
           target->DepthBits() == composed.DepthBits() && target->AntiAliasing() == composed.AntiAliasing() &&
           target->Descriptor().format == composed.Descriptor().format;
}

// Puts the cameras moved for a straight frame back on the composed texture, first copying
// what they drew so far into it when the frame is to be composed after all.
void BackToComposed(bool keepPicture) {
    auto& rig = TheRig();
    auto* final = rig.Final.Get();
    // The callback is dropped before the test for moved cameras, since DrawStraightWhenAlone sets
    // it even when it found no camera to move.
    if (final)
        final->SetStraight(nullptr);
    if (rig.Straight.empty())
        return;
    if (keepPicture && final && final->GetCamera() && rig.Composed)
        Engine::RenderTarget::CopyColor(final->GetCamera()->TargetTexture(), rig.Composed);
    // Only the cameras recorded for this frame go back. One destroyed in the meantime yields null
    // and is passed over.
    for (const auto& camera : rig.Straight)
        if (auto* c = camera.Get())
            c->SetTargetTexture(rig.Composed);
    rig.Straight.clear();
}

// The composed texture is only a step on the way to the final pass's target. In a frame in
// which nothing draws into it or reads it but the rig's own cameras, they draw straight into
// that target instead and the copy is left out: the same pixels, without a pass over the whole
// screen (on a software rasteriser the copy cost about a sixth of a bare frame's work). A
// prepared frame's first form goes straight whatever steps the pass has, as the frames after
// them will; its composed form draws the steps.
void DrawStraightWhenAlone() {
    auto& rig = TheRig();
    auto* final = rig.Final.Get();
    auto* finalCamera = final ? final->GetCamera() : nullptr;
    const auto& drawer = Engine::FrameDrawer::Instance();
    // Each condition alone keeps the frame composed: no working final camera, no texture to
    // replace, a final pass that needs its steps, or a drawer that doesn't allow it. A frame being
    // prepared in its straight form overrides what the final pass says of itself, but not the
    // drawer's refusal.
    if (!final || !finalCamera || !finalCamera->IsActiveAndEnabled() || !rig.Composed ||
        !(final->CanDrawStraight() || drawer.PreparingStraight()) || !drawer.MayDrawStraight())
        return;
    const auto& target = finalCamera->TargetTexture();
    if (!StandsInForComposed(target, *rig.Composed))
        return;
    // A camera that draws into the final pass's target before it would be covered by the copy.
    for (Engine::Camera* camera : Engine::Camera::AllCameras())
        if (camera != finalCamera && camera->TargetTexture() == target &&
            camera->Depth() <= finalCamera->Depth())
            return;
    // A camera that other code has pointed at a texture of its own fails the comparison and keeps
    // that target. Those moved are recorded so that BackToComposed can return exactly them.
    for (auto* camera : {rig.Background.Get(), rig.Main.Get(), rig.CanvasCam.Get(), rig.Platform.Get()})
        if (camera && camera->TargetTexture() == rig.Composed) {
            camera->SetTargetTexture(target);
            rig.Straight.emplace_back(camera);
        }
    // Lets the final pass change its mind in the middle of the frame. The callback asks for the
    // picture to be kept, so what the cameras have already drawn is copied into the composed
    // texture before they return to it.
    final->SetStraight([] { BackToComposed(true); });
}

// Whether `covering` draws, over the whole of its viewport, a canvas that hides all beneath it.
bool DrawsCover(const Engine::Camera& covering) {
    if (covering.ClearFlags() == Engine::CameraClearFlags::Nothing)
        return false; // what it draws after the cover could test the depth of what it covers
    // The canvas has to be one this camera really draws: in camera space, assigned to it, and on a
    // layer in its culling mask. A canvas on layer 5, for instance, needs bit 1 << 5 = 32 of the
    // mask.
    for (const auto* canvas : Engine::UI::Canvas::RootCanvases())
        if (canvas->GetRenderMode() == Engine::UI::RenderMode::ScreenSpaceCamera &&
            canvas->WorldCamera() == &covering &&
            (covering.CullingMask() & (1u << canvas->Owner().Layer())) && canvas->HidesAllBeneath())
            return true;
    return false;
}

// The world's camera and the background's clear under a full-screen 2D screen: a frame whose
// final pass draws, over the whole of their viewport, a canvas that hides everything beneath it
// (the teacher's screens, a storybook, a game's settings) leaves them out. They draw whenever
// anything of theirs could be seen: the canvas fades, leaves a gap, goes, or the final pass has
// a step that could read the picture beneath.
bool CoveredByFinalPass(const Engine::Camera& camera) {
    auto& rig = TheRig();
    // Only these two can be left out. For every other camera the answer is false, so captures and
    // cameras outside the rig draw as usual.
    if (&camera != rig.Main.Get() && &camera != rig.Background.Get())
        return false;
    auto* final = rig.Final.Get();
    auto* finalCamera = final ? final->GetCamera() : nullptr;
    // A custom render function or a PreRender handler may read the picture beneath the canvas, so
    // either one keeps the world drawing.
    if (!final || !finalCamera || !finalCamera->IsActiveAndEnabled() || final->Render ||
        !final->PreRender.Empty())
        return false;
    const Rect inner = camera.ViewportRect();
    for (auto* covering : {final->DrawUI ? rig.CanvasCam.Get() : nullptr, rig.Platform.Get()}) {
        // A canvas hides only what goes into the same target. The comparison also holds in a
        // straight frame, when the rig's cameras have been moved to the final target together.
        if (!covering || covering->TargetTexture() != camera.TargetTexture())
            continue;
        const Rect outer = covering->ViewportRect();
        // The covering viewport must contain the camera's own. With bars, a canvas from 0.1 to 0.9
        // in height covers a world camera of the same rectangle, but not a background reaching
        // from 0 to 1, whose clear is still needed to blacken the bars.
        if (outer.XMin() <= inner.XMin() && outer.YMin() <= inner.YMin() && outer.XMax() >= inner.XMax() &&
            outer.YMax() >= inner.YMax() && DrawsCover(*covering))
            return true;
    }
    return false;
}
} // namespace

// Gives the scaler the size of the camera's viewport in place of the window, so the canvas is
// scaled to the area between the bars. A window of 2000 by 1000 with a viewport 0.8 wide measures
// 1600 by 1000. A canvas without a camera, or not in camera space, gets the whole window.
glm::vec2 CameraCanvasScaler::MeasuredScreenSize(const Engine::UI::Canvas& canvas, float screenWidth,
                                                 float screenHeight) const {
    auto* camera = canvas.WorldCamera();
    if (canvas.GetRenderMode() == Engine::UI::RenderMode::ScreenSpaceCamera && camera) {
        Rect viewport = camera->ViewportRect();
        return {viewport.width * screenWidth, viewport.height * screenHeight};
    }
    return {screenWidth, screenHeight};
}

// Builds the rig around two cameras that the scene must already hold; the other objects are
// created here. There is no check for an earlier call, so Reset has to come before a second one,
// or the frame hooks would be subscribed twice.
void GameCanvas::Initialize(bool isFullScreen, Engine::Ref<Engine::Material> finalRenderMat) {
    auto& rig = TheRig();
    rig.FullScreen = isFullScreen;
    auto background = Engine::SceneObject::Create("BackgroundCam");
    auto& backgroundCamera = background->AddComponent<Engine::Camera>();
    // The lowest depth there is puts this camera ahead of the others. With an empty culling mask
    // it draws no objects and does nothing but clear to black, the bars included.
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

    // Added to the world camera's own object, which the rig did not create, so Reset has to remove
    // this component by itself. It stays disabled until SetCustomRenderMaterial supplies a
    // material.
    auto& effect = rig.Main->Owner().AddComponent<Engine::MaterialImageEffect>();
    effect.SetEnabled(false);
    rig.ImageEffect = Engine::Weak<Engine::MaterialImageEffect>(&effect);
    // The canvas is drawn only by the final pass and by captures.
    rig.CanvasCam->SetEnabled(false);

    auto finalObject = Engine::SceneObject::Create("FinalCamera");
    auto& finalCamera = finalObject->AddComponent<Engine::Camera>();
    // The final camera draws no scene objects and clears nothing. In a straight frame its target
    // already holds the picture when its turn comes, and a clear would wipe that out.
    finalCamera.SetCullingMask(0);
    finalCamera.SetDepth(100);
    finalCamera.SetClearFlags(Engine::CameraClearFlags::Nothing);
    auto& final = finalObject->AddComponent<FinalCamera>();
    final.SetCamera(&finalCamera);
    FinalCamera::SetInstance(&final);
    final.Initialize(std::move(finalRenderMat));
    rig.Final = Engine::Weak<FinalCamera>(&final);

    auto canvasObject = Engine::SceneObject::Create("Canvas");
    int uiLayer = Engine::Layers::NameToLayer("UI");
    // NameToLayer gives a negative number when there is no layer of that name; layer 5 is used
    // then. The containers, and the canvases made by CreateCanvas, copy whichever layer is chosen
    // here.
    canvasObject->SetLayer(uiLayer < 0 ? 5 : uiLayer);
    canvasObject->AddComponent<Engine::UI::RectTransform>();
    auto& canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
    canvas.SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(rig.CanvasCam.Get());
    auto& scaler = canvasObject->AddComponent<CameraCanvasScaler>();
    scaler.UiScaleMode = Engine::UI::ScaleMode::ScaleWithScreenSize;
    scaler.ReferenceResolution = ReferenceResolution;
    scaler.MatchMode = Engine::UI::ScreenMatchMode::MatchWidthOrHeight;
    // A match of 1 scales the canvas by height alone, in step with the rig's Scale, which is also
    // derived from the height. A wider window shows more canvas at the sides instead of larger
    // elements.
    scaler.MatchWidthOrHeight = 1;
    canvasObject->AddComponent<Engine::UI::GraphicRaycaster>();
    rig.TheCanvas = Engine::Weak<Engine::UI::Canvas>(&canvas);
    rig.MainContainer =
        Engine::Weak<Engine::UI::RectTransform>(&MakeContainer("Main Container", *canvasObject));
    rig.CommonContainer =
        Engine::Weak<Engine::UI::RectTransform>(&MakeContainer("Common UI Container", *canvasObject));
    // The three objects created here outlive scene loads. The world and canvas cameras were found
    // in the scene and aren't marked, so their lifetime is the scene's affair.
    Engine::SceneManager::KeepAcrossLoads(*canvasObject);
    Engine::SceneManager::KeepAcrossLoads(*background);
    Engine::SceneManager::KeepAcrossLoads(*finalObject);

    // Recomputes the pixel area whenever the aspect is enforced. A window of 1000 by 600 with side
    // bars of 50 gives an area at x 50, 900 wide and 600 high. The handler belongs to the rig's
    // own event and goes with it in Reset.
    rig.Enforced.Add([] {
        auto& r = TheRig();
        r.PixelArea = {r.BarX, r.BarY, ScreenWidth() - 2 * r.BarX, ScreenHeight() - 2 * r.BarY};
    });
    // Must come before the EnforceAspectRatio at the end of this method, which returns at once
    // while the flag is unset and would leave the rig without textures or viewport.
    rig.Initialized = true;
    // A window that changes size gets a composed texture of its new size before it draws. The
    // overlay gives its storage back while nothing uses it: each of its few users (a
    // transition's iris, a tutorial's spots, the intro's borders) draws it anew in every frame it
    // shows. The composed texture keeps its storage between uses, though ordinary play draws
    // straight into the window: a software rasteriser kept the storage of a composed texture
    // given back after the world had drawn into it mapped for the rest of the run, and the next
    // game to compose its frames (memory match's second board) made a second one beside it.
    // Every composed frame draws it anew from its first camera's clear, so nothing it held
    // before shows.
    rig.FollowScreen = Engine::Application::BeforeRender().Add([] {
        // The rig is looked up anew on each call instead of being captured, as the handler runs
        // long after Initialize has returned.
        auto& r = TheRig();
        if (r.Composed && (r.Composed->Width() != Engine::Screen::Width() ||
                           r.Composed->Height() != Engine::Screen::Height()))
            EnforceAspectRatio();
        if (r.Overlay)
            r.Overlay->ReleaseIfUnusedFor(UnusedTargetFrames);
    });
    // This hook and the next form a pair around the cameras of a frame. The first may move them to
    // the final target; the second returns them without copying, as the finished picture is no
    // longer needed in the composed texture.
    rig.StraightOn =
        Engine::FrameDrawer::Instance().BeforeCameras.Add([](int, int) { DrawStraightWhenAlone(); });
    rig.StraightOff =
        Engine::FrameDrawer::Instance().AfterCameras.Add([](int, int) { BackToComposed(false); });
    Engine::FrameDrawer::Instance().Covered = CoveredByFinalPass;
    // Physical gets the parenting as a function and so can put objects on the canvas without
    // calling GameCanvas by name.
    Physical::SetCanvasParenting(
        [](Engine::Transform& transform, bool main, bool stays) { ParentToCanvas(transform, main, stays); });
    EnforceAspectRatio();
}

bool GameCanvas::IsInitialized() { return TheRig().Initialized; }

// Replaces both textures with ones of the window's size and points the rig's cameras at the new
// composed one. The final camera is left out, since its target is where the composed picture ends
// up.
void GameCanvas::CreateRenderTexture() {
    auto& rig = TheRig();
    // A window may report a size of zero, for example while minimised, and a texture needs at
    // least one pixel each way.
    int width = std::max(1, Engine::Screen::Width()), height = std::max(1, Engine::Screen::Height());
    if (rig.Composed)
        rig.Composed->Destroy();
    rig.Composed = Engine::New<Engine::RenderTexture>(width, height, CaptureDepthBits);
    rig.Composed->SetName("GameCanvas.RenderTexture");
    for (auto* camera : {rig.Background.Get(), rig.CanvasCam.Get(), rig.Main.Get(), rig.Platform.Get()})
        if (camera)
            camera->SetTargetTexture(rig.Composed);
    if (rig.Overlay)
        rig.Overlay->Destroy();
    // Only copies through full-screen materials draw into the overlay or read it, none of
    // them testing depth, so it has no depth buffer (a screen's worth of memory kept for nothing).
    rig.Overlay = Engine::New<Engine::RenderTexture>(width, height, 0);
    rig.Overlay->SetName("Overlay RT");
}

// Fits a centred viewport of the wanted ratio into the window and passes it to the cameras.
// Outside full-screen mode the ratio is that of the reference resolution. In full-screen mode it
// is the window's own, limited to the range from MinAspect to MaxAspect. It does nothing before
// Initialize or once the world's camera is gone.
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
    // If MaxAspect were 2, a window of 2400 by 1000 has a ratio of 2.4 and is limited: the
    // viewport becomes 2 / 2.4 = 0.833 wide, leaving a bar of 200 pixels on each side and a final
    // size of 2000 by 1000.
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
    // A window too narrow for the target loses height, any other loses width. At 1000 by 1000 with
    // a target of 1.25 the height becomes 0.8 and y 0.1, so each bar is 100 pixels. When the
    // ratios are equal the second branch gives a width of 1 and no bars.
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
    if (auto* canvas = rig.TheCanvas.Get())
        if (auto* scaler = canvas->Owner().GetComponent<Engine::UI::CanvasScaler>()) {
            scaler->UiScaleMode = Engine::UI::ScaleMode::ScaleWithScreenSize;
            scaler->ReferenceResolution = ReferenceResolution;
            scaler->MatchWidthOrHeight = 1;
        }
    main->SetViewportRect(viewport);
    if (auto* canvasCamera = rig.CanvasCam.Get())
        canvasCamera->SetViewportRect(viewport);
    // The texture has the size of the whole window, not of the viewport: the bars are part of the
    // composed picture. If the size still matches, the texture is kept and the cameras' targets
    // aren't touched.
    if (!rig.Composed || rig.Composed->Width() != int(width) || rig.Composed->Height() != int(height))
        CreateRenderTexture();
    // Bars and scale have to be stored before the event is raised, because the handler added in
    // Initialize computes the pixel area from them.
    rig.BarX = viewport.x * width;
    rig.BarY = viewport.y * height;
    rig.Scale = viewport.height / ReferenceResolution.y * height;
    rig.Enforced.Raise();
}

// Chooses between the main container and the common one, which captures can hide. It throws when
// the container doesn't exist, so objects can't be parented before Initialize.
void GameCanvas::ParentToCanvas(Engine::Transform& transform, bool parentToMainContainer,
                                bool worldPositionStays) {
    auto& rig = TheRig();
    auto* container = parentToMainContainer ? rig.MainContainer.Get() : rig.CommonContainer.Get();
    if (!container)
        throw Engine::InvalidOperationError("The game canvas is not initialised");
    // An object made off the canvas had no rectangle to stretch over; the rectangles below it
    // keep their anchored places on the one it gets now (the engine's change of parent). A
    // template's root keeps its own: a bar anchored to the top stays at the top.
    auto* rect = Engine::FastCast<Engine::UI::RectTransform>(&transform);
    // The anchored position is remembered only when the object has a rectangle and isn't meant to
    // keep its place in the world. Putting it back in the other case would undo what
    // worldPositionStays asked for.
    const auto anchored =
        rect && !worldPositionStays ? std::optional<glm::vec2>(rect->AnchoredPosition()) : std::nullopt;
    transform.SetParent(container, worldPositionStays);
    if (anchored)
        rect->SetAnchoredPosition(*anchored);
}

namespace {
// Changes the viewport for as long as the returned transient lives; its deletion puts back the
// rectangle found here. Overlapping changes to one camera should therefore end in reverse order,
// or the earlier one's end overwrites the later one's rectangle.
Engine::Ref<Flow::Transient> SetCameraRect(Engine::Camera* camera, Rect rect, Scope& scope) {
    if (!camera)
        throw Engine::InvalidOperationError("The game canvas is not initialised");
    Rect previous = camera->ViewportRect();
    camera->SetViewportRect(rect);
    auto changer = scope.NewTransient("Camera Rect Changer");
    // The camera is held weakly because it may be destroyed before the scope ends; then there is
    // nothing to put back.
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

namespace {
/// Draws the camera once with another culling mask, the canvases as they were last updated.
void RenderLayers(uint32_t layerMask, Engine::Camera& camera) {
    uint32_t previous = camera.CullingMask();
    camera.SetCullingMask(layerMask);
    camera.Render();
    // The canvas and world cameras serve ordinary frames too, so the borrowed mask must not stay
    // on them.
    camera.SetCullingMask(previous);
}
} // namespace

// Draws into whatever target the camera has at the moment. The capture that takes a texture swaps
// the target around this call. The canvas camera is disabled in the rig, so explicit calls such as
// this one are how it gets drawn.
void GameCanvas::Render(uint32_t layerMask, Engine::Camera& camera) {
    // A capture shows the canvas as it stands now, not as the frame's update last built it.
    Engine::UI::Canvas::ForceUpdateCanvases();
    RenderLayers(layerMask, camera);
}

Engine::Camera* GameCanvas::CanvasCamera() { return TheRig().CanvasCam.Get(); }
Engine::Camera* GameCanvas::MainCamera() { return TheRig().Main.Get(); }

// Falls back to the engine's main camera while the rig has no world camera, such as before
// Initialize. The result can still be null, which PointerRay turns into an empty optional.
Engine::Camera* GameCanvas::PointerCamera() {
    auto* camera = MainCamera();
    return camera ? camera : Engine::Camera::Main();
}

std::optional<Engine::Ray> GameCanvas::PointerRay(glm::vec2 screenPosition) {
    auto* camera = PointerCamera();
    if (!camera)
        return std::nullopt;
    return camera->ScreenPointToRay(screenPosition);
}
Engine::UI::Canvas* GameCanvas::Canvas() { return TheRig().TheCanvas.Get(); }
Engine::UI::GraphicRaycaster* GameCanvas::GraphicRayCaster() {
    auto* canvas = Canvas();
    return canvas ? canvas->Owner().GetComponent<Engine::UI::GraphicRaycaster>() : nullptr;
}
const Engine::Ref<Engine::RenderTexture>& GameCanvas::RenderTexture() { return TheRig().Composed; }
const Engine::Ref<Engine::RenderTexture>& GameCanvas::OverlayRenderTexture() { return TheRig().Overlay; }
// Throws where Canvas returns null. CanvasWidth and CanvasHeight go through here, so they and the
// conversions built on them need an initialised rig as well.
Engine::UI::RectTransform& GameCanvas::CanvasRectTransform() {
    auto* canvas = Canvas();
    if (!canvas)
        throw Engine::InvalidOperationError("The game canvas is not initialised");
    return static_cast<Engine::UI::RectTransform&>(canvas->GetTransform());
}
Engine::Camera* GameCanvas::PlatformCamera() { return TheRig().Platform.Get(); }
// May be called before Initialize: EnforceAspectRatio then returns early, and the stored camera
// gets its viewport and target when Initialize runs. A null camera removes the platform camera
// from the rig.
void GameCanvas::SetPlatformCamera(Engine::Camera* camera) {
    auto& rig = TheRig();
    rig.Platform = Engine::Weak<Engine::Camera>(camera);
    EnforceAspectRatio();
    // EnforceAspectRatio hands out targets only when it rebuilds the texture. With an unchanged
    // window size it does not, so the new camera is given the existing one here.
    if (camera && rig.Composed)
        camera->SetTargetTexture(rig.Composed);
}

bool GameCanvas::IsFullScreen() { return TheRig().FullScreen; }
bool GameCanvas::ScreenSizeLimited() { return TheRig().Limited; }
float GameCanvas::RenderScale() { return TheRig().Scale; }
float GameCanvas::AspectRatio() { return TheRig().Aspect; }
Rect GameCanvas::PixelViewingArea() { return TheRig().PixelArea; }
Rect GameCanvas::FullViewPort() { return TheRig().ViewPort; }
float GameCanvas::BlackBarSizeX() { return TheRig().BarX; }
float GameCanvas::BlackBarSizeY() { return TheRig().BarY; }
// Answers in pixels in full-screen mode, with the bars taken off when the ratio is limited, and in
// reference units otherwise. The limited case comes first because it is also full-screen.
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

// Converts canvas units to those of CanvasResolution, each axis by itself. On a canvas 1000 wide
// with a resolution of 2000, a rectangle 100 wide measures 200. The transform's own scale doesn't
// enter into it.
glm::vec2 GameCanvas::GetPixelSizeOfRectTransform(const Engine::UI::RectTransform& rectTransform) {
    Rect rect = rectTransform.GetRect();
    glm::vec2 resolution = CanvasResolution();
    return {resolution.x / CanvasWidth() * rect.width, resolution.y / CanvasHeight() * rect.height};
}

// Finds the scale at which something of the given size takes up a part of the canvas. The
// percentage is a fraction: at a canvas height of 800, a size of 200 and 0.5, the scale is 800 /
// 200 * 0.5 = 2, making it 400 high. The height must not be zero, nor the width when the scale
// isn't uniform.
glm::vec3 GameCanvas::GetScaleAsPercentageOfCanvas(glm::vec2 size, float percentage, bool isUniform) {
    float k = CanvasHeight() / size.y;
    if (isUniform)
        return glm::vec3(k * percentage);
    return {CanvasWidth() / size.x * percentage, k * percentage, percentage};
}

// Returns a point in front of the world's camera unchanged and moves one behind it to just in
// front, keeping its sideways offset. Without a camera the point comes back as it was.
glm::vec3 GameCanvas::CalculateWorldPosition(glm::vec3 point) {
    auto* main = MainCamera();
    if (!main)
        return point;
    glm::vec3 c = main->GetTransform().Position();
    glm::vec3 f = main->GetTransform().Forward();
    glm::vec3 d = point - c;
    // Only the sign of the dot product matters below. A point practically at the camera has no
    // direction to normalise, so it gets a zero vector, avoiding a division by a length near zero.
    glm::vec3 u = glm::length(d) > 0.00001f ? glm::normalize(d) : glm::vec3(0);
    if (glm::dot(f, u) > 0)
        return point;
    // Taking away 1.01 times the forward part leaves a hundredth of it with the opposite sign. A
    // point 10 units behind the camera ends up 0.1 units in front.
    return c + d - f * glm::dot(f, d) * 1.01f;
}

// The point first passes through CalculateWorldPosition, because projecting one that lies behind
// the camera would mirror it to the opposite side. Without a world camera the result is (0, 0).
glm::vec2 GameCanvas::WorldToScreen(glm::vec3 point) {
    auto* main = MainCamera();
    if (!main)
        return {};
    glm::vec3 screen = main->WorldToScreenPoint(CalculateWorldPosition(point));
    Rect viewport = FullViewPort();
    return {screen.x * viewport.width, screen.y * viewport.height};
}

// Shrinks window coordinates by the size of the viewport: with a viewport 0.8 wide, x = 500
// becomes 400.
glm::vec2 GameCanvas::ScreenToRenderTextureCoords(glm::vec2 point) {
    Rect viewport = FullViewPort();
    return {point.x * viewport.width, point.y * viewport.height};
}

// Turns the camera's 0 to 1 viewport position into canvas units measured from the pivot. On a
// canvas 1000 wide with its pivot at 0.5, a point at 0.75 gives 750 - 500 = 250. Unlike
// WorldToScreen, it projects the point as given, even one behind the camera.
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

// The point goes to the canvas camera as a world position with z at 0; the canvas's own transform
// isn't applied to it.
glm::vec2 GameCanvas::CanvasToScreen(glm::vec2 point) {
    auto* camera = CanvasCamera();
    if (!camera)
        return {};
    glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(point, 0));
    return {screen.x, screen.y};
}

// While a function is set, CoveredByFinalPass stops leaving out the world's camera, since the
// function might use its picture. An empty function ends that. Without a final camera the call has
// no effect.
void GameCanvas::SetCustomRenderMethod(std::function<void()> render) {
    if (auto* final = TheRig().Final.Get())
        final->Render = std::move(render);
}

void GameCanvas::SetCustomRenderMaterial(Engine::Ref<Engine::Material> material) {
    auto* effect = TheRig().ImageEffect.Get();
    if (!effect)
        throw Engine::InvalidOperationError("The game canvas is not initialised");
    // Read before the move below, which may leave the material empty. A null material turns the
    // effect off.
    bool enabled = bool(material);
    effect->SetMaterial(std::move(material));
    effect->SetEnabled(enabled);
}

namespace {
/// While it lives, the common container and the objects tagged to stay out of pictures are
/// hidden (when asked), so that a capture leaves them out.
class HiddenFromCapture {
public:
    // The constructor hides and the destructor shows again, so an exception during a capture
    // doesn't leave the objects hidden. Create it before the canvases are updated, or they would
    // still be built with the hidden parts.
    HiddenFromCapture(bool hide, Engine::UI::RectTransform* common) {
        if (!hide)
            return;
        auto away = [&](Engine::SceneObject* object) {
            // Only objects that were active are recorded, so one that was already off isn't
            // switched on afterwards. An object met twice is inactive the second time and is
            // recorded once.
            if (object && object->ActiveSelf()) {
                object->SetActive(false);
                _hidden.emplace_back(object);
            }
        };
        if (common)
            away(&common->Owner());
        for (auto* object : Engine::SceneManager::FindObjectsWithTag("DisableForRenderTextures"))
            away(object);
    }
    // Copying is ruled out because the first copy to be destroyed would show the objects while the
    // other still needs them hidden.
    HiddenFromCapture(const HiddenFromCapture&) = delete;
    HiddenFromCapture& operator=(const HiddenFromCapture&) = delete;
    ~HiddenFromCapture() {
        for (auto& weak : _hidden)
            if (auto* object = weak.Get())
                object->SetActive(true);
    }

private:
    // Weak, as an object may be destroyed while it is hidden.
    std::vector<Engine::Weak<Engine::SceneObject>> _hidden;
};
} // namespace

// Draws the canvas camera into its current target with a replacement shader. Hiding comes before
// the canvas update, so the update already reflects what was switched off; the hidden objects
// return when the method ends.
void GameCanvas::RenderWithShader(const Engine::Ref<Engine::Shader>& shader,
                                  const std::string& replacementTag, bool captureCommonUI) {
    auto* camera = CanvasCamera();
    if (!camera)
        throw Engine::InvalidOperationError("The game canvas is not initialised");
    HiddenFromCapture hidden(!captureCommonUI, TheRig().CommonContainer.Get());
    Engine::UI::Canvas::ForceUpdateCanvases();
    camera->RenderWithShader(shader, replacementTag);
}

namespace {
// Takes only the size from the given texture. Without one, which means the camera draws to the
// screen, the window's size is used, at least one pixel each way.
Engine::RenderTextureDescriptor CaptureDescriptor(const Engine::Ref<Engine::RenderTexture>& like) {
    Engine::RenderTextureDescriptor descriptor;
    descriptor.width = like ? like->Width() : std::max(1, Engine::Screen::Width());
    descriptor.height = like ? like->Height() : std::max(1, Engine::Screen::Height());
    descriptor.depthBits = CaptureDepthBits;
    return descriptor;
}
Engine::Camera& RequireCanvasCamera() {
    auto* camera = GameCanvas::CanvasCamera();
    if (!camera)
        throw Engine::InvalidOperationError("The game canvas is not initialised");
    return *camera;
}
// A temporary target can come from the pool with an earlier picture still in it. Captures that may
// end up drawing nothing clear it first and then come out fully transparent.
void ClearToTransparent(const Engine::Ref<Engine::RenderTexture>& texture) {
    Engine::Graphics::ClearRenderTarget(texture, true, true, Engine::Color(0, 0, 0, 0));
}
/// A capture is only sampled once drawn: its depth and stencil, a screenful, go back at once.
Engine::Ref<ManagedRenderTexture> Captured(Engine::Ref<ManagedRenderTexture> capture) {
    capture->RenderTexture()->ReleaseDepth();
    return capture;
}
} // namespace

// Captures at the size of the canvas camera's current target. The texture is tied to no scope,
// unlike in the overloads that return a ManagedRenderTexture.
Engine::Ref<Engine::RenderTexture> GameCanvas::CaptureToRenderTexture(const std::string& name,
                                                                      uint32_t layerMask) {
    auto& camera = RequireCanvasCamera();
    auto texture = Engine::RenderTexture::GetTemporary(CaptureDescriptor(camera.ActiveTexture()));
    texture->SetName(name);
    return CaptureToRenderTexture(texture, layerMask, camera);
}

Engine::Ref<Engine::RenderTexture>
GameCanvas::CaptureToRenderTexture(const Engine::Ref<Engine::RenderTexture>& texture, uint32_t layerMask,
                                   Engine::Camera& camera) {
    // Holds its own reference, which keeps the old target alive while the camera points elsewhere.
    // It is put back on both ways out, since ordinary frames rely on the camera's target.
    auto previous = camera.TargetTexture();
    camera.SetTargetTexture(texture);
    try {
        Render(layerMask, camera);
    } catch (...) {
        camera.SetTargetTexture(previous);
        throw;
    }
    camera.SetTargetTexture(previous);
    return texture;
}

// Uses the canvas camera when none is given. It insists on a texture the camera is drawing to and
// throws without one, where the other captures fall back to the window's size.
Engine::Ref<ManagedRenderTexture> GameCanvas::CaptureToRenderTexture(Scope& scope, const std::string& name,
                                                                     uint32_t layerMask,
                                                                     Engine::Camera* camera) {
    Engine::Camera& drawing = camera ? *camera : RequireCanvasCamera();
    auto active = drawing.ActiveTexture();
    if (!active)
        throw Engine::InvalidOperationError("#GameCanvas#[GameCanvas] MISSING ACTIVE TEXTURE");
    auto managed = ManagedRenderTexture::GetTemporary(&scope, CaptureDescriptor(active));
    managed->RenderTexture()->SetName(name);
    CaptureToRenderTexture(managed->RenderTexture(), layerMask, drawing);
    return Captured(managed);
}

// Draws up to two layers of content into one cleared texture: first the canvas camera with the
// shader, then the chosen layers on top. A null shader or a mask of -1 skips its part, and with
// both skipped the result is transparent. As -1 means no drawing, this method can't be asked for
// all layers with that value.
Engine::Ref<ManagedRenderTexture>
GameCanvas::CaptureToRenderTexture(Scope& scope, const std::string& name, bool captureCommonUI,
                                   const Engine::Ref<Engine::Shader>& shader, int layerMask) {
    auto& camera = RequireCanvasCamera();
    auto managed = ManagedRenderTexture::GetTemporary(&scope, CaptureDescriptor(camera.ActiveTexture()));
    const auto& texture = managed->RenderTexture();
    ClearToTransparent(texture);
    texture->SetName(name);
    auto previous = camera.TargetTexture();
    camera.SetTargetTexture(texture);
    try {
        if (shader || layerMask != -1) {
            // Both drawings show the canvases as they stand now, updated once for the two.
            HiddenFromCapture hidden(!captureCommonUI, TheRig().CommonContainer.Get());
            Engine::UI::Canvas::ForceUpdateCanvases();
            if (shader)
                camera.RenderWithShader(shader, "");
            if (layerMask != -1)
                RenderLayers(uint32_t(layerMask), camera);
        }
    } catch (...) {
        camera.SetTargetTexture(previous);
        throw;
    }
    camera.SetTargetTexture(previous);
    return Captured(managed);
}

// Sizes the texture after the canvas camera's target even though another camera may draw.
// RenderWorldRectToTexture counts on this when it works out pixel positions. A mask of -1 leaves
// the texture transparent.
Engine::Ref<ManagedRenderTexture> GameCanvas::CaptureToRenderTexture(Scope& scope, const std::string& name,
                                                                     bool, Engine::Camera& camera,
                                                                     const Engine::Ref<Engine::Shader>&,
                                                                     int layerMask) {
    auto managed =
        ManagedRenderTexture::GetTemporary(&scope, CaptureDescriptor(RequireCanvasCamera().ActiveTexture()));
    const auto& texture = managed->RenderTexture();
    ClearToTransparent(texture);
    texture->SetName(name);
    if (layerMask != -1)
        CaptureToRenderTexture(texture, uint32_t(layerMask), camera);
    return Captured(managed);
}

// Captures the whole canvas picture and then cuts the rectangle out of it. With a shader the
// canvas camera does the drawing; otherwise the given camera draws the layers in the mask.
Engine::Ref<ManagedRenderTexture>
GameCanvas::RenderRectTransformToTexture(Scope& scope, const Engine::UI::RectTransform& rectTransform,
                                         const std::string& name, Engine::Camera& camera, int layerMask,
                                         const Engine::Ref<Engine::Shader>& shader) {
    const Engine::UI::RectTransform* root =
        RteAnchorTools::GetCanvas(const_cast<Engine::UI::RectTransform*>(&rectTransform));
    auto* rootCanvas = root ? root->Owner().GetComponent<Engine::UI::Canvas>() : nullptr;
    // On a canvas standing in the world, the rectangle's place in the picture depends on the
    // camera's projection, so it can't be derived from canvas units as below.
    if (rootCanvas && rootCanvas->GetRenderMode() == Engine::UI::RenderMode::WorldSpace && !shader)
        return RenderWorldRectToTexture(scope, rectTransform, name, camera, layerMask);
    auto capture = shader ? CaptureToRenderTexture(scope, name, false, shader, -1)
                          : CaptureToRenderTexture(scope, name, false, camera, nullptr, layerMask);
    glm::vec2 size{rectTransform.GetRect().width, rectTransform.GetRect().height};
    auto* canvasCamera = rootCanvas ? rootCanvas->WorldCamera() : nullptr;
    if (!canvasCamera)
        throw Engine::InvalidOperationError(
            "#GameCanvas#[GameCanvas] The rect transform is on no camera canvas");
    // From here on root is not null: the canvas camera could only come from rootCanvas, which in
    // turn was looked up on root.
    Rect viewport = canvasCamera->ViewportRect();
    Rect rootRect = root->GetRect();
    glm::vec3 scale = rectTransform.LossyScale(), canvasScale = root->LossyScale();
    // The rectangle's size is first brought into the root canvas's units by the ratio of the two
    // scales, then limited to the canvas. A rectangle 250 wide on a canvas 1000 wide, at equal
    // scales and a full viewport, gives w = 250 and a share of 0.25 of the texture.
    float w = std::min(size.x * (scale.x / canvasScale.x) * viewport.width, rootRect.width * viewport.width);
    float h =
        std::min(size.y * (scale.y / canvasScale.y) * viewport.height, rootRect.height * viewport.height);
    glm::vec2 blitScale{w / rootRect.width, h / rootRect.height};
    auto corners = rectTransform.GetWorldCorners();
    auto rootCorners = root->GetWorldCorners();
    // The length of the root's edge between its first two corners, in world units. It turns the
    // rectangle's height above the canvas's bottom into a fraction.
    float edge = glm::length(rootCorners[1] - rootCorners[0]);
    // Horizontally the cut is centred, so a share of 0.25 starts at 0.375. Vertically it follows
    // the rectangle: 20 units above the bottom of an edge of 100, in a viewport with y 0.1 and
    // height 0.8, gives 0.1 + 0.2 * 0.8 = 0.26. A rectangle reaching below the canvas starts at
    // its bottom.
    glm::vec2 offset{(1 - blitScale.x) * 0.5f,
                     viewport.y + std::max(corners[0].y - rootCorners[0].y, 0.0f) / edge * viewport.height};

    // The result is square whatever the shape of the rectangle, so the picture is stretched to fit
    // and looks right when shown at the rectangle's own proportions.
    auto result = Engine::New<ManagedRenderTexture>(&scope, 2048, 2048, 0);
    result->RenderTexture()->SetName(name);
    Engine::Graphics::BlitToRect(capture->RenderTexture(), result->RenderTexture(), Rect(0, 0, 2048, 2048),
                                 nullptr, -1, Rect(offset.x, offset.y, blitScale.x, blitScale.y));
    // The full-size capture has served its purpose. Deleting it here frees it now instead of when
    // the scope ends.
    capture->Delete();
    return result;
}

Engine::Ref<ManagedRenderTexture>
GameCanvas::RenderWorldRectToTexture(Scope& scope, const Engine::UI::RectTransform& rectTransform,
                                     const std::string& name, Engine::Camera& camera, int layerMask) {
    // Where the rectangle lies in the camera's picture, in the pixels of a capture of the
    // canvas camera's size (the camera's viewport within it, as when the frame is drawn).
    auto& canvasCamera = RequireCanvasCamera();
    auto active = canvasCamera.ActiveTexture();
    const float width = float(active ? active->Width() : Engine::RenderTarget::ScreenWidth());
    const float height = float(active ? active->Height() : Engine::RenderTarget::ScreenHeight());
    const Rect pixels = camera.View().PixelRect(width, height);
    // Starting from the extremes lets the first corner set both bounds. The upper one needs
    // lowest(), because min() of a float is the smallest positive number.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    // All four corners are projected, since in perspective or under rotation any of them may be
    // the outermost. The result is the upright box around them.
    for (const auto& corner : rectTransform.GetWorldCorners()) {
        const glm::vec3 point = camera.WorldToViewportPoint(corner);
        const glm::vec2 at(pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height);
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    // Whole pixels make the cut match the capture pixel for pixel: corners at 100.4 and 300.6
    // become 100 and 301, an area of 201. Clamping trims what lies outside the picture.
    low = glm::clamp(glm::round(low), glm::vec2(0), glm::vec2(width, height));
    high = glm::clamp(glm::round(high), glm::vec2(0), glm::vec2(width, height));
    const int areaWidth = int(high.x - low.x), areaHeight = int(high.y - low.y);
    // A rectangle wholly to one side has both bounds clamped to the same edge and so no area. The
    // test comes before the capture, so nothing is drawn in vain.
    if (areaWidth < 1 || areaHeight < 1)
        throw Engine::InvalidOperationError("#GameCanvas#[GameCanvas] The rect transform \"" +
                                            rectTransform.Owner().Name() + "\" is not in the camera's view");
    auto capture = CaptureToRenderTexture(scope, name, false, camera, nullptr, layerMask);
    auto result = Engine::New<ManagedRenderTexture>(&scope, areaWidth, areaHeight, 0);
    result->RenderTexture()->SetName(name);
    // The source rectangle is given in fractions of the capture, the destination in pixels. With a
    // width of 1000 and a low x of 100, the cut starts at 0.1.
    Engine::Graphics::BlitToRect(
        capture->RenderTexture(), result->RenderTexture(), Rect(0, 0, float(areaWidth), float(areaHeight)),
        nullptr, -1,
        Rect(low.x / width, low.y / height, float(areaWidth) / width, float(areaHeight) / height));
    capture->Delete();
    return result;
}

// Copies the picture into a texture without an alpha channel, so the transparency of a capture is
// lost. A null texture is refused with an exception.
Engine::Ref<Engine::Texture2D>
GameCanvas::RenderTextureToTexture2D(const Engine::Ref<Engine::RenderTexture>& texture) {
    if (!texture)
        throw Engine::InvalidArgumentError("RenderTextureToTexture2D needs a render texture");
    auto previous = Engine::RenderTexture::Active();
    auto result =
        Engine::New<Engine::Texture2D>(texture->Width(), texture->Height(), Engine::TextureFormat::RGB24);
    // ReadPixels isn't told where to read from; it takes the active render texture. The one active
    // before is put back afterwards for code that depends on it.
    Engine::RenderTexture::SetActive(texture);
    result->ReadPixels(Rect(0, 0, float(texture->Width()), float(texture->Height())), 0, 0);
    result->Apply();
    Engine::RenderTexture::SetActive(previous);
    return result;
}

// Makes a further canvas that is drawn by the main canvas's camera with the same layer and
// scaling. The scope is given its object, and callers get only a reference, which they must not
// use after the object is gone.
Engine::UI::Canvas& GameCanvas::CreateCanvas(Scope& scope, Engine::Scene* targetScene) {
    auto* main = Canvas();
    if (!main)
        throw Engine::InvalidOperationError("The game canvas is not initialised");
    auto object = Engine::SceneObject::Create("Canvas");
    scope.AddSceneNode(*object);
    // Without a target scene the object stays in the scene it was created in.
    if (targetScene)
        Engine::SceneManager::MoveObjectToScene(*object, *targetScene);
    object->SetLayer(main->Owner().Layer());
    object->AddComponent<Engine::UI::RectTransform>();
    auto& canvas = object->AddComponent<Engine::UI::Canvas>();
    auto& scaler = object->AddComponent<Engine::UI::CanvasScaler>();
    auto& raycaster = object->AddComponent<Engine::UI::GraphicRaycaster>();
    canvas.SetRenderMode(main->GetRenderMode());
    canvas.SetWorldCamera(main->WorldCamera());
    canvas.PixelPerfect = main->PixelPerfect;
    // The main canvas's current factor is copied and the canvases updated before returning, so a
    // caller can lay out or measure on the new canvas at once.
    canvas.SetScaleFactor(main->ScaleFactor());
    if (auto* mainScaler = main->Owner().GetComponent<Engine::UI::CanvasScaler>()) {
        scaler.UiScaleMode = mainScaler->UiScaleMode;
        scaler.ReferenceResolution = mainScaler->ReferenceResolution;
        scaler.MatchMode = mainScaler->MatchMode;
        scaler.MatchWidthOrHeight = mainScaler->MatchWidthOrHeight;
        scaler.ReferencePixelsPerUnit = mainScaler->ReferencePixelsPerUnit;
    }
    raycaster.IgnoreReversedGraphics = true;
    Engine::UI::Canvas::ForceUpdateCanvases();
    return canvas;
}

// Without a rectangle the main canvas's is used, which throws if the rig isn't initialised. A
// point that can't be mapped onto the rectangle's plane gives (0, 0), the same as a point right on
// its origin.
glm::vec2 GameCanvas::ScreenToCanvas(glm::vec2 screenPoint, const Engine::UI::RectTransform* canvasRect) {
    const auto& rect = canvasRect ? *canvasRect : CanvasRectTransform();
    auto* canvas = Canvas();
    const Engine::UI::EventCamera* camera = canvas ? canvas->EventCameraOrNull() : nullptr;
    return Engine::UI::ScreenPointToLocalPoint(rect, screenPoint, camera).value_or(glm::vec2(0));
}

// Takes down what Initialize set up and gives the scene's own cameras back. The steps read the
// rig's fields, so the assignment of an empty Rig has to come after them.
void GameCanvas::Reset() {
    auto& rig = TheRig();
    for (auto* object : {rig.Background.Get() ? &rig.Background->Owner() : nullptr,
                         rig.TheCanvas.Get() ? &rig.TheCanvas->Owner() : nullptr,
                         rig.Final.Get() ? &rig.Final->Owner() : nullptr})
        if (Engine::Exists(object))
            Engine::SceneObject::Destroy(*object);
    if (auto* effect = rig.ImageEffect.Get(); effect && !effect->IsDestroyed())
        Engine::SceneObject::Destroy(*effect);
    Engine::Application::BeforeRender().Remove(rig.FollowScreen);
    // Has to precede the loop that releases the targets below. That loop looks for cameras on the
    // composed texture and would miss those still moved to the final target.
    BackToComposed(false);
    Engine::FrameDrawer::Instance().BeforeCameras.Remove(rig.StraightOn);
    Engine::FrameDrawer::Instance().AfterCameras.Remove(rig.StraightOff);
    Engine::FrameDrawer::Instance().Covered = nullptr;
    // Cameras let go of the composed texture before it is destroyed further down. One that has
    // since been given another target keeps it.
    for (auto* camera : {rig.Main.Get(), rig.CanvasCam.Get(), rig.Platform.Get()})
        if (camera && rig.Composed && camera->TargetTexture() == rig.Composed)
            camera->SetTargetTexture(nullptr);
    // Initialize disabled this camera, which belongs to the scene and not to the rig, so it is
    // switched on again.
    if (auto* canvasCamera = rig.CanvasCam.Get())
        canvasCamera->SetEnabled(true);
    for (auto* texture : {rig.Composed.Get(), rig.Overlay.Get()})
        if (texture)
            texture->Destroy();
    // Another final camera may have registered itself in the meantime; its registration is left
    // alone.
    if (FinalCamera::Instance() == rig.Final.Get())
        FinalCamera::SetInstance(nullptr);
    // Clears the Initialized flag and drops the handlers of the Enforced event along with the old
    // references, so code that wants to hear of aspect changes has to subscribe again.
    rig = Rig();
    Physical::SetCanvasParenting({});
}

} // namespace Tech::Vexel
