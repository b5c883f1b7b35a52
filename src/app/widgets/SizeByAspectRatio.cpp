/*
 * Blends a rectangle's position and size linearly between two authored layouts. Refresh turns the
 * canvas's ratio into the blend factor for UpdateSize; it runs at Awake, on the canvas's aspect
 * event and when the camera's pixel size changes.
 */
#include "app/widgets/SizeByAspectRatio.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/render/JsonFields.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::UiExtensions {

float SizeByAspectRatio::CurrentAspectRatio() { return Tech::Vexel::GameCanvas::AspectRatio(); }

void SizeByAspectRatio::UpdateSize(float lerp) {
    auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&GetTransform());
    if (rect == nullptr)
        return;
    // Shapes outside the two layouts take the nearer one: a ratio of 1.5 gives 0.375, while 2.0
    // gives 1.5 and is held at 1.
    lerp = std::clamp(lerp, 0.0f, 1.0f);
    const Engine::Rect& a = FourThreeRect;
    const Engine::Rect& b = SixteenNineRect;
    rect->SetAnchoredPosition({a.x + lerp * (b.x - a.x), a.y + lerp * (b.y - a.y)});
    rect->SetSizeDelta({a.width + lerp * (b.width - a.width), a.height + lerp * (b.height - a.height)});
}

void SizeByAspectRatio::Awake() {
    Refresh();
    _enforced = Tech::Vexel::GameCanvas::OnEnforceAspectRatio().Add([this] { Refresh(); });
}

// The handler captures this, so it has to be removed before the component goes.
void SizeByAspectRatio::OnDestroy() {
    if (_enforced)
        Tech::Vexel::GameCanvas::OnEnforceAspectRatio().Remove(*_enforced);
    _enforced.reset();
}

void SizeByAspectRatio::Update() {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (camera == nullptr)
        return;
    int width = int(camera->PixelWidth()), height = int(camera->PixelHeight());
    // The stored size starts at zero, so the first frame with a camera refreshes too.
    if (width == _lastWidth && height == _lastHeight)
        return;
    _lastWidth = width;
    _lastHeight = height;
    Refresh();
}

void SizeByAspectRatio::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    FourThreeRect = RectField(reader, "four-three", FourThreeRect);
    SixteenNineRect = RectField(reader, "sixteen-nine", SixteenNineRect);
}

} // namespace Client::UiExtensions
