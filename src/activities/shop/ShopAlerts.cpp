/*
 * Makes the bubbles, faces, flying rewards and warnings that stand over customers and hazards, and
 * carries them through to their deletion. AlertCreator holds one master for each kind; a clone
 * goes through Place, which puts it on the canvas, ties it to its target, orders it among the live
 * alerts and starts the service that moves it, if its kind has one. Bubbles are handed a callback
 * for the happiness and read it in Step, so customers push nothing to them. HideAndDelete ends in
 * Delete, either at once or after a closing animation, and the Deleted event then takes the alert
 * off the creator's list.
 */
#include "activities/shop/ShopAlerts.h"

#include "animations/Activities/OrvaneMart/Physicals/Internals/HappinessAlert.h"
#include "animations/Activities/OrvaneMart/Physicals/Internals/SadnessAlert.h"
#include "animations/Activities/OrvaneMart/Physicals/Internals/Task_bubble.h"
#include "animations/Activities/OrvaneMart/Physicals/Internals/Thought_bubble.h"
#include "assets/Activities.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "activities/shop/OrvaneMartActivity.h"
#include "activities/shop/OrvaneMartSettings.h"

#include "app/animation/AnimationUtility.h"

#include "framework/flow/Coroutine.h"
#include "framework/scene/GameCanvas.h"

#include "engine/animation/Animator.h"
#include "engine/core/Diagnostics.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <string>

namespace Client::Activities::OrvaneMart {

using Tech::Vexel::Assets::AssetKey;
namespace A = Client::Assets::Activities::OrvaneMart_;
namespace L = Client::Layouts::Activities::OrvaneMart::Physicals;
namespace Anim = Client::Animations::Activities::OrvaneMart::Physicals::Internals;

BaseAlert::BaseAlert(Tech::Vexel::Scope& scope, AssetKey mould)
    : CloneableWrapper(scope), _mould(std::move(mould)) {}

// PostInstantiate fills the cached pointer. When it is empty the component is looked up again and
// dereferenced, so a caller needs an alert with a scene node that carries a RectTransform.
Engine::UI::RectTransform& BaseAlert::Rect() {
    if (auto* rect = _rect.Get())
        return *rect;
    return *SceneNode().GetComponent<Engine::UI::RectTransform>();
}

// Overrides must call this first, as FaceAlert does, or the cached rect stays empty and the pop is
// lost.
void BaseAlert::PostInstantiate() {
    _rect = Engine::Weak<Engine::UI::RectTransform>(SceneNode().GetComponent<Engine::UI::RectTransform>());
    // An alert without an animation of its own pops in.
    if (!RootAnimator()) {
        // The node grows from a scale of 0.2 to its own in 0.35 seconds, and OutBack carries it a
        // little past full size before it settles.
        Engine::TweenOptions pop;
        pop.Time = 0.35f;
        pop.Ease = Engine::EaseType::OutBack;
        Engine::Tweener::ScaleFrom(SceneNode(), glm::vec3(0.2f), pop);
    }
}

// Null both before the alert has a scene node and when its root has no Animator, so callers make
// one test for the two cases.
Engine::Animator* BaseAlert::RootAnimator() const {
    return HasSceneNode() ? SceneNode().GetComponent<Engine::Animator>() : nullptr;
}

// Only stores the offset. Goal reads it whenever the follow service asks, so this still takes
// effect on an alert that has already been placed.
void BaseAlert::MakeIgnoreParentRotation(glm::vec3 offset) {
    _initialOffset = offset;
    _ignoreParentRotation = true;
}

// The offset is added along the world's axes and doesn't turn with the target: with an offset of
// (1, 0, 0) and a target at (4, 2, 0) the goal is (5, 2, 0), whichever way the target faces.
glm::vec3 BaseAlert::Goal(IIndicatable& target) const {
    return _ignoreParentRotation ? target.IndicatedPhysical().Position() + _initialOffset
                                 : target.IndicationGoal();
}

// Null tells the caller that there is nothing to wait for. A repeated call finds the alert deleted
// and does nothing.
Engine::Ref<Tech::Flow::Transient> BaseAlert::HideAndDelete() {
    if (!IsDeleted())
        Delete();
    return nullptr;
}

// _hiding lets the closing animation start once only. A second call gets null even while the first
// animation is still playing, so null means that this call started nothing, not that the alert is
// gone. The state is handed on by address and has to outlive the coroutine.
Engine::Ref<Tech::Flow::Transient> BaseAlert::PlayAndDelete(const Animation& state) {
    if (_hiding || IsDeleted())
        return nullptr;
    _hiding = true;
    return NewCoroutine(&BaseAlert::PlayThenDelete, this, &state);
}

Tech::Flow::Routine BaseAlert::PlayThenDelete(const Animation* state) {
    // A root with no animator, or one without this state on layer 0, skips the wait and the alert
    // is deleted straight away.
    if (auto* animator = RootAnimator(); animator && animator->HasState(0, state->Name))
        co_yield AnimationUtility::NewAnimation(*animator, *this, *state);
    Delete();
}

// Both bounds are exclusive: 0.6 is green, exactly 0.5 is already yellow, and exactly 0.25 is
// already red.
Engine::Color AlertMoodColour(float happiness) {
    if (happiness > 0.5f)
        return Engine::Color(0, 1, 0, 1);
    if (happiness > 0.25f)
        return Engine::Color(1, 0.92156863f, 0.015686275f, 1);
    return Engine::Color(1, 0, 0, 1);
}

namespace {

/// The mood ring: as full as the customer is happy, in its mood's colour.
void ShowMood(Engine::UI::Image* ring, float happiness) {
    if (!ring)
        return;
    ring->SetFillMethod(Engine::UI::Image::FillMethod::Radial360);
    // Only the fill needs clamping. The colour takes the raw value, since anything above 1 is
    // green and anything below 0 is red in any case.
    ring->SetFillAmount(std::clamp(happiness, 0.0f, 1.0f));
    ring->SetColor(AlertMoodColour(happiness));
}

} // namespace

AskForHelpAlert::AskForHelpAlert(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, AssetKey(A::Physicals::ThoughtBubble)) {}

Engine::SceneObject* AskForHelpAlert::Arrow() {
    return HasSceneNode() ? L::ThoughtBubble::ThoughtBubbleLayout(SceneNode()).ArrowObject.Get() : nullptr;
}

// Until this has run there is no callback and Step leaves the bubble's look alone.
// CreateAlertForNPC calls it right after the clone is placed.
void AskForHelpAlert::Initialize(float threshold, std::function<float()> getHappiness) {
    _angrinessForExclamationMark = threshold;
    _getHappiness = std::move(getHappiness);
}

// Needs the scene node for the button: without one the customer is remembered, but neither the tap
// handler nor the clamp handler is set.
void AskForHelpAlert::SetInteractionTarget(NPCs::Customer& customer) {
    _customer = Engine::Weak<NPCs::Customer>(&customer);
    if (!HasSceneNode())
        return;
    L::ThoughtBubble::ThoughtBubbleLayout layout(SceneNode());
    if (auto* button = layout.ThoughtBubbleButton.Get()) {
        // The handlers are stored in the bubble and its button, so they hold the bubble weakly; a
        // strong reference would make the bubble keep itself alive.
        Engine::Weak<AskForHelpAlert> self(this);
        button->OnClick.Add(this, [self] {
            // Everything is checked when the tap comes, not when the handler is added, because by
            // then the customer may have gone or may no longer be open to help.
            auto alert = self.Lock();
            auto target = alert ? alert->_customer.Lock() : nullptr;
            if (target && !target->IsDeleted() && target->CanInteract())
                NPCs::Customer::GoAndHelp(*target);
        });
    }
    Engine::Weak<AskForHelpAlert> self(this);
    // Called with true when the bubble becomes held at the screen's edge and with false when it
    // comes free, hence the negation for tappable.
    ClampStateSwitched = [self](bool heldIn) {
        if (auto alert = self.Lock(); alert && !alert->IsDeleted())
            alert->SetTappable(!heldIn);
    };
}

void AskForHelpAlert::SetTappable(bool tappable) {
    if (!HasSceneNode())
        return;
    L::ThoughtBubble::ThoughtBubbleLayout layout(SceneNode());
    if (auto* button = layout.ThoughtBubbleButton.Get()) {
        button->SetInteractable(tappable);
        // The image stops being a raycast target as well, so a bubble held at the edge doesn't
        // catch a tap meant for what lies beneath it.
        if (auto* image = button->Owner().GetComponent<Engine::UI::Image>())
            image->SetRaycastTarget(tappable);
    }
}

void AskForHelpAlert::Step() {
    BaseAlert::Step();
    if (!_getHappiness || !HasSceneNode())
        return;
    L::ThoughtBubble::ThoughtBubbleLayout layout(SceneNode());
    const float happiness = _getHappiness();
    const Engine::Color mood = AlertMoodColour(happiness);
    ShowMood(layout.HappinessCircle.Get(), happiness);
    for (auto* image :
         {layout.ExclamationMarkImage.Get(), layout.ArrowOutline.Get(), layout.QuestionMarkImage.Get()})
        if (image)
            image->SetColor(mood);
    // Compares crossness, not happiness. With a threshold of 0.66, a happiness of 0.4 gives 0.6
    // and keeps the question mark, while 0.3 gives 0.7 and brings the exclamation mark.
    const bool exclaim = 1.0f - happiness >= _angrinessForExclamationMark;
    // The question mark should be active exactly when exclaim is false, so equality means it is in
    // the wrong state. SetActive is called only then, not on each step.
    if (auto* question = layout.QuestionMarkObject.Get(); question && question->ActiveSelf() == exclaim)
        question->SetActive(!exclaim);
    if (auto* exclamation = layout.ExclamationMarkObject.Get();
        exclamation && exclamation->ActiveSelf() != exclaim)
        exclamation->SetActive(exclaim);
}

Engine::Ref<Tech::Flow::Transient> AskForHelpAlert::HideAndDelete() {
    return PlayAndDelete(Anim::Thought_bubble::ThoughtBubbleAnimations::ThoughtBubbleDisappear);
}

TaskAlert::TaskAlert(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, AssetKey(A::Physicals::TaskBubble)) {}

// The maximum is stored and the text refreshed even when there is no icon or no scene node. The
// current count is left as it is.
void TaskAlert::SetData(const Engine::Ref<Engine::Texture>& iconTexture, int32_t maxValue) {
    _maxValue = maxValue;
    if (HasSceneNode() && iconTexture) {
        L::TaskBubble::TaskBubbleLayout layout(SceneNode());
        // The longer side sets the sprite's scale value, so wide and tall icons are treated alike:
        // a 512 by 256 texture and a 256 by 512 one both give 5.12.
        if (auto* image = layout.ItemImage.Get())
            image->SetSprite(Engine::Sprite::Create(
                iconTexture,
                static_cast<float>(std::max(iconTexture->Width(), iconTexture->Height())) / 100.0f));
    }
    UpdateText();
}

// The count isn't capped here; keeping it within the maximum is up to the caller.
void TaskAlert::IncrementTask() {
    ++_currentValue;
    UpdateText();
}

// Shows the count as "2/3". Without a scene node the numbers are still kept, and the next call
// that finds a node shows them.
void TaskAlert::UpdateText() {
    if (!HasSceneNode())
        return;
    L::TaskBubble::TaskBubbleLayout layout(SceneNode());
    if (auto* text = layout.ItemAmountText.Get())
        text->SetText(std::to_string(_currentValue) + "/" + std::to_string(_maxValue));
}

void TaskAlert::Step() {
    BaseAlert::Step();
    if (!_getHappiness || !HasSceneNode())
        return;
    const float happiness = _getHappiness();
    L::TaskBubble::TaskBubbleLayout layout(SceneNode());
    if (auto* animator = layout.Animator.Get())
        animator->SetFloat(Anim::Task_bubble::TaskBubbleAnimations::Parameters::Happiness,
                           happiness > 0 ? 1.0f - happiness : 0.0f);
    ShowMood(layout.HappinessCircle.Get(), happiness);
}

Engine::Ref<Tech::Flow::Transient> TaskAlert::HideAndDelete() {
    return PlayAndDelete(Anim::Task_bubble::TaskBubbleAnimations::TaskBubbleDisappear);
}

// The idle state is kept by address and copied as a pointer into each clone, so it must outlive
// them all.
FaceAlert::FaceAlert(Tech::Vexel::Scope& scope, AssetKey mould, const Animation& idle)
    : CloneableWrapper(scope, std::move(mould)), _idle(&idle) {}

// Each clone starts its own countdown as soon as it has a scene node, so whoever creates a face
// has no need to hide it.
void FaceAlert::PostInstantiate() {
    BaseAlert::PostInstantiate();
    NewCoroutine(&FaceAlert::WaitThenHide, this);
}

Tech::Flow::Routine FaceAlert::WaitThenHide() {
    // The face stays for as long as the idle state plays. Without an animator there is nothing to
    // wait for and it goes at once.
    if (auto* animator = RootAnimator())
        co_yield AnimationUtility::WaitWhileAnimStateIs(*animator, *this, *_idle);
    HideAndDelete();
}

HappinessAlert::HappinessAlert(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, AssetKey(A::Physicals::HappinessAlert),
                       Anim::HappinessAlert::HappinessAlertAnimations::HappinessIdle) {}

SadnessAlert::SadnessAlert(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, AssetKey(A::Physicals::SadnessAlert),
                       Anim::SadnessAlert::SadnessAlertAnimations::SadnessIdle) {}

// This kind keeps the base's IndicatorType::None, so Place starts no follow service that would
// pull against the flight in Fly.
CollectRewardAlert::CollectRewardAlert(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, AssetKey(A::Physicals::CollectedReward)) {}

// Both icon positions are passed in and the type picks one: Money flies to the money icon, any
// other type to the happy icon.
Engine::Ref<Tech::Flow::Transient> CollectRewardAlert::Collect(glm::vec3 moneyIconPosition,
                                                               glm::vec3 happyIconPosition,
                                                               NPCs::RewardType rewardType) {
    return NewCoroutine(&CollectRewardAlert::Fly, this,
                        rewardType == NPCs::RewardType::Money ? moneyIconPosition : happyIconPosition,
                        rewardType);
}

Tech::Flow::Routine CollectRewardAlert::Fly(glm::vec3 destination, NPCs::RewardType rewardType) {
    if (!HasSceneNode())
        co_return;
    L::CollectedReward::CollectedRewardLayout layout(SceneNode());
    if (auto* money = layout.Money.Get())
        money->SetActive(rewardType == NPCs::RewardType::Money);
    if (auto* happy = layout.Happy.Get())
        happy->SetActive(rewardType == NPCs::RewardType::Happiness);
    // Comes before the position is set, because an anchored position is measured against the
    // parent, and both the start and the destination are canvas positions.
    SetCanvasAsParent();
    auto& rect = Rect();
    if (HasTarget())
        rect.SetAnchoredPosition(
            Tech::Vexel::GameCanvas::WorldToCanvas(Indicatable().IndicatedPhysical().Position()));
    // The full scale is read before the node is shrunk, as it is the size the tween returns to: a
    // scale of 1 drops to 0.7 and is back at 1 on arrival.
    const glm::vec3 scale = SceneNode().GetTransform().LocalScale();
    SceneNode().GetTransform().SetLocalScale(scale * StartScale);
    // Off the screen, it starts at the edge nearest to the customer.
    UIScreenClamper(*this, CanvasSpace::Game()).ClampToScreen();
    Engine::TweenOptions options;
    options.Time = FlightSeconds;
    options.Ease = Engine::EaseType::Linear;
    Engine::Tweener::ScaleTo(SceneNode(), scale, options);
    // The tween's callback may run after the alert has been deleted from elsewhere, so it holds
    // the rect weakly and then does nothing.
    Engine::Weak<Engine::UI::RectTransform> weakRect(&rect);
    // Read after the clamp. Taken earlier, it would start the flight from a point off the screen.
    const glm::vec2 start = rect.AnchoredPosition();
    auto move = Engine::Tweener::ValueTo(&SceneNode(), glm::vec3(start, 0), destination, options,
                                         [weakRect](glm::vec3 at) {
                                             if (auto* r = weakRect.Get())
                                                 r->SetAnchoredPosition(glm::vec2(at));
                                         });
    // Yields once per step until the tween is done, and only then deletes the reward, so a caller
    // waiting on Collect resumes after the arrival.
    while (move && !move->IsDone())
        co_yield nullptr;
    Delete();
}

HazardIndicator::HazardIndicator(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, AssetKey(A::Physicals::HazardIndicator)) {}

// MasterFor calls this for a type it has no branch for and then returns null, so the creation call
// gives its caller null as well.
void ReportUnhandledAlertType(std::string_view type) {
    Engine::Diagnostics::Report(Engine::Severity::Error, "OrvaneMart",
                                std::string(OrvaneMartActivity::LogPrefix) + " Unhandled alert type " +
                                    std::string(type));
}

// Only makes the masters. CreateAlertBase returns null for a kind until its master is loaded, so
// callers have to expect that.
AlertCreator::AlertCreator(Tech::Vexel::Scope& scope)
    : _happinessAlertMaster(Engine::New<HappinessAlert>(scope)),
      _sadnessAlertMaster(Engine::New<SadnessAlert>(scope)),
      _askForHelpAlertMaster(Engine::New<AskForHelpAlert>(scope)),
      _taskAlertMaster(Engine::New<TaskAlert>(scope)),
      _collectRewardAlert(Engine::New<CollectRewardAlert>(scope)),
      _hazardIndicator(Engine::New<HazardIndicator>(scope)) {}

// The threshold is copied into each thought bubble when it is made, so a change here reaches later
// bubbles only.
void AlertCreator::PullSettings(const OrvaneMartSettings& settings) {
    _angrinessForExclamationMark = settings.AngrinessToBeginShowingExclamationMark;
}

// Holds the customer weakly, so a bubble doesn't keep it alive. The 0 returned once it is gone
// gives an empty red ring.
std::function<float()> AlertCreator::HappinessOf(NPCs::Customer& customer) {
    Engine::Weak<NPCs::Customer> weak(&customer);
    return [weak] {
        auto c = weak.Lock();
        return c ? c->Happiness() : 0.0f;
    };
}

namespace {

/// Whether a close-up hides the alert: all but a reward on its way to the scores.
bool HiddenByCloseUp(const BaseAlert& alert) { return !dynamic_cast<const CollectRewardAlert*>(&alert); }

} // namespace

// The flag is stored as well as applied, since Place reads it to hide alerts made later, while the
// loop deals with those already there.
void AlertCreator::SetAlertsShown(bool shown) {
    _alertsShown = shown;
    for (const auto& weak : _createdAlerts)
        if (auto* alert = weak.Get();
            alert && !alert->IsDeleted() && alert->HasSceneNode() && HiddenByCloseUp(*alert))
            alert->SceneNode().SetActive(shown);
}

BaseAlert* AlertCreator::Place(const Engine::Ref<BaseAlert>& clone, IIndicatable& target) {
    clone->SetCanvasAsParent();
    if (!_alertsShown && clone->HasSceneNode() && HiddenByCloseUp(*clone))
        clone->SceneNode().SetActive(false);
    // Must come before the follow service is made: Indicatable() dereferences the target set here.
    clone->SetTarget(target);
    // The alert goes with what it stands for, and leaves the list when it goes.
    target.IndicatedPhysical().SetDependant(*clone);
    // An alert may outlive the creator, so the handler holds it weakly and does nothing once it is
    // gone.
    Engine::Weak<AlertCreator> self(this);
    clone->Deleted.Add(this, [self](Tech::Flow::Transient& gone) {
        auto creator = self.Lock();
        if (!creator)
            return;
        // Sweeps out entries whose alert no longer exists along with the one now going.
        std::erase_if(creator->_createdAlerts, [&gone](const Engine::Weak<BaseAlert>& alert) {
            return !alert.Get() || alert.Get() == &gone;
        });
    });
    // The new alert goes to the end of the list. With A, B and C listed, the loop below moves C to
    // the front, then B, then A, which leaves the siblings as A, B, C and then the rest.
    _createdAlerts.emplace_back(clone.Get());
    // The alerts stand before the canvas's other elements, oldest first, so the newest is drawn
    // over older ones and under everything else.
    for (auto it = _createdAlerts.rbegin(); it != _createdAlerts.rend(); ++it)
        if (auto* alert = it->Get(); alert && alert->HasSceneNode())
            alert->SceneNode().SetAsFirstSibling();
    // Has to follow the first pass, which has just moved these to the front too. It runs oldest
    // first, so the newest of them ends up last and is drawn on top.
    for (const auto& weak : _createdAlerts)
        if (auto* alert = weak.Get(); alert && alert->ShowOverOtherUI() && alert->HasSceneNode())
            alert->SceneNode().SetAsLastSibling();
    // Weak, because the service belongs to the alert and a strong reference would tie the two in a
    // cycle. With the alert gone, the target's own goal is used.
    Engine::Weak<BaseAlert> weakAlert(clone.Get());
    auto goal = [weakAlert](IIndicatable& t) {
        auto alert = weakAlert.Lock();
        return alert ? alert->Goal(t) : t.IndicationGoal();
    };
    Engine::Ref<Tech::Flow::Service> follow;
    switch (clone->IndicationType()) {
    case BaseAlert::IndicatorType::Clamped: {
        auto canvas = CanvasSpace::Game();
        // The function is copied into the service, so KeepOffPanels must be called before an alert
        // is made for that alert to keep off the panels.
        canvas.Panels = _panels;
        follow = Engine::New<UIIndicatorService>(target, *clone, goal, nullptr, std::move(canvas));
        break;
    }
    case BaseAlert::IndicatorType::Unclamped:
        follow = Engine::New<UIIndicatorUnclampedService>(target, *clone, goal);
        break;
    case BaseAlert::IndicatorType::None: break;
    }
    // Ties the service to the alert, so the following ends when the alert goes. For
    // IndicatorType::None there is no service and the alert stays where its own code puts it.
    if (follow)
        clone->SetDependant(*follow);
    // A borrowed pointer: the creator's list is weak as well, so a caller that keeps it must allow
    // for the alert being deleted.
    return clone.Get();
}

} // namespace Client::Activities::OrvaneMart
