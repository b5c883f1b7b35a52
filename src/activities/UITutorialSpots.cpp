#include "activities/UITutorialSpots.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/TutorialHand.h"

#include "assets/Activities.h"

#include "app/services/Overlay.h"

#include "framework/assets/Asset.h"
#include "framework/scene/FinalCamera.h"
#include "framework/scene/GameCanvas.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace Client::Activities {

using Engine::Ref;
using TutorialAssets = Client::Assets::Activities::Common::UITutorial;

namespace {

/// Where a world point shows on the screen, in the screen's pixels (which are the overlay
/// texture's): the main camera's own projection already places it inside the viewport.
glm::vec2 WorldToScreenPixels(glm::vec3 point) {
    auto* main = Tech::Vexel::GameCanvas::MainCamera();
    if (!main)
        return {};
    glm::vec3 screen = main->WorldToScreenPoint(Tech::Vexel::GameCanvas::CalculateWorldPosition(point));
    return {screen.x, screen.y};
}

Tech::Vexel::Scope& CurrentRun() {
    auto* run = ActivityManager::IsInitialised() ? ActivityManager::Instance().Current.Get() : nullptr;
    if (!run)
        throw Engine::InvalidOperationError("An activity tutorial needs a running activity");
    return *run;
}

} // namespace

UITutorialSpots::UITutorialSpots(Tech::Vexel::Scope& scope) : UITutorial(scope) {}

UIActivityTutorialSpots::UIActivityTutorialSpots() : UITutorialSpots(CurrentRun()) {}

Tech::Flow::Routine UITutorialSpots::LoadInternal() {
    auto highlight = Tech::Vexel::Assets::Asset::LoadAsync<Engine::Material>(
        TutorialAssets::TutorialHighlight, &GetScope());
    co_yield highlight;
    if (highlight->Available())
        _highlightMaterial = highlight->Value();
    auto overlay =
        Tech::Vexel::Assets::Asset::LoadAsync<Engine::Material>(TutorialAssets::TutorialOverlay, &GetScope());
    co_yield overlay;
    if (overlay->Available())
        _overlayMaterial = overlay->Value();
    co_yield UITutorial::LoadInternal();
}

void UITutorialSpots::PostInstantiate() {
    UITutorial::PostInstantiate();
    auto& node = GetScope().NewSceneNode("Tutorial Overlay - " + std::string(ClassName()));
    node.SetLayer(SceneNode().Layer());
    auto& rect = node.AddComponent<Engine::UI::RectTransform>();
    auto& image = node.AddComponent<Engine::UI::RawImage>();
    image.SetTexture(Tech::Vexel::GameCanvas::OverlayRenderTexture());
    if (_overlayMaterial)
        image.SetMaterial(_overlayMaterial);
    image.SetRaycastTarget(false);
    image.SetEnabled(false);
    if (Tech::Vexel::GameCanvas::IsInitialized())
        Tech::Vexel::GameCanvas::ParentToCanvas(rect, true, true);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    node.GetTransform().SetLocalPosition(glm::vec3(0));
    _overlay = Engine::Weak<Engine::SceneObject>(&node);
    _overlayImage = Engine::Weak<Engine::UI::RawImage>(&image);
    _overlayRect = Engine::Weak<Engine::UI::RectTransform>(&rect);
    _fixedSpots.clear();
    _spots2D.clear();
    _spots3D.clear();
    // The screen's shape decides how far the veil reaches beyond the main container.
    Tech::Vexel::GameCanvas::OnEnforceAspectRatio().Add(this, [this] { FitOverlay(); });
}

// The spots go into the veil's mask before the canvas draws the veil, so the frame shows them
// where they are now; a frame drawn alone (a picture taken) shows them too. Only while the veil
// is shown: a step on the final pass makes every frame go through the composed picture and its
// copy to the screen, which the rest of a game, with no veil to draw, has no need of.
void UITutorialSpots::HookSpots() {
    auto* final = Tech::Vexel::FinalCamera::Instance();
    if (_renderHooked || !final)
        return;
    _spotsDrawing = final->PreRender.Add([weak = Engine::Weak<UITutorialSpots>(this)] {
        if (auto* self = weak.Get(); self && !self->IsDeleted()) {
            auto previous = Engine::RenderTexture::Active();
            self->RenderSpots();
            Engine::RenderTexture::SetActive(previous);
        }
    });
    _renderHooked = true;
}

void UITutorialSpots::UnhookSpots() {
    if (_renderHooked)
        if (auto* final = Tech::Vexel::FinalCamera::Instance())
            final->PreRender.Remove(_spotsDrawing);
    _renderHooked = false;
}

void UITutorialSpots::Destroy() {
    UnhookSpots();
    UITutorial::Destroy();
    if (auto* overlay = _overlay.Get(); Engine::Exists(overlay))
        Engine::SceneObject::Destroy(*overlay);
}

void UITutorialSpots::AddSpot(glm::vec3 worldPoint) {
    _fixedSpots.push_back(WorldToScreenPixels(worldPoint));
    AfterAdding();
}

void UITutorialSpots::AddSpot2D(Engine::SceneObject& canvasObject) {
    auto* rect = canvasObject.GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        throw Engine::InvalidArgumentError("A canvas spot needs an object with a rect transform");
    _spots2D.emplace_back(rect);
    AfterAdding();
}

void UITutorialSpots::AddSpot3D(Engine::SceneObject& worldObject) {
    _spots3D.emplace_back(&worldObject);
    AfterAdding();
}

void UITutorialSpots::AfterAdding() {
    if (GetTotalSpotCount() == 1)
        EnableOverlay();
}

void UITutorialSpots::RemoveAllSpots() {
    _fixedSpots.clear();
    _spots2D.clear();
    _spots3D.clear();
    if (GetTotalSpotCount() == 0)
        DisableOverlay();
}

int32_t UITutorialSpots::GetTotalSpotCount() const {
    return static_cast<int32_t>(_fixedSpots.size() + _spots2D.size() + _spots3D.size());
}

bool UITutorialSpots::IsOverlayEnabled() const {
    auto* image = _overlayImage.Get();
    return image && image->Enabled();
}

void UITutorialSpots::EnableOverlay() {
    auto* image = _overlayImage.Get();
    if (!image || image->Enabled())
        return;
    _savedDisplayMode = Overlay::Get().Mode();
    Overlay::Get().SetMode(OverlayMode::Hidden);
    // Before the canvas lays out this frame's picture, so the first frame shown already has the
    // veil's corners at the screen's and reads the mask where the spots are.
    FitOverlay();
    image->SetEnabled(true);
    HookSpots();
}

void UITutorialSpots::DisableOverlay() {
    auto* image = _overlayImage.Get();
    if (!image || !image->Enabled())
        return;
    Overlay::Get().SetMode(_savedDisplayMode);
    image->SetEnabled(false);
    UnhookSpots();
}

std::vector<Ref<Tech::Flow::Service>> UITutorialSpots::GetAllDependantsToOmitFromSuspension() {
    std::vector<Ref<Tech::Flow::Service>> services;
    for (const auto& dependant : GetDependantsRecursive())
        if (dependant->IsService() && dependant.Get() != this)
            services.emplace_back(static_cast<Tech::Flow::Service*>(dependant.Get()));
    services.emplace_back(this);
    if (Hand)
        for (auto& service : Hand->GetAllDependantsToOmitFromSuspension())
            services.push_back(service);
    return services;
}

float UITutorialSpots::ScaledSpotSize(float baseSize, float scaleDistance, float cameraDistance) {
    if (scaleDistance == -1.0f || cameraDistance <= 0.0f)
        return baseSize;
    return baseSize * (scaleDistance / cameraDistance * 1.15f);
}

float UITutorialSpots::SpotSize() const {
    const float size = Tech::Vexel::GameCanvas::RenderScale() * 300.0f;
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        return size;
    return ScaledSpotSize(size, SpotSizeScaleDistance,
                          glm::distance(camera->Owner().GetTransform().Position(), SpotSizeScalePosition));
}

std::vector<glm::vec2> UITutorialSpots::SpotCentres() const {
    std::vector<glm::vec2> centres;
    for (const auto& weak : _spots3D)
        if (auto* object = weak.Get(); Engine::Exists(object))
            centres.push_back(WorldToScreenPixels(object->GetTransform().Position()));
    for (const auto& weak : _spots2D)
        if (auto* rect = weak.Get())
            centres.push_back(
                Tech::Vexel::GameCanvas::CanvasToScreen(glm::vec2(rect->Owner().GetTransform().Position())));
    for (auto point : _fixedSpots)
        centres.push_back(point);
    return centres;
}

void UITutorialSpots::FitOverlay() {
    auto* image = _overlayImage.Get();
    if (!image)
        return;
    // The main container fills the viewport only; the veil is scaled to the whole screen, whose
    // size the mask has.
    image->SetTexture(Tech::Vexel::GameCanvas::OverlayRenderTexture());
    if (auto* overlay = _overlay.Get()) {
        auto viewport = Tech::Vexel::GameCanvas::FullViewPort();
        if (viewport.width > 0 && viewport.height > 0)
            overlay->GetTransform().SetLocalScale({1.0f / viewport.width, 1.0f / viewport.height, 1.0f});
    }
}

void UITutorialSpots::RenderSpots() {
    auto* image = _overlayImage.Get();
    if (!image || !image->Enabled())
        return;
    const auto& target = Tech::Vexel::GameCanvas::OverlayRenderTexture();
    if (!target)
        return;
    FitOverlay();
    Engine::Graphics::ClearRenderTarget(target, true, true, Engine::Color(0, 0, 0, 0));
    if (!_highlightMaterial)
        return;
    // The centres are screen pixels and the spot size is canvas units times the screen pixels
    // of one unit; the overlay texture is the screen's size and is shown over the whole screen.
    const float screenWidth = Tech::Vexel::GameCanvas::ScreenWidth();
    const float screenHeight = Tech::Vexel::GameCanvas::ScreenHeight();
    if (screenWidth <= 0 || screenHeight <= 0)
        return;
    glm::vec2 toTexture(float(target->Width()) / screenWidth, float(target->Height()) / screenHeight);
    const float size = SpotSize();
    for (glm::vec2 centre : SpotCentres()) {
        Engine::Rect rect((centre.x - size / 2) * toTexture.x, (centre.y - size / 2) * toTexture.y,
                          size * toTexture.x, size * toTexture.y);
        Engine::Graphics::BlitToRect(_highlightMaterial->MainTexture(), target, rect, _highlightMaterial);
    }
}

} // namespace Client::Activities
