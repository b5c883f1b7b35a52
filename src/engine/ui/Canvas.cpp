/*
 * Tracks the enabled canvases, works out which are roots, and fits a canvas either to the screen
 * or to the view of a camera. Enabling a canvas puts it on a shared list with a rising number;
 * RootCanvases filters that list and sorts it by sorting order, then by that number. The camera
 * view is a cached snapshot, taken again from the bound camera before events or layout use it.
 * Root canvases that are not overlays are passed on to CanvasSystem when a camera draws.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {
struct Registry {
    std::vector<Weak<Canvas>> canvases;
    uint64_t nextOrder = 1;
};
Registry& TheRegistry() {
    static Registry registry;
    static bool registered = [] {
        // Assigning a fresh registry in place also sets the numbering back to 1.
        StaticReset::Register("Engine::UI::Canvas", [] { registry = Registry(); });
        return true;
    }();
    (void)registered;
    return registry;
}
} // namespace

// The enable order and signature are not copied; OnEnable sets both for the copy.
Canvas::Canvas(const Canvas& other)
    : Cloneable(other), PlaneDistance(other.PlaneDistance),
      ReferencePixelsPerUnit(other.ReferencePixelsPerUnit), SortingOrder(other.SortingOrder),
      PixelPerfect(other.PixelPerfect), _mode(other._mode), _worldCamera(other._worldCamera),
      _camera(other._camera), _scaleFactor(other._scaleFactor) {}

void Canvas::SetRenderMode(RenderMode mode) { _mode = mode; }

// Null unbinds the camera but leaves the last snapshot in use; SetWorldView with no value clears
// it.
void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = Weak<Camera>(camera);
    RefreshCamera();
}

void Canvas::SetWorldView(std::optional<EventCamera> view) {
    // The bound camera has to go, or the next refresh would overwrite the given view.
    _worldCamera = nullptr;
    _camera = std::move(view);
}

// Const because it only updates the cached view. With no live camera the cache stays as it is,
// which is what preserves a view given through SetWorldView.
void Canvas::RefreshCamera() const {
    Camera* camera = _worldCamera.Get();
    if (!camera)
        return;
    EventCamera view;
    view.View = camera->View();
    if (const auto& target = camera->TargetTexture()) {
        view.TargetWidth = float(target->Width());
        view.TargetHeight = float(target->Height());
    } else {
        view.TargetWidth = float(RenderTarget::ScreenWidth());
        view.TargetHeight = float(RenderTarget::ScreenHeight());
    }
    _camera = view;
}

void Canvas::SetScaleFactor(float factor) {
    // FitScreen divides by the factor. NaN passes the first comparison and is caught by the
    // second.
    if (factor <= 0 || !std::isfinite(factor))
        throw InvalidArgumentError("A canvas scale factor must be a positive number");
    _scaleFactor = factor;
}

bool Canvas::IsRootCanvas() const {
    for (const SceneObject* at = Owner().Parent(); at; at = at->Parent()) {
        if (auto* canvas = at->GetComponent<Canvas>(); canvas && canvas->Enabled())
            return false;
    }
    return true;
}

// Climbs to the very top instead of stopping at the first hit: for A over B over C, C yields A, or
// B if A's canvas is disabled.
Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* at = Owner().Parent(); at; at = at->Parent()) {
        if (auto* canvas = at->GetComponent<Canvas>(); canvas && canvas->Enabled())
            root = canvas;
    }
    return *root;
}

RectTransform& Canvas::Rect() const {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect)
        throw InvalidOperationError("A canvas needs a RectTransform on '" + Name() + "'");
    return *rect;
}

// The pointer refers to the canvas's own cache, so the next refresh changes what it points to.
// Null means an overlay canvas or one without a view.
const EventCamera* Canvas::EventCameraOrNull() const {
    RefreshCamera();
    if (_mode == RenderMode::ScreenSpaceOverlay || !_camera)
        return nullptr;
    return &*_camera;
}

// Camera mode without a view falls through to the screen layout, as do the other modes.
void Canvas::FitScreen(float width, float height) {
    auto& rect = Rect();
    float scale = _scaleFactor;
    RefreshCamera();
    if (_mode == RenderMode::ScreenSpaceCamera && _camera) {
        const CameraView& view = _camera->View;
        Engine::Rect pixels = view.PixelRect(_camera->TargetWidth, _camera->TargetHeight);
        float visibleHeight = view.orthographic
                                  ? 2 * view.orthographicSize
                                  : 2 * PlaneDistance * std::tan(glm::radians(view.fieldOfView) * 0.5f);
        // World units per pixel at the plane's distance. An orthographic size of 5 on 1000 pixels
        // gives 10 / 1000 = 0.01; with a scale factor of 2 the rect is 500 units high at a local
        // scale of 0.02, which again fills 10 world units. An empty pixel rect falls back to 1 to
        // avoid dividing by zero.
        float worldPerPixel = pixels.height > 0 ? visibleHeight / pixels.height : 1;
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({pixels.width / scale, pixels.height / scale});
        rect.SetPositionAndRotation(view.position + view.Forward() * PlaneDistance, view.rotation);
        rect.SetLocalScale(glm::vec3(worldPerPixel * scale));
        return;
    }
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // For 1920 by 1080 and a factor of 2 the rect measures 960 by 540, is scaled by 2 and is
    // centred at (960, 540), so one world unit is one pixel.
    rect.SetSizeDelta({width / scale, height / scale});
    glm::vec3 position(width * 0.5f, height * 0.5f, 0);
    if (rect.LocalPosition() != position)
        rect.SetLocalPosition(position);
    if (rect.LocalScale() != glm::vec3(scale))
        rect.SetLocalScale(glm::vec3(scale));
    if (rect.LocalRotation() != glm::quat(1, 0, 0, 0))
        rect.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

BoundingBox Canvas::Bounds() const {
    // Starts from the canvas's own position, so the world origin is not drawn into the box.
    BoundingBox box = BoundingBox::MinMax(GetTransform().Position(), GetTransform().Position());
    for (const auto& corner : Rect().GetWorldCorners())
        box.Encapsulate(corner);
    return box;
}

void Canvas::Submit(DrawList& list, const CameraView&) {
    // Overlay canvases draw after the cameras; nested canvases draw with their root.
    if (_mode == RenderMode::ScreenSpaceOverlay || !IsRootCanvas())
        return;
    CanvasSystem::Submit(*this, list, Owner().Layer());
}

void Canvas::OnEnable() {
    Renderer::OnEnable();
    auto& registry = TheRegistry();
    // Each enabling takes a new number, so a canvas switched off and on again sorts behind others
    // of equal sorting order.
    _enableOrder = registry.nextOrder++;
    registry.canvases.push_back(Weak<Canvas>(this));
    _signature = 0;
}

void Canvas::OnDisable() {
    Renderer::OnDisable();
    auto& canvases = TheRegistry().canvases;
    std::erase_if(canvases, [&](const Weak<Canvas>& c) { return !c.IsAlive() || c.Get() == this; });
}

void Canvas::ForceUpdateCanvases() {
    // At least one pixel each way, so a screen of zero size still gives a usable layout.
    CanvasSystem::Refresh(float(std::max(1, RenderTarget::ScreenWidth())),
                          float(std::max(1, RenderTarget::ScreenHeight())));
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (const auto& weak : TheRegistry().canvases) {
        Canvas* canvas = weak.Get();
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            roots.push_back(canvas);
    }
    std::sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        if (a->SortingOrder != b->SortingOrder)
            return a->SortingOrder < b->SortingOrder;
        // The numbers differ between canvases, so ties are settled the same way each time although
        // std::sort is not stable.
        return a->_enableOrder < b->_enableOrder;
    });
    return roots;
}

} // namespace Engine::UI
