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

void SpeechBubble::PostInstantiate() {
    Physical::PostInstantiate();
    SceneNode().SetName("SpeechBubble");
    _layout = std::make_unique<Layouts::Common::Misc::SpeechBubble::SpeechBubbleLayout>(SceneNode());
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
    if (auto* camera = Tech::Vexel::GameCanvas::MainCamera())
        SetRotation(camera->Owner().GetTransform().Rotation());
}

} // namespace Client::Physicals
