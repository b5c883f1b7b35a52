#include "screens/setupflow/SetupFlowPanel.h"

#include "app/localisation/LocalisationManager.h"

#include "assets/Screens.h"

#include "app/widgets/TeacherDashboardText.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Screens::SetupFlow {

using Client::Localisation::LocalisationManager;

SetupFlowPanel::SetupFlowPanel(Tech::Vexel::Scope& scope, std::shared_ptr<const SetupFlowSettings> settings)
    : Physical(scope), _settings(std::move(settings)) {
    LocalisationManager::LanguageChangedAndLoaded().Add(this, [this] { RelocaliseButtonText(); });
    Deleted.Add(this, [this](Tech::Flow::Transient&) { Cleanup(); });
}

std::optional<Tech::Vexel::Assets::AssetKey> SetupFlowPanel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::SetupFlow::ContentPanel);
}

void SetupFlowPanel::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    _layout->BackButton->OnClick.Add(this, [this] { InvokeBackClicked(); });
    _layout->ContinueButton->OnClick.Add(this, [this] { InvokeContinueClicked(); });

    _tallestButton = std::max(_layout->BackButtonRectTransform->GetRect().height,
                              _layout->ContinueButtonRectTransform->GetRect().height);
}

void SetupFlowPanel::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!_layout)
        return;
    _layout->BackButton->SetInteractable(interactable);
    _layout->ContinueButton->SetInteractable(interactable);
}

Tech::Flow::Routine SetupFlowPanel::Prepare() {
    RelocaliseButtonText();
    UpdateButtonSpacer();
    co_return;
}

Tech::Flow::Routine SetupFlowPanel::Finish() { co_return; }

Tech::Flow::Routine SetupFlowPanel::Shown() { co_return; }

void SetupFlowPanel::SetContinueActive(bool active) {
    _layout->ContinueButton->Owner().SetActive(active);
    UpdateButtonSpacer();
}

void SetupFlowPanel::SetBackActive(bool active) {
    _layout->BackButton->Owner().SetActive(active);
    UpdateButtonSpacer();
}

void SetupFlowPanel::InvokeContinueEvent() {
    if (Continue.Count() > 0)
        Continue.Raise();
}

void SetupFlowPanel::InvokeBackEvent() {
    if (Back.Count() > 0)
        Back.Raise();
}

void SetupFlowPanel::InvokeRequestShowSetupFlowScreen(bool shouldShow) {
    if (RequestShowSetupFlowScreen.Count() > 0)
        RequestShowSetupFlowScreen.Raise(shouldShow);
}

bool SetupFlowPanel::MaskEnabled() const { return _layout->ScrollViewMask->Enabled(); }

void SetupFlowPanel::SetMaskEnabled(bool enabled) { _layout->ScrollViewMask->SetEnabled(enabled); }

Engine::Ref<Tech::Flow::Transient> SetupFlowPanel::Enter(bool mirrored) {
    return PlayAnimation(mirrored ? "Back_Enter" : "Enter");
}

Engine::Ref<Tech::Flow::Transient> SetupFlowPanel::Exit(bool mirrored) {
    return PlayAnimation(mirrored ? "Back_Exit" : "Exit");
}

Engine::Ref<Tech::Flow::Transient> SetupFlowPanel::PlayAnimation(const std::string& trigger) {
    if (_layout->Animator && _layout->Animator->Controller())
        _layout->Animator->SetTrigger(trigger);
    // The panel's own motion: in from one side, out to the other, going back mirrored.
    const bool entering = trigger == "Enter" || trigger == "Back_Enter";
    const bool mirrored = trigger.starts_with("Back_");
    const float side = mirrored ? -1.0f : 1.0f;
    const float from = entering ? side * SlideDistance : 0.0f;
    const float to = entering ? 0.0f : -side * SlideDistance;
    Engine::Weak<Engine::UI::RectTransform> rect(SceneNode().GetComponent<Engine::UI::RectTransform>());
    rect->SetAnchoredPosition({from, 0});
    Engine::TweenOptions options;
    options.Time = SlideSeconds;
    options.Ease = entering ? Engine::EaseType::OutCubic : Engine::EaseType::InCubic;
    Engine::Tweener::ValueTo(&SceneNode(), from, to, options, [rect](float x) {
        if (auto* r = rect.Get())
            r->SetAnchoredPosition({x, 0});
    });
    return NewTimer(static_cast<int>(SlideSeconds * 1000.0f));
}

void SetupFlowPanel::UpdateButtonSpacer() {
    const bool anyButton =
        _layout->BackButtonSceneNode->ActiveSelf() || _layout->ContinueButtonSceneNode->ActiveSelf();
    _layout->ButtonSpacerLayoutElement->SetMinHeight(anyButton ? _tallestButton : 0.0f);
}

void SetupFlowPanel::RelocaliseButtonText() {
    if (!_layout)
        return;
    _layout->ContinueButtonLabel->SetText(LocalisationManager::GetLocalisation("SetupFlow/Common/Continue"));
    _layout->BackButtonLabel->SetText(LocalisationManager::GetLocalisation("SetupFlow/Common/Back"));
}

void SetupFlowPanel::SetHeader(const std::string& text) { _layout->Header->SetText(text); }

void SetupFlowPanel::Cleanup() {
    Back.Clear();
    Continue.Clear();
    RequestShowSetupFlowScreen.Clear();
    LocalisationManager::LanguageChangedAndLoaded().RemoveAll(this);
}

} // namespace Client::Screens::SetupFlow
