/*
 * Shows a line of text on a backdrop that widens to fit it, turns to the camera on each tick and
 * slides sideways to stay in view. PostInstantiate binds the parts and records their rest
 * positions, which KeepInView starts from each time. SetText changes the backdrop's width, and the
 * next tick uses that width to find the bubble's edges on screen.
 */
#include "world/actors/SpeechBubble.h"

#include "framework/flow/Flow.h"
#include "framework/scene/GameCanvas.h"
#include "layouts/MediaAndAreas.h"

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"

#include <algorithm>

namespace Client::Physicals {

SpeechBubble::SpeechBubble(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
SpeechBubble::SpeechBubble(const SpeechBubble& other) : CloneableWrapper(other) {}
SpeechBubble::~SpeechBubble() = default;

// The rest positions have to be recorded before the first FaceCamera, which may already move both
// parts. The tick handler holds the bubble weakly, so it does not keep it alive.
void SpeechBubble::PostInstantiate() {
    Physical::PostInstantiate();
    SceneNode().SetName("SpeechBubble");
    _layout = std::make_unique<Layouts::Common::Misc::SpeechBubble::SpeechBubbleLayout>(SceneNode());
    if (auto* backdrop = _layout->Backdrop.Get())
        _backdropRest = backdrop->GetTransform().LocalPosition();
    if (auto* line = _layout->Text.Get())
        _textRest = line->GetTransform().LocalPosition();
    Engine::Weak<SpeechBubble> weak(this);
    NewService()->Tick.Add(this, [weak] {
        if (auto* bubble = weak.Get(); bubble && !bubble->IsDeleted())
            bubble->FaceCamera();
    });
    FaceCamera();
}

void SpeechBubble::SetText(const std::string& text) {
    if (auto* line = _layout ? _layout->Text.Get() : nullptr)
        line->SetText(text);
    FitBackdrop();
}

void SpeechBubble::FitBackdrop() {
    // Room left free on each side of the line, in the bubble's units: the outline and a little
    // white around the text.
    constexpr float SideRoom = 0.16f;
    auto* line = _layout ? _layout->Text.Get() : nullptr;
    auto* backdrop = _layout ? _layout->Backdrop.Get() : nullptr;
    if (!line || !backdrop || !backdrop->GetSprite())
        return;
    glm::vec2 natural = backdrop->GetSprite()->Size();
    float scale = backdrop->GetTransform().LocalScale().x;
    if (scale <= 0)
        return;
    float lineWidth = line->TextInfo().PreferredSize.x * line->GetTransform().LocalScale().x;
    float wanted = (lineWidth + 2 * SideRoom) / scale;
    backdrop->SetSize({std::max(natural.x, wanted), natural.y});
}

std::string SpeechBubble::Text() const {
    auto* line = _layout ? _layout->Text.Get() : nullptr;
    return line ? line->GetText() : std::string();
}

void SpeechBubble::FaceCamera() {
    if (!HasSceneNode())
        return;
    if (auto* camera = Tech::Vexel::GameCanvas::MainCamera()) {
        // The rotation comes first, because it decides where the edges measured by KeepInView land
        // on screen.
        SetRotation(camera->Owner().GetTransform().Rotation());
        KeepInView(*camera);
    }
}

void SpeechBubble::KeepInView(const Engine::Camera& camera) {
    // A share of the view's width left free at either edge.
    constexpr float Margin = 0.01f;
    auto* backdrop = _layout ? _layout->Backdrop.Get() : nullptr;
    auto* line = _layout ? _layout->Text.Get() : nullptr;
    if (!backdrop || !line)
        return;
    // Starting from rest keeps slides from adding up over frames, and the early returns below
    // leave the bubble unslid.
    backdrop->GetTransform().SetLocalPosition(_backdropRest);
    line->GetTransform().SetLocalPosition(_textRest);
    const float halfWidth = backdrop->Size().x * backdrop->GetTransform().LocalScale().x / 2;
    const auto& root = GetTransform();
    const glm::vec3 left =
        camera.WorldToViewportPoint(root.TransformPoint(_backdropRest - glm::vec3(halfWidth, 0, 0)));
    const glm::vec3 right =
        camera.WorldToViewportPoint(root.TransformPoint(_backdropRest + glm::vec3(halfWidth, 0, 0)));
    // Behind the camera, or wider than the view: nothing to slide.
    if (left.z <= 0 || right.z <= 0 || right.x <= left.x || right.x - left.x > 1 - 2 * Margin)
        return;
    // The bubble fits between the margins by now, so at most one edge can be outside.
    float slide = 0;
    if (left.x < Margin)
        slide = Margin - left.x;
    else if (right.x > 1 - Margin)
        slide = 1 - Margin - right.x;
    if (slide == 0)
        return;
    // Turns a share of the view into local units. With edges at -0.09 and 0.31 and a half width of
    // 1, the slide is 0.10 of the view, or 0.10 / 0.40 * 2 = 0.5 units.
    const glm::vec3 by(slide / (right.x - left.x) * 2 * halfWidth, 0, 0);
    backdrop->GetTransform().SetLocalPosition(_backdropRest + by);
    line->GetTransform().SetLocalPosition(_textRest + by);
}

} // namespace Client::Physicals
