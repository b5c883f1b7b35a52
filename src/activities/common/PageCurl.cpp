#include "activities/common/PageCurl.h"

#include "app/services/Layers.h"
#include "app/services/ShaderManager.h"
#include "assets/AssetKeys.h"
#include "layouts/MediaAndAreas.h"
#include "world/timeline/TimelineExtensions.h"

#include "framework/assets/Asset.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/FinalCamera.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/ManagedRenderTexture.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Client::Activities::Common {

namespace {

constexpr const char* TimelineLogPrefix = "#PageCurlTimelineControl#[PageCurlTimelineControl]";

std::string BindingKey(const Engine::TrackAsset& track) {
    return track.binding.empty() ? track.name : track.binding;
}

void SetRendererEnabled(const Engine::Weak<Engine::MeshRenderer>& renderer, bool enabled) {
    if (auto* r = renderer.Get())
        r->SetEnabled(enabled);
}

/// The camera of the frame's final pass, which draws the interface and copies the composed
/// frame to the screen; null while there is none.
const Engine::Camera* FinalPassCamera() {
    const auto* final = Tech::Vexel::FinalCamera::Instance();
    return final ? final->GetCamera() : nullptr;
}

} // namespace

// ---- SpreadCapture -------------------------------------------------------------------------

SpreadCapture::SpreadCapture(Tech::Flow::Transient& owner, Engine::Ref<Engine::Material> left,
                             Engine::Ref<Engine::Material> right,
                             Engine::Ref<Tech::Vexel::ManagedRenderTexture> renderTexture)
    : Transient("transient"), _left(std::move(left)), _right(std::move(right)),
      _renderTexture(std::move(renderTexture)) {
    DependsOn(&owner);
    Deleted.Add(this, [this](Tech::Flow::Transient&) { Cleanup(); });
}

void SpreadCapture::Cleanup() {
    // A capture is drawn for one turn: its storage goes with it rather than waiting, a screenful,
    // among the temporaries for a next turn a child may take minutes to ask for. A turn's first
    // frame gives the book's kept picture up before its second capture is made, so two captures
    // are then the most a turn holds, where two kept for the next turn and the book's picture made
    // again between turns were three.
    if (_renderTexture && !_renderTexture->IsDeleted()) {
        if (const auto& texture = _renderTexture->RenderTexture())
            texture->Release();
        _renderTexture->Delete();
    }
    // A material goes with its last reference: it only lets go of the texture here.
    for (const auto& material : {_left, _right})
        if (material)
            material->SetMainTexture(nullptr);
}

// ---- PageCurlOverSignal --------------------------------------------------------------------

std::string_view PageCurlOverSignal::Name(PageTurnDirection direction) {
    return direction == PageTurnDirection::Right ? "PageCurlOverRight" : "PageCurlOverLeft";
}

std::optional<PageTurnDirection> PageCurlOverSignal::DirectionOf(std::string_view signal) {
    for (auto direction : {PageTurnDirection::Left, PageTurnDirection::Right})
        if (signal == Name(direction))
            return direction;
    return std::nullopt;
}

// ---- PageCurlTimelineControl ---------------------------------------------------------------

PageCurlTimelineControl::PageCurlTimelineControl(Tech::Flow::Transient& scope,
                                                 Engine::PlayableDirector& director,
                                                 Client::Timeline::TimelineSignalListener& signalListener)
    : _scope(&scope), _director(&director), _signalListener(&signalListener) {
    director.Play();
    const auto timeline = director.Asset();
    director.Pause();
    std::vector<const Engine::TrackAsset*> animationOutputs;
    if (timeline)
        for (const auto& track : timeline->Tracks())
            if (track.type == "animation")
                animationOutputs.push_back(&track);
    if (animationOutputs.size() < 2) {
        Tech::General::Log::Error(std::string(TimelineLogPrefix) +
                                  " The PlayableGraph doesn't contain enough animation tracks");
        return;
    }
    _rightTrack = BindingKey(*animationOutputs[0]);
    _leftTrack = BindingKey(*animationOutputs[1]);
    _animationTrackTargets = Engine::Weak<Engine::Object>(director.GetGenericBinding(_rightTrack));
    const auto& tracks = timeline->Tracks();
    auto clipStarts = [&](int output, std::vector<double>& starts) {
        if (output < int(tracks.size()))
            for (const auto& clip : tracks[size_t(output)].clips)
                starts.push_back(clip.start);
    };
    clipStarts(RightTrack, _rightClipStarts);
    clipStarts(LeftTrack, _leftClipStarts);
    _signalSubscription = signalListener.SignalEmitted.Add(
        [this](const Engine::Signal& signal) { Listener_SignalEmitted(signal); });
    _stoppedSubscription = director.Stopped.Add([this](Engine::PlayableDirector&) { OnDirectorStopped(); });
}

PageCurlTimelineControl::~PageCurlTimelineControl() {
    if (auto* listener = _signalListener.Get())
        listener->SignalEmitted.Remove(_signalSubscription);
    if (auto* director = _director.Get())
        director->Stopped.Remove(_stoppedSubscription);
    EndTurn();
}

Engine::Ref<Tech::Flow::Transient> PageCurlTimelineControl::TurnPage(PageTurnDirection direction) {
    auto* scope = _scope.Get();
    if (!CanTurn() || !scope || scope->IsDeleted() || !_director) {
        Tech::General::Log::Error(std::string(TimelineLogPrefix) +
                                  " There is no curl timeline to turn the page with");
        return Tech::Flow::Transient::DeletedTransient();
    }
    // One turn at a time: a turn asked for during another ends the first, whose waiter would
    // otherwise wait for ever.
    EndTurn();
    _turningDirection = direction;
    _turningTransient = scope->NewTransient("PageCurlTurn");
    SetPageFrame(direction);
    _director->Play();
    return _turningTransient;
}

void PageCurlTimelineControl::SetPageFrame(PageTurnDirection direction) {
    auto* director = _director.Get();
    if (!director || !CanTurn())
        return;
    director->SetTime(GetRandomClipStartingTime(direction));
    SoloAnimationTrack(direction);
    director->Play();
    director->Pause();
}

double PageCurlTimelineControl::GetRandomClipStartingTime(PageTurnDirection direction) const {
    const auto& starts = direction == PageTurnDirection::Right ? _rightClipStarts : _leftClipStarts;
    return starts.empty() ? 0.0 : Tech::General::Rand::RandomItem(starts);
}

void PageCurlTimelineControl::SoloAnimationTrack(PageTurnDirection direction) {
    if (direction == PageTurnDirection::Right) {
        MuteAnimationTrack(_leftTrack);
        UnMuteAnimationTrack(_rightTrack);
    } else {
        MuteAnimationTrack(_rightTrack);
        UnMuteAnimationTrack(_leftTrack);
    }
}

void PageCurlTimelineControl::MuteAnimationTrack(std::string_view track) {
    if (auto* director = _director.Get())
        director->SetGenericBinding(track, nullptr);
}

void PageCurlTimelineControl::UnMuteAnimationTrack(std::string_view track) {
    if (auto* director = _director.Get())
        director->SetGenericBinding(track, _animationTrackTargets.Get());
}

void PageCurlTimelineControl::Listener_SignalEmitted(const Engine::Signal& signal) {
    if (PageCurlOverSignal::DirectionOf(signal.name) != _turningDirection)
        return;
    if (auto* director = _director.Get())
        director->Pause();
    EndTurn();
}

void PageCurlTimelineControl::OnDirectorStopped() {
    // The timeline ran out before an over-signal of the turn's direction: the turn is over
    // all the same, so the book does not wait for ever.
    if (!_turningTransient || _turningTransient->IsDeleted())
        return;
    Tech::General::Log::Warning(std::string(TimelineLogPrefix) +
                                " The curl timeline ended without the signal of its turn");
    EndTurn();
}

void PageCurlTimelineControl::EndTurn() {
    if (auto turning = std::exchange(_turningTransient, nullptr); turning && !turning->IsDeleted())
        turning->Delete();
}

// ---- PageCurl ------------------------------------------------------------------------------

PageCurl::PageCurl(Tech::Vexel::Scope& scope, float bottomOffset, float yScaleOffset)
    : Service("service"), _scope(&scope), _bottomOffset(bottomOffset), _yScaleOffset(yScaleOffset) {
    DependsOn(&scope);
}

PageCurl::~PageCurl() = default;

Engine::SkinnedMeshRenderer* PageCurl::PageMeshRenderer() const { return _pageMeshRenderer.Get(); }

const PageCurl::Layout& PageCurl::Bound() const {
    if (!_layout)
        throw Engine::InvalidOperationError(std::string(LogPrefix) + " The page curl's scene is not bound");
    return *_layout;
}

Tech::Flow::Routine PageCurl::Load() {
    if (_loadStarted)
        co_return;
    _loadStarted = true;
    Deleted.Add(this, [this](Tech::Flow::Transient&) { Unload(); });
    auto load = Tech::Vexel::Assets::Asset::LoadSceneAsync(
        Tech::Vexel::Assets::AssetKey(Client::Assets::Common::PageCurl::PageCurlScene));
    // A book closed while the scene is on its way: the scene goes when it arrives.
    load->Deleted.Add([self = Engine::Weak<PageCurl>(this)](Tech::Flow::Transient& arrived) {
        auto& future = static_cast<Tech::Flow::Future<Engine::Ref<Engine::Scene>>&>(arrived);
        if ((!self || self->IsDeleted()) && future.Available() && future.Value() &&
            future.Value()->IsLoaded())
            Engine::SceneManager::UnloadSceneAsync(*future.Value());
    });
    co_yield load;
    if (!load->Available() || !load->Value()) {
        Tech::General::Log::Error(std::string(LogPrefix) + " The scene " + std::string(SceneName) +
                                  " did not load: pages turn without a curl");
        co_return;
    }
    _scene = Engine::Weak<Engine::Scene>(load->Value().Get());
}

void PageCurl::Initialize() {
    auto* scene = _scene.Get();
    if (!scene || !scene->IsLoaded() || _timelineControl)
        return;
    _layout = std::make_unique<Layout>(*scene);
    if (auto* animator = _layout->PageCurlAnimator.Get())
        _pageMeshRenderer = Engine::Weak<Engine::SkinnedMeshRenderer>(
            animator->Owner().GetComponentInChildren<Engine::SkinnedMeshRenderer>(true));
    auto* director = _layout->Director.Get();
    auto* listener = _layout->SignalListener.Get();
    auto* scope = _scope.Get();
    if (!director || !listener || !scope) {
        Tech::General::Log::Error(std::string(LogPrefix) +
                                  " The scene has no curl timeline or signal listener");
        return;
    }
    _timelineControl = std::make_unique<PageCurlTimelineControl>(*scope, *director, *listener);
    SetEnabled(false);
}

void PageCurl::Unload() {
    LeaveStraight();
    if (_layout)
        if (auto* camera = _layout->Camera.Get()) {
            camera->SetTargetTexture(nullptr);
            camera->SetEnabled(false);
        }
    DeleteStoredCaptures();
    _timelineControl.reset();
    _layout.reset();
    _pageMeshRenderer = nullptr;
    if (auto* scene = _scene.Get(); scene && scene->IsLoaded())
        Engine::SceneManager::UnloadSceneAsync(*scene);
    _scene = nullptr;
}

void PageCurl::DeleteStoredCaptures() {
    for (const auto& capture : {_currentPageCapture, _nextPageCapture})
        if (capture && !capture->IsDeleted())
            capture->Delete();
}

void PageCurl::SetEnabled(bool enabled) {
    const Layout& l = Bound();
    for (const auto* renderer :
         {&l.ShadowLeftRenderer, &l.ShadowRightRenderer, &l.LeftPageRenderer, &l.RightPageRenderer})
        SetRendererEnabled(*renderer, enabled);
    if (auto* leaf = PageMeshRenderer())
        leaf->SetEnabled(enabled);
    RefreshCamera();
}

void PageCurl::RefreshCamera() {
    const Layout& l = Bound();
    auto* camera = l.Camera.Get();
    if (!camera)
        return;
    bool shown = PageMeshRenderer() && PageMeshRenderer()->Enabled();
    for (const auto* renderer : {&l.LeftPageRenderer, &l.RightPageRenderer})
        shown = shown || (renderer->Get() && (*renderer)->Enabled());
    // The camera draws into the book's picture only while there is something to see; then
    // the picture shows nothing, so the book's own pages show through it, and gives its storage
    // back until the next turn draws into it.
    const auto& target = camera->TargetTexture();
    if (DrawsStraight() && shown) {
        // After the final pass, which draws the interface and copies a composed frame to the
        // screen, and into the same target, so that the turn lies over both.
        const auto* finalCamera = FinalPassCamera();
        camera->SetDepth(finalCamera ? finalCamera->Depth() + 1 : _pictureAim.depth);
    }
    camera->SetEnabled((target || (DrawsStraight() && !_straightCovered)) && shown);
    if (target && !shown)
        target->ReleaseAsEmpty();
}

bool PageCurl::DrawsStraight() const { return _straightOver.Get() != nullptr; }

void PageCurl::SetStraightCovered(bool covered) {
    _straightCovered = covered;
    RefreshCamera();
}

void PageCurl::DrawStraightOver(Engine::UI::RawImage& image) {
    const Layout& l = Bound();
    auto* camera = l.Camera.Get();
    if (!camera)
        return;
    if (!DrawsStraight()) {
        _pictureAim = {camera->GetTransform().LocalPosition(), camera->OrthographicSize(),
                       camera->ViewportRect(), camera->ClearFlags(), camera->Depth()};
        _aimed = camera->PreRender.Add([this](Engine::Camera& c) { AimStraight(c); });
        _aimedBack = camera->PostRender.Add([this](Engine::Camera& c) { StopAimingStraight(c); });
    }
    _straightOver = Engine::Weak<Engine::UI::RawImage>(&image);
    image.SetTexture(nullptr);
    image.SetEnabled(false);
    camera->SetTargetTexture(nullptr);
    // What lies under the pages is the frame's own: only the leaf's depth is cleared.
    camera->SetClearFlags(Engine::CameraClearFlags::Depth);
    RefreshCamera();
}

void PageCurl::LeaveStraight() {
    if (!DrawsStraight() && !_aimed)
        return;
    _straightOver = nullptr;
    if (auto* camera = _layout ? _layout->Camera.Get() : nullptr) {
        camera->PreRender.Remove(std::exchange(_aimed, {}));
        camera->PostRender.Remove(std::exchange(_aimedBack, {}));
        camera->SetClearFlags(_pictureAim.clear);
        camera->SetDepth(_pictureAim.depth);
        camera->SetViewportRect(_pictureAim.viewport);
    }
    _aimed = _aimedBack = {};
}

void PageCurl::AimStraight(Engine::Camera& camera) {
    auto& transform = camera.GetTransform();
    _aimedFrom = {transform.LocalPosition(), camera.OrthographicSize(), camera.ViewportRect(),
                  camera.ClearFlags(), camera.Depth()};
    const auto* finalCamera = FinalPassCamera();
    const auto target = finalCamera ? finalCamera->TargetTexture() : nullptr;
    camera.SetTargetTexture(target);
    auto* image = _straightOver.Get();
    auto* canvasCamera = Tech::Vexel::GameCanvas::CanvasCamera();
    const float w = target ? float(target->Width()) : float(Engine::Screen::Width());
    const float h = target ? float(target->Height()) : float(Engine::Screen::Height());
    if (!image || !canvasCamera || w <= 0 || h <= 0) {
        camera.SetViewportRect({0, 0, 0, 0});
        return;
    }
    // The image's rectangle in the target's pixels, and the whole pixels the turn may draw in.
    const auto corners = image->Rect().GetWorldCorners();
    const glm::vec3 low = canvasCamera->WorldToScreenPoint(corners[0]);
    const glm::vec3 high = canvasCamera->WorldToScreenPoint(corners[2]);
    const float iw = high.x - low.x, ih = high.y - low.y;
    const float x0 = std::round(std::clamp(low.x, 0.0f, w)), x1 = std::round(std::clamp(high.x, 0.0f, w));
    const float y0 = std::round(std::clamp(low.y, 0.0f, h)), y1 = std::round(std::clamp(high.y, 0.0f, h));
    if (iw <= 0 || ih <= 0 || x1 <= x0 || y1 <= y0) {
        camera.SetViewportRect({0, 0, 0, 0});
        return;
    }
    // Those pixels' part of the view as a picture of the canvas's size, shown on the image,
    // has it: the picture's coordinates at the edges of the pixels.
    const Engine::Rect uv = image->UvRect();
    const float u0 = uv.x + (x0 - low.x) / iw * uv.width, u1 = uv.x + (x1 - low.x) / iw * uv.width;
    const float v0 = uv.y + (y0 - low.y) / ih * uv.height, v1 = uv.y + (y1 - low.y) / ih * uv.height;
    // The picture's view: half its height s, half its width s times the canvas's aspect, the
    // top of the picture at -z (see `PageArea`).
    const float s = _aimedFrom.size;
    const float halfWidth =
        s * Tech::Vexel::GameCanvas::CanvasWidth() / std::max(Tech::Vexel::GameCanvas::CanvasHeight(), 1.0f);
    const glm::vec3 eye = _aimedFrom.position;
    transform.SetLocalPosition({eye.x - halfWidth + halfWidth * (u0 + u1), eye.y, eye.z + s - s * (v0 + v1)});
    camera.SetOrthographicSize(s * (v1 - v0));
    camera.SetViewportRect(Engine::Rect::MinMax(x0 / w, y0 / h, x1 / w, y1 / h));
}

void PageCurl::StopAimingStraight(Engine::Camera& camera) {
    camera.GetTransform().SetLocalPosition(_aimedFrom.position);
    camera.SetOrthographicSize(_aimedFrom.size);
    camera.SetViewportRect(_aimedFrom.viewport);
    camera.SetTargetTexture(nullptr);
}

void PageCurl::SetSidePagesEnabled(bool enabled) {
    const Layout& l = Bound();
    SetRendererEnabled(l.LeftPageRenderer, enabled);
    SetRendererEnabled(l.RightPageRenderer, enabled);
    RefreshCamera();
}

Engine::Ref<Tech::Vexel::ManagedRenderTexture>
PageCurl::CreateRenderTexture(const Engine::UI::RectTransform& rect, std::optional<std::string> name) {
    const Layout& l = Bound();
    auto* scope = _scope.Get();
    auto texture = Engine::New<Tech::Vexel::ManagedRenderTexture>(
        scope, int(Tech::Vexel::GameCanvas::CanvasWidth()), int(Tech::Vexel::GameCanvas::CanvasHeight()), 24,
        Engine::RenderTextureFormat::ARGB32);
    texture->RenderTexture()->SetName(name.value_or("PageCurlRenderTexture"));
    LeaveStraight();
    // The camera draws only into the book's picture, never onto the screen.
    if (auto* camera = l.Camera.Get())
        camera->SetTargetTexture(texture->RenderTexture());
    RefreshCamera();
    ScaleAndFitPage(rect);
    return texture;
}

void PageCurl::PrepareTurn() {
    auto* camera = _layout ? _layout->Camera.Get() : nullptr;
    const auto& target = camera ? camera->TargetTexture() : nullptr;
    if (target && !target->IsCreated())
        Engine::Graphics::ClearRenderTarget(target, true, true, Engine::Color(0, 0, 0, 0));
}

void PageCurl::ShowPicture(Engine::UI::RawImage& image, Engine::Ref<Engine::Texture> picture) {
    image.SetTexture(std::move(picture));
    // Where the picture is partly clear it lets through what lies under it instead of darkening it.
    image.SetMaterial(Engine::UI::Graphic::PremultipliedMaterial());
}

void PageCurl::ScaleAndFitPage(const Engine::UI::RectTransform& rect) {
    const Layout& l = Bound();
    l.PageSceneNode->SetActive(true);
    auto* canvasCamera = Tech::Vexel::GameCanvas::CanvasCamera();
    auto* camera = l.Camera.Get();
    if (canvasCamera && camera)
        camera->SetOrthographicSize(canvasCamera->OrthographicSize());
    const float s = camera ? camera->OrthographicSize() : 0.0f;
    const auto corners = rect.GetWorldCorners();
    const auto canvas = Tech::Vexel::GameCanvas::CanvasRectTransform().GetWorldCorners();
    const float width = std::abs(corners[2].x - corners[0].x);
    const float height = std::abs(corners[1].y - corners[0].y);
    _defaultScale = {0.5f * width, 10.0f, height + _yScaleOffset};
    auto& page = *l.PageTransform;
    page.SetLocalPosition(
        {page.LocalPosition().x, -0.5f * s, s - (corners[3].y - canvas[3].y) - _bottomOffset});
    page.SetLocalScale(_defaultScale);
}

void PageCurl::SetScaleModifier(float modifier) {
    if (_layout && _layout->PageTransform)
        _layout->PageTransform->SetLocalScale(_defaultScale * modifier);
}

Engine::Rect PageCurl::PageArea() const {
    const Layout& l = Bound();
    auto* camera = l.Camera.Get();
    if (!camera || !l.PageTransform)
        return {0, 0, 1, 1};
    const float s = std::max(camera->OrthographicSize(), 1e-6f);
    const auto& target = camera->TargetTexture();
    const float aspect = target && target->Height() > 0
                             ? float(target->Width()) / float(target->Height())
                             : Tech::Vexel::GameCanvas::CanvasWidth() /
                                   std::max(Tech::Vexel::GameCanvas::CanvasHeight(), 1.0f);
    // The camera looks up at the book with -z at the top of its picture; the page spans one
    // page width either side of the spine and its height up from its bottom edge.
    const glm::vec3 eye = camera->GetTransform().LocalPosition();
    const glm::vec3 at = l.PageTransform->LocalPosition();
    const glm::vec3 size = l.PageTransform->LocalScale();
    const float halfWidth = s * aspect;
    const float left = (at.x - size.x - eye.x + halfWidth) / (2 * halfWidth);
    const float bottom = (s - (at.z - eye.z)) / (2 * s);
    return {left, bottom, size.x / halfWidth, size.z / (2 * s)};
}

Engine::Ref<SpreadCapture> PageCurl::CapturePageToRenderTexture(const Engine::UI::RectTransform& rect,
                                                                const std::string& name,
                                                                const Engine::Ref<Engine::Shader>& shader) {
    auto* scope = _scope.Get();
    if (!scope)
        throw Engine::InvalidOperationError(std::string(LogPrefix) + " The page curl's scope is gone");
    // The canvas submits all its graphics on its own layer, so without a shader the capture
    // draws that layer as well as the render-texture layer.
    int mask = -1;
    if (!shader) {
        mask = int(Client::LayersUtility::ToMask(Client::Layers::RenderTexture));
        if (auto* canvas = Tech::Vexel::GameCanvas::Canvas())
            mask |= int(Client::LayersUtility::ToMask(canvas->Owner().Layer()));
    }
    auto capture = Tech::Vexel::GameCanvas::CaptureToRenderTexture(*scope, name, false, shader, mask);

    auto* canvasCamera = Tech::Vexel::GameCanvas::CanvasCamera();
    const Engine::Rect viewport = canvasCamera ? canvasCamera->ViewportRect() : Engine::Rect{0, 0, 1, 1};
    // The rectangle's share of the canvas is measured in the world, so that the scale of every
    // parent between it and the canvas counts as well as its own (a book drawn smaller than
    // full size is captured at the size it is shown).
    const auto canvas = Tech::Vexel::GameCanvas::CanvasRectTransform().GetWorldCorners();
    const auto corners = rect.GetWorldCorners();
    const float canvasWorldWidth = std::max(glm::distance(canvas[1], canvas[2]), 1e-6f);
    const float canvasWorldHeight = std::max(glm::distance(canvas[0], canvas[1]), 1e-6f);
    const float scaleU = 0.5f * glm::distance(corners[1], corners[2]) / canvasWorldWidth * viewport.width;
    const float scaleV = glm::distance(corners[0], corners[1]) / canvasWorldHeight * viewport.height;
    const float offsetV = viewport.y + viewport.height * (corners[0].y - canvas[0].y) / canvasWorldHeight;

    auto half = [&](const std::string& suffix, float offsetU) {
        auto material = Engine::New<Engine::Material>(Client::ShaderManager::Get(Client::Shaders::DefaultUI));
        material->SetName(name + suffix);
        material->SetMainTexture(capture->RenderTexture());
        material->SetVector("_MainTex_ST", {scaleU, scaleV, offsetU, offsetV});
        return material;
    };
    return Engine::New<SpreadCapture>(*scope, half("_left", 0.5f - scaleU), half("_right", 0.5f), capture);
}

Engine::Ref<SpreadCapture> PageCurl::CaptureBookToRenderTexture(const Engine::UI::RectTransform& rect,
                                                                const std::string& name) {
    // The game canvas draws nothing outside the rectangle for the capture.
    std::optional<Engine::UI::OnlyOneDrawn> alone;
    if (auto* canvas = Tech::Vexel::GameCanvas::Canvas())
        alone.emplace(canvas->Owner(), rect.Owner());
    return CapturePageToRenderTexture(rect, name);
}

void PageCurl::StoreCapture(Engine::Ref<SpreadCapture>& slot, const Engine::Ref<SpreadCapture>& capture,
                            bool setLeftPage, bool setRightPage) {
    if (slot && slot != capture && !slot->IsDeleted())
        slot->Delete(); // its deletion empties the slot
    slot = capture;
    if (!capture)
        return;
    capture->Deleted.Add(this,
                         [&slot, weak = Engine::Weak<SpreadCapture>(capture.Get())](Tech::Flow::Transient&) {
                             if (slot.Get() == weak.Get())
                                 slot = nullptr;
                         });
    if (setLeftPage)
        if (auto* left = Bound().LeftPageRenderer.Get())
            left->SetSharedMaterial(capture->Left());
    if (setRightPage)
        if (auto* right = Bound().RightPageRenderer.Get())
            right->SetSharedMaterial(capture->Right());
}

void PageCurl::SetCurrentCapture(const Engine::Ref<SpreadCapture>& capture, bool setLeftPage,
                                 bool setRightPage) {
    StoreCapture(_currentPageCapture, capture, setLeftPage, setRightPage);
}

void PageCurl::SetNextCapture(const Engine::Ref<SpreadCapture>& capture, bool setLeftPage,
                              bool setRightPage) {
    StoreCapture(_nextPageCapture, capture, setLeftPage, setRightPage);
}

void PageCurl::SetCurlingFace(std::string_view slot, const Engine::Material& half) {
    auto* leaf = PageMeshRenderer();
    if (!leaf)
        return;
    auto material = leaf->GetMaterial();
    material->SetTexture(slot, half.MainTexture());
    material->SetVector(std::string(slot) + "_ST", half.GetVector("_MainTex_ST"));
}

Tech::Flow::Routine PageCurl::PlayCurl(PageTurnDirection direction, Engine::Ref<SpreadCapture> current,
                                       Engine::Ref<SpreadCapture> next, bool setCurlingPage, bool setLeftPage,
                                       bool setRightPage) {
    if (_isTurning || !_timelineControl || !current || !next) {
        if (_isTurning)
            Tech::General::Log::Warning(std::string(LogPrefix) +
                                        " A page is turning already: one turn at a time");
        co_return;
    }
    _isTurning = true;
    // The turn is over when this routine ends, however it ends: a book that stops waiting
    // mid-turn must not keep every later turn out.
    struct EndsTurning {
        bool& turning;
        ~EndsTurning() { turning = false; }
    } endsTurning{_isTurning};
    const Layout& l = Bound();
    const bool right = direction == PageTurnDirection::Right;
    // The leaf's front is the page it leaves, its back the page it brings; the still pages are
    // the ones it uncovers and the one it lands on.
    if (setLeftPage)
        if (auto* left = l.LeftPageRenderer.Get())
            left->SetSharedMaterial(right ? current->Left() : next->Left());
    if (setRightPage)
        if (auto* rightPage = l.RightPageRenderer.Get())
            rightPage->SetSharedMaterial(right ? next->Right() : current->Right());
    if (setCurlingPage) {
        SetCurlingFace(ShaderFrontPageId, right ? *current->Right() : *next->Right());
        SetCurlingFace(ShaderBackPageId, right ? *next->Right() : *current->Right());
    }
    SetEnabled(true);
    co_yield _timelineControl->TurnPage(direction);
}

Tech::Flow::Routine PageCurl::PlayCurl(PageTurnDirection direction, bool setCurlingPage, bool setLeftPage,
                                       bool setRightPage) {
    if (!_currentPageCapture || !_nextPageCapture)
        co_return;
    co_yield PlayCurl(direction, _currentPageCapture, _nextPageCapture, setCurlingPage, setLeftPage,
                      setRightPage);
}

} // namespace Client::Activities::Common
