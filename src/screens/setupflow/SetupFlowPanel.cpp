/*
 * Drives the frame shared by the first-run questions: back and continue buttons, header, scroll
 * mask and slide animations. Button clicks become events that the owner of the panel listens to,
 * while Prepare, Finish and Shown are steps that derived panels extend. The layout exists only
 * after PostInstantiate, and apart from SetInteractable and RelocaliseButtonText the methods here
 * that use it expect it to be there. Deletion drops the subscribers and the language subscription.
 */
#include "screens/setupflow/SetupFlowPanel.h"

#include "app/localisation/LocalisationManager.h"

#include "animations/Screens/SetupFlow/ContentPanel.h"
#include "assets/Screens.h"

#include "app/animation/AnimationUtility.h"

#include "app/widgets/TeacherDashboardText.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Screens::SetupFlow {

using Client::Localisation::LocalisationManager;
using PanelTriggers =
    Client::Animations::Screens::SetupFlow::ContentPanel::ContentPanelAnimations::Parameters;

SetupFlowPanel::SetupFlowPanel(Tech::Vexel::Scope& scope, std::shared_ptr<const SetupFlowSettings> settings)
    : Physical(scope), _settings(std::move(settings)) {
    // Subscribed before the layout exists, so a language change can arrive on a panel that was
    // never instantiated; RelocaliseButtonText checks for that.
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

    // Measured once and kept for UpdateButtonSpacer. With heights of 80 and 96 the spacer uses 96,
    // whichever button is showing.
    _tallestButton = std::max(_layout->BackButtonRectTransform->GetRect().height,
                              _layout->ContinueButtonRectTransform->GetRect().height);
}

void SetupFlowPanel::SetInteractable(bool interactable) {
    // The flag is kept even without a layout, so Interactable answers correctly at any time; the
    // buttons themselves are touched only once they exist.
    _interactable = interactable;
    if (!_layout)
        return;
    _layout->BackButton->SetInteractable(interactable);
    _layout->ContinueButton->SetInteractable(interactable);
}

Tech::Flow::Routine SetupFlowPanel::Prepare() {
    // Brings the labels and the spacer up to date before the panel enters, since button visibility
    // may have been set since the last visit. Overrides should run this base step too.
    RelocaliseButtonText();
    UpdateButtonSpacer();
    co_return;
}

Tech::Flow::Routine SetupFlowPanel::Finish() { co_return; }

Tech::Flow::Routine SetupFlowPanel::Shown() { co_return; }

void SetupFlowPanel::SetContinueActive(bool active) {
    _layout->ContinueButton->Owner().SetActive(active);
    // The spacer depends on which buttons are active, so it is recomputed after each change, not
    // before.
    UpdateButtonSpacer();
}

void SetupFlowPanel::SetBackActive(bool active) {
    _layout->BackButton->Owner().SetActive(active);
    UpdateButtonSpacer();
}

void SetupFlowPanel::InvokeContinueEvent() {
    // Does nothing without a subscriber.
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
    // Mirrored selects the separate triggers for going back, so both directions have their own
    // clip.
    return PlayAnimation(std::string(mirrored ? PanelTriggers::BackEnter : PanelTriggers::Enter));
}

Engine::Ref<Tech::Flow::Transient> SetupFlowPanel::Exit(bool mirrored) {
    return PlayAnimation(std::string(mirrored ? PanelTriggers::BackExit : PanelTriggers::Exit));
}

Engine::Ref<Tech::Flow::Transient> SetupFlowPanel::PlayAnimation(const std::string& trigger) {
    // Each slide's clip is named after its trigger, so the wait lasts exactly the slide.
    int length = 0;
    // Without an animator the length stays 0, and the caller still gets a timer to wait on instead
    // of a null reference.
    if (auto* animator = _layout->Animator.Get()) {
        animator->SetTrigger(trigger);
        length = Client::AnimationUtility::GetAnimationLength(*animator, trigger);
    }
    return NewTimer(length);
}

void SetupFlowPanel::UpdateButtonSpacer() {
    // One visible button is enough to reserve the full height, so the content does not shift when
    // the other one appears or goes. With both hidden the minimum height drops to 0 and the space
    // is given back.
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
    // Handlers attached by the owner go first, so nothing more is raised to them from a deleted
    // panel. The last line matters most: the language event outlives the panel, and its handler
    // captures this.
    Back.Clear();
    Continue.Clear();
    RequestShowSetupFlowScreen.Clear();
    LocalisationManager::LanguageChangedAndLoaded().RemoveAll(this);
}

} // namespace Client::Screens::SetupFlow
