/*
 * Covers the screen while areas change and uncovers it afterwards, by a camera cut, a colour fade
 * or a closing iris. Start puts a screen on top and runs Enter, which covers; Finish runs Exit,
 * which uncovers; Skip drops the cover without animating. The fade lives in the canvas as an
 * image, while the iris is drawn by hand in the final camera's overlay step. Irises share their
 * materials and one drawing slot, so a new one takes over from the last.
 */
#include "world/areas/transitions/Transition.h"

#include "assets/Common.h"

#include "framework/assets/Asset.h"
#include "framework/general/Log.h"
#include "framework/scene/FinalCamera.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/ManagedRenderTexture.h"

#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Areas::Transitions {

using Tech::Flow::Routine;
using Tech::Flow::Transient;
using Tech::Vexel::ScreenManager;

namespace {
/// Beyond the reference canvas's diagonal, so a fully open iris shows nothing of its rim.
constexpr float OpenIrisSize = 2300.0f;

/// The iris materials of the prepared runtime, held by its scope.
Engine::Weak<Engine::Material>& Additive() {
    static Engine::Weak<Engine::Material> material;
    return material;
}
Engine::Weak<Engine::Material>& OverlayMaterial() {
    static Engine::Weak<Engine::Material> material;
    return material;
}
/// The one iris the final pass draws.
Engine::Weak<TransitionCircleFade>& DrawingIris() {
    static Engine::Weak<TransitionCircleFade> iris;
    return iris;
}
/// Its drawing on the final pass's overlay step, beside whatever else draws there.
Engine::Subscription& IrisDrawing() {
    // Kept so that the handler can be removed again, by the iris that added it or by the next one
    // to enter.
    static Engine::Subscription drawing;
    return drawing;
}
/// Its drawing in the frames prepared under a loading screen.
Engine::Subscription& IrisPreparing() {
    static Engine::Subscription preparing;
    return preparing;
}

/// Draws an iris whose open disc is `disc` (the overlay's pixels): the disc into the canvas's
/// overlay texture, cleared first, and that laid over the composed picture.
void DrawIris(const Engine::Ref<Engine::Material>& additive,
              const Engine::Ref<Engine::Material>& overlayMaterial, const Engine::Rect& disc) {
    const auto& overlay = Tech::Vexel::GameCanvas::OverlayRenderTexture();
    const auto& picture = Tech::Vexel::GameCanvas::RenderTexture();
    // With a texture or material missing nothing is drawn, and the composed picture stays as it
    // was.
    if (!overlay || !picture || !additive || !overlayMaterial)
        return;
    Engine::Graphics::ClearRenderTarget(overlay, true, true, Engine::Color(0, 0, 0, 0));
    // A disc narrower than a pixel is left out, so a fully closed iris lays down the overlay just
    // as it was cleared.
    if (disc.width >= 1.0f)
        Engine::Graphics::BlitToRect(nullptr, overlay, disc, additive, 0);
    Engine::Graphics::Blit(overlay, picture, overlayMaterial);
}

// Makes the full-size object that carries a cover, under whichever canvas GetTargetCanvas picks.
// It takes the layer of its parent canvas, so that the camera which draws that canvas draws the
// cover too.
Engine::SceneObject& MakeOverlayRoot(const char* name) {
    auto object = Engine::SceneObject::Create(name);
    auto& rect = object->AddComponent<Engine::UI::RectTransform>();
    auto* canvas = TransitionHelper::GetTargetCanvas();
    if (canvas && canvas != Tech::Vexel::GameCanvas::Canvas()) {
        // Another screen's own canvas: the cover goes over everything on it.
        object->SetParent(&canvas->Owner(), false);
        object->SetLayer(canvas->Owner().Layer());
    } else {
        Tech::Vexel::GameCanvas::ParentToCanvas(rect, false, false);
        object->SetLayer(Tech::Vexel::GameCanvas::CanvasRectTransform().Owner().Layer());
    }
    // Anchors at opposite corners with no extra size make the cover follow its parent's size. They
    // are set after parenting, as they are relative to the parent.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    return *object;
}
} // namespace

// The screen goes on top before the cover begins. The returned transient is the covering itself,
// for the caller to wait on.
Engine::Ref<Transient> Transition::Start() {
    _transitionScreen = Engine::New<TransitionScreen>();
    ScreenManager::Overlay(*_transitionScreen);
    return Enter();
}

// With back set, the transition's screen is removed when the uncovering is deleted, not when it
// starts; otherwise the screen is left where it is. OnFinished is raised at once, while the
// uncovering may still be running.
Engine::Ref<Transient> Transition::Finish(bool back) {
    auto exit = Exit();
    if (back) {
        // The callback holds the screen itself, so it does not depend on this transition still
        // being alive. The Owns test covers a screen already taken away, for instance by Skip.
        Engine::Ref<TransitionScreen> screen = _transitionScreen;
        exit->Deleted.Add([screen](Transient&) {
            if (screen && ScreenManager::Owns(*screen))
                ScreenManager::Remove(*screen);
        });
    }
    OnFinished.Raise();
    return exit;
}

void Transition::Skip() {
    if (_transitionScreen && ScreenManager::Owns(*_transitionScreen))
        ScreenManager::Remove(*_transitionScreen);
    OnFinished.Raise();
}

// --- Cut

std::function<void(bool)> TransitionCut::SetGameCameraActive;

// Hides the game by switching its camera off. Enter and Exit each test the hook anew, so it should
// stay the same between them for the same camera to come back on.
Engine::Ref<Transient> TransitionCut::Enter() {
    if (SetGameCameraActive)
        SetGameCameraActive(false);
    else if (auto* camera = Tech::Vexel::GameCanvas::MainCamera())
        camera->SetEnabled(false);
    return Engine::New<Tech::Flow::Timer>(50);
}

Engine::Ref<Transient> TransitionCut::Exit() {
    if (SetGameCameraActive)
        SetGameCameraActive(true);
    else if (auto* camera = Tech::Vexel::GameCanvas::MainCamera())
        camera->SetEnabled(true);
    return Engine::New<Tech::Flow::Timer>(50);
}

// --- Colour fade

Engine::Ref<Transient> TransitionFade::Enter() {
    return GetScope().NewCoroutine(&TransitionFade::EnterInternal, this);
}

Engine::Ref<Transient> TransitionFade::Exit() {
    return GetScope().NewCoroutine(&TransitionFade::ExitInternal, this);
}

// Changes the opacity and keeps the colour. It does nothing once the image is gone, which lets a
// fade still running outlive a Skip.
void TransitionFade::SetAlpha(float alpha) {
    if (auto fade = _fade.Lock()) {
        Engine::Color c = fade->GetColor();
        c.a = alpha;
        fade->SetColor(c);
    }
}

Routine TransitionFade::EnterInternal() {
    Engine::Color colour = _fadeColor.value_or(Engine::Color(0, 0, 0, 1));
    auto& root = MakeOverlayRoot("Fader");
    _go = Engine::Weak<Engine::SceneObject>(&root);
    auto& image = root.AddComponent<Engine::UI::Image>();
    image.SetRaycastTarget(false);
    _fade = Engine::Weak<Engine::UI::Image>(&image);
    SetAlpha(0);
    float target = colour.a;
    // The colour goes in fully transparent before the first yield, so no frame shows it at full
    // strength.
    image.SetColor(colour.WithAlpha(0));
    float time = 0;
    while (time < _halfDuration) {
        co_yield nullptr;
        time += Engine::Time::DeltaTime();
        SetAlpha(target * std::clamp(time / _halfDuration, 0.0f, 1.0f));
    }
    // Needed when _halfDuration is zero: the loop never runs and the cover appears at once.
    SetAlpha(target);
}

Routine TransitionFade::ExitInternal() {
    // Nothing to uncover when Enter never made the image or Skip destroyed it.
    if (!_fade.Lock())
        co_return;
    // Starting from the alpha shown now avoids a jump when the cover never reached its full
    // strength.
    float start = _fade.Lock()->GetColor().a;
    float time = 0;
    while (time < _halfDuration) {
        co_yield nullptr;
        time += Engine::Time::DeltaTime();
        SetAlpha(start * (1.0f - std::clamp(time / _halfDuration, 0.0f, 1.0f)));
    }
    if (auto go = _go.Lock())
        Engine::SceneObject::Destroy(*go);
}

void TransitionFade::Skip() {
    Transition::Skip();
    if (auto go = _go.Lock())
        Engine::SceneObject::Destroy(*go);
}

// --- Iris

Routine TransitionCircleFade::LoadContent(Engine::Ref<Tech::Vexel::Scope> scope) {
    using Tech::Vexel::Assets::Asset;
    using Materials = Client::Assets::Common::Materials;
    // A material that fails to load leaves its shared handle untouched; TakeMaterials then tries
    // again when an iris enters.
    auto highlight = Asset::LoadAsync<Engine::Material>(Materials::ScreenTransitionHighlight, scope.Get());
    co_yield highlight;
    if (highlight->Available())
        Additive() = Engine::Weak<Engine::Material>(highlight->Value().Get());
    auto overlay = Asset::LoadAsync<Engine::Material>(Materials::ScreenTransitionOverlay, scope.Get());
    co_yield overlay;
    if (overlay->Available())
        OverlayMaterial() = Engine::Weak<Engine::Material>(overlay->Value().Get());
    // The first change of area draws the iris with no loading screen over it: a frame prepared
    // under one draws it first, a disc of a few pixels, so that its programs are made then.
    auto& drawer = Engine::FrameDrawer::Instance();
    // The earlier handler is removed first, so loading again for another scope does not draw the
    // iris twice per prepared frame.
    drawer.Preparing.Remove(IrisPreparing());
    // The handles are locked at each draw, so after the scope releases the materials DrawIris
    // simply returns.
    IrisPreparing() = drawer.Preparing.Add(
        [](int, int) { DrawIris(Additive().Lock(), OverlayMaterial().Lock(), Engine::Rect(0, 0, 2, 2)); });
    drawer.PrepareAgain();
}

// Closes the iris towards intensity 1. Without a final camera nothing is drawn, yet the coroutine
// still runs its course, so whoever waits for it goes on as usual.
Engine::Ref<Transient> TransitionCircleFade::Enter() {
    TakeMaterials();
    if (auto* final = Tech::Vexel::FinalCamera::Instance()) {
        Engine::Weak<TransitionCircleFade> self(this);
        // Dropping the previous iris's handler before adding this one keeps a single iris drawing.
        // The handler holds the iris weakly, so drawing alone does not keep it alive.
        final->OverlayRender.Remove(IrisDrawing());
        IrisDrawing() = final->OverlayRender.Add([self] {
            if (auto iris = self.Lock())
                iris->Render();
        });
        DrawingIris() = self;
    }
    UpdateCenterPosition();
    return GetScope().NewCoroutine(&TransitionCircleFade::FadeCircleCoro, this, 1.0f);
}

Engine::Ref<Transient> TransitionCircleFade::Exit() {
    auto opening = GetScope().NewCoroutine(&TransitionCircleFade::FadeCircleCoro, this, 0.0f);
    Engine::Weak<TransitionCircleFade> self(this);
    // Drawing stops only when the opening ends, as the iris must be drawn through every step of
    // it.
    opening->Deleted.Add([self](Transient&) {
        if (auto iris = self.Lock())
            iris->StopDrawing();
    });
    return opening;
}

// Moves _intensity to the desired value over one second; 1 is closed and 0 open. The scale runs
// the other way: a quarter of a second into closing from 0, the intensity is 0.25 and the disc is
// 2300 * 0.75 = 1725 canvas units wide.
Routine TransitionCircleFade::FadeCircleCoro(float desiredValue) {
    // Opening yields before it reads any delta time, so its first step belongs to a later frame;
    // closing steps straight away.
    if (desiredValue == 0.0f)
        co_yield nullptr;
    // A half-closed iris carries on from where it is, but still takes the full second.
    float startValue = _intensity;
    float time = 0;
    do {
        time += Engine::Time::DeltaTime();
        _intensity = startValue + (desiredValue - startValue) * std::clamp(time, 0.0f, 1.0f);
        _scale = OpenIrisSize * (1.0f - std::clamp(_intensity, 0.0f, 1.0f));
        co_yield nullptr;
    } while (time < 1.0f);
    // Sets the end value exactly, free of rounding, and lets one more frame pass with it before
    // the routine ends.
    _intensity = desiredValue;
    _scale = OpenIrisSize * (1.0f - std::clamp(_intensity, 0.0f, 1.0f));
    co_yield nullptr;
}

void TransitionCircleFade::Skip() {
    Transition::Skip();
    StopDrawing();
}

// True only for the iris that entered last and has not been stopped; an older one may still be
// alive without being drawn.
bool TransitionCircleFade::IsDrawn() const { return DrawingIris().Get() == this; }

TransitionCircleFade* TransitionCircleFade::Drawn() { return DrawingIris().Get(); }

void TransitionCircleFade::UpdateCenterPosition() {
    // Every transition begins with its own screen on top, so the iris closes on the middle.
    _centerPosition = {0, 0};
}

void TransitionCircleFade::TakeMaterials() {
    // A runtime that never prepared the iris (the classroom's) loads the two small documents
    // now, into the transition's own scope, rather than show no cover at all.
    using Tech::Vexel::Assets::Asset;
    using Materials = Client::Assets::Common::Materials;
    // Prefers the shared material and loads one only if that is gone. A failed load is logged and
    // gives null, so the change of area goes on without a visible iris.
    auto take = [this](Engine::Weak<Engine::Material>& shared,
                       Materials key) -> Engine::Ref<Engine::Material> {
        if (auto loaded = shared.Lock())
            return loaded;
        try {
            return Asset::LoadSynchronous<Engine::Material>(key, &GetScope());
        } catch (const Engine::Error& error) {
            Tech::General::Log::Error(std::string("The iris has no material: ") + error.what());
            return nullptr;
        }
    };
    _additive = take(Additive(), Materials::ScreenTransitionHighlight);
    _overlayMaterial = take(OverlayMaterial(), Materials::ScreenTransitionOverlay);
}

// Only the iris in the slot may clear it. If an older one finishes opening after a newer one has
// entered, it returns here and leaves the newer one's drawing in place.
void TransitionCircleFade::StopDrawing() {
    if (!IsDrawn())
        return;
    DrawingIris() = {};
    if (auto* final = Tech::Vexel::FinalCamera::Instance())
        final->OverlayRender.Remove(IrisDrawing());
    IrisDrawing() = {};
}

void TransitionCircleFade::Render() {
    UpdateCenterPosition();
    const auto& overlay = Tech::Vexel::GameCanvas::OverlayRenderTexture();
    if (!overlay)
        return;
    // Canvas units to the overlay's pixels; the overlay's y runs down from the middle.
    auto* canvas = Tech::Vexel::GameCanvas::Canvas();
    float factor = canvas ? canvas->ScaleFactor() : 1.0f;
    // The square is centred by taking off half its side. On a 1920 by 1080 overlay with a factor
    // of 0.5, a scale of 1000 gives a side of 500 at x = 960 - 250 = 710 and y = 540 - 250 = 290.
    float side = _scale * factor;
    float x = float(overlay->Width()) * 0.5f + _centerPosition.x * factor - side * 0.5f;
    float y = float(overlay->Height()) * 0.5f - _centerPosition.y * factor - side * 0.5f;
    DrawIris(_additive, _overlayMaterial, Engine::Rect(x, y, side, side));
}

// --- Helper

Engine::Ref<Transition> TransitionHelper::CreateTransition(Tech::Vexel::Scope& scope, TransitionType type) {
    // A type without a case gives null, so callers must be ready for no transition.
    switch (type) {
    case TransitionType::Fade: return Engine::New<TransitionFade>(scope);
    case TransitionType::CircleFade: return Engine::New<TransitionCircleFade>(scope);
    case TransitionType::Cut: return Engine::New<TransitionCut>(scope);
    default: return nullptr;
    }
}

Engine::Ref<Transition> TransitionHelper::CreateFadeTransition(Tech::Vexel::Scope& scope,
                                                               std::optional<Engine::Color> fadeColor,
                                                               float fadeDuration) {
    return Engine::New<TransitionFade>(scope, fadeColor, fadeDuration);
}

// Run this before the first iris to have its materials ready; otherwise Enter loads them
// synchronously.
Routine TransitionHelper::Prepare(Engine::Ref<Tech::Vexel::Scope> scope) {
    co_yield TransitionCircleFade::LoadContent(scope);
}

std::function<Engine::UI::Canvas*()> TransitionHelper::TeacherCanvas;
std::function<Engine::Camera*()> TransitionHelper::GameRenderCamera;

// The hook's canvas wins when it gives one; a hook that returns null falls back to the game's
// canvas. MakeOverlayRoot compares the result with that canvas to choose how to attach the cover.
Engine::UI::Canvas* TransitionHelper::GetTargetCanvas() {
    if (TeacherCanvas)
        if (auto* canvas = TeacherCanvas())
            return canvas;
    return Tech::Vexel::GameCanvas::Canvas();
}

Engine::Ref<Tech::Vexel::ManagedRenderTexture> TransitionHelper::CaptureScreen(Tech::Vexel::Scope& scope,
                                                                               const std::string& name) {
    Engine::RenderTextureDescriptor descriptor;
    descriptor.width = static_cast<int>(Tech::Vexel::GameCanvas::ScreenWidth());
    descriptor.height = static_cast<int>(Tech::Vexel::GameCanvas::ScreenHeight());
    descriptor.depthBits = 24;
    descriptor.format = Engine::RenderTextureFormat::RGB565;
    auto texture = Tech::Vexel::ManagedRenderTexture::GetTemporary(&scope, descriptor);
    texture->RenderTexture()->SetName(name);
    // The three cameras render into the same texture in turn, the game first and the canvases'
    // cameras after it, so changing the order changes what lies on top.
    CaptureCamera(GameRenderCamera ? GameRenderCamera() : nullptr, *texture);
    CaptureCamera(Tech::Vexel::GameCanvas::CanvasCamera(), *texture);
    CaptureCamera(Tech::Vexel::GameCanvas::PlatformCamera(), *texture);
    return texture;
}

void TransitionHelper::CaptureCamera(Engine::Camera* camera,
                                     Tech::Vexel::ManagedRenderTexture& renderTexture) {
    // A missing camera is passed over, which is how CaptureScreen copes with an unset
    // GameRenderCamera.
    if (!camera)
        return;
    // The former target is put back afterwards; otherwise the camera would go on drawing into the
    // capture.
    auto previous = camera->TargetTexture();
    camera->SetTargetTexture(renderTexture.RenderTexture());
    camera->Render();
    camera->SetTargetTexture(previous);
}

void TransitionHelper::AdjustRectTransformToMatchTextureAspectRatio(Engine::UI::RectTransform& rectTransform,
                                                                    const Engine::RenderTexture& texture) {
    // Both sizes are worked out from the rect as it stands before either is changed.
    auto rect = rectTransform.GetRect();
    glm::vec2 size =
        MatchTextureAspectRatio({rect.width, rect.height}, {float(texture.Width()), float(texture.Height())});
    rectTransform.SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, size.x);
    rectTransform.SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, size.y);
}

// Keeps the texture's proportions and one side of the rect. For a 200 by 100 texture, a 100 by 100
// rect keeps its height and becomes 200 by 100, while a 300 by 100 rect would have to shrink to
// 200, so it keeps its width and becomes 300 by 150. Square and upright textures go by the width.
// Neither texture side may be zero, as both serve as divisors.
glm::vec2 TransitionHelper::MatchTextureAspectRatio(glm::vec2 rectSize, glm::vec2 textureSize) {
    if (textureSize.x > textureSize.y) {
        float x = rectSize.y / textureSize.y * textureSize.x;
        if (rectSize.x <= x)
            return {x, rectSize.y};
    }
    return {rectSize.x, rectSize.x / textureSize.x * textureSize.y};
}

} // namespace Client::Areas::Transitions
