/*
 * Puts memory match's buttons and start page on screen and passes their clicks on. MouldKey picks
 * the asset, and PostInstantiate then wraps the scene node in a layout object, through which the
 * other methods reach the widgets. The shuffle button reuses the restart button's whole setup and
 * then moves itself. The button wrappers tolerate calls made before the layout exists; the start
 * page's accessors do not.
 */
#include "activities/memorymatch/MemoryMatchButtons.h"

#include "activities/ActivityHost.h"

#include "assets/Activities.h"
#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"

#include "framework/scene/GameCanvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::Activities2D::MemoryMatch::Physicals {

using UI = Client::Assets::Activities::MemoryMatch_::UI;
using Tech::Vexel::Assets::AssetKey;

MemoryMatchRestartButton::MemoryMatchRestartButton(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
MemoryMatchRestartButton::MemoryMatchRestartButton(const MemoryMatchRestartButton& other) = default;
MemoryMatchRestartButton::~MemoryMatchRestartButton() = default;

std::optional<AssetKey> MemoryMatchRestartButton::MouldKey() const { return AssetKey(UI::RestartButton); }

// Answers false while there is no layout yet, the same as for a disabled button.
bool MemoryMatchRestartButton::IsInteractable() const {
    return _layout && _layout->RestartButton->Interactable();
}
// A call before PostInstantiate is dropped, not remembered, so callers set the state after the
// button has been instantiated.
void MemoryMatchRestartButton::SetInteractable(bool interactable) {
    if (_layout)
        _layout->RestartButton->SetInteractable(interactable);
}

void MemoryMatchRestartButton::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layouts::Activities::MemoryMatch::UI::RestartButton::RestartButtonLayout>(
        SceneNode());
    // Local scale and position are relative to the parent, so they are reset only after the canvas
    // has become the parent. A zero anchored position then leaves the placing to the anchors.
    Tech::Vexel::GameCanvas::ParentToCanvas(GetTransform());
    SetLocalScale(glm::vec3(1));
    SetLocalPosition(glm::vec3(0));
    if (auto* rect = SceneNode().GetComponent<Engine::UI::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
    _layout->RestartButton->OnClick.Add(this, [this] { OnButtonPressed.Raise(); });
}

MemoryMatchShuffleButton::MemoryMatchShuffleButton(Tech::Vexel::Scope& scope)
    : MemoryMatchRestartButton(scope) {}
MemoryMatchShuffleButton::MemoryMatchShuffleButton(const MemoryMatchShuffleButton& other) = default;

std::optional<AssetKey> MemoryMatchShuffleButton::MouldKey() const { return AssetKey(UI::ShuffleButton); }

// The base step binds a RestartButtonLayout to this node as well, so the shuffle asset has to
// offer the widget that layout looks up as RestartButton. In classroom mode the asset's own
// anchors stay.
void MemoryMatchShuffleButton::PostInstantiate() {
    MemoryMatchRestartButton::PostInstantiate();
    if (ActivityHost::IsClassroomMode())
        return;
    if (auto* rect = SceneNode().GetComponent<Engine::UI::RectTransform>()) {
        // Both vertical anchors go to 0.8, so they meet at one height, while the horizontal ones
        // keep the asset's values. The offset is zeroed afterwards because it is measured from the
        // anchors.
        rect->SetAnchorMin({rect->AnchorMin().x, 0.8f});
        rect->SetAnchorMax({rect->AnchorMax().x, 0.8f});
        rect->SetAnchoredPosition({0, 0});
    }
}

PreviewButton::PreviewButton(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
PreviewButton::PreviewButton(const PreviewButton& other) = default;
PreviewButton::~PreviewButton() = default;

std::optional<AssetKey> PreviewButton::MouldKey() const { return AssetKey(UI::PreviewButton); }

void PreviewButton::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::Activities::MemoryMatch::UI::PreviewButton::PreviewButtonLayout>(
        SceneNode());
    _layout->Button->OnClick.Add(this, [this] { OnClick.Raise(); });
    SetCanvasAsParent();
    // Beside the board, where its anchors put it.
    if (auto* rect = SceneNode().GetComponent<Engine::UI::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
}

// A null sprite, or a call before the layout exists, leaves the present picture as it is.
void PreviewButton::SetSprite(Engine::Ref<Engine::Sprite> sprite) {
    if (_layout && sprite)
        _layout->Image->SetSprite(std::move(sprite));
}

MemoryMatchActivitySettings::MemoryMatchActivitySettings(Tech::Vexel::Scope& activity,
                                                         bool showContinueButton)
    : ActivitySettings(activity, showContinueButton) {}
MemoryMatchActivitySettings::~MemoryMatchActivitySettings() = default;

// This and the two accessors below dereference the layout unchecked, so they may be called only
// once PostInstantiate has made it.
Engine::SceneObject& MemoryMatchActivitySettings::PrimaryButtonHolder() const {
    return *_layout->ButtonHolder.Get();
}
Engine::SceneObject& MemoryMatchActivitySettings::PeripheralButtonHolder() const {
    return *_layout->PeripheralHolder.Get();
}
Engine::UI::Button& MemoryMatchActivitySettings::ContinueButton() const {
    return *_layout->ContinueButton.Get();
}
std::optional<AssetKey> MemoryMatchActivitySettings::MouldKey() const {
    return AssetKey(Client::Assets::Activities::MemoryMatch_::Settings::MemoryMatchActivitySettings);
}

void MemoryMatchActivitySettings::PostInstantiate() {
    // The layout is made before the base step, the reverse of the buttons above, so that the
    // holder and button overrides already work while the base class sets itself up.
    _layout = std::make_shared<Layouts::Activities::MemoryMatch::Settings::MemoryMatchActivitySettings::
                                   MemoryMatchActivitySettingsLayout>(SceneNode());
    ActivitySettings::PostInstantiate();
}

} // namespace Client::Activities::Activities2D::MemoryMatch::Physicals
