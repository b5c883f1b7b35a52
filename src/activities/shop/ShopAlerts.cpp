#include "activities/shop/ShopAlerts.h"

#include "assets/Activities.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "framework/flow/Coroutine.h"
#include "framework/scene/GameCanvas.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace Client::Activities::OrvaneMart {

using Tech::Vexel::Assets::AssetKey;
namespace A = Client::Assets::Activities::OrvaneMart_;
namespace L = Client::Layouts::Activities::OrvaneMart::Physicals;

BaseAlert::BaseAlert(Tech::Vexel::Scope& scope, AssetKey mould, bool clamped)
    : CloneableWrapper(scope), _mould(std::move(mould)), _clamped(clamped) {}

Engine::UI::RectTransform& BaseAlert::Rect() {
    return *SceneNode().GetComponent<Engine::UI::RectTransform>();
}

Engine::SceneObject* BaseAlert::Find(std::string_view path) const {
    return HasSceneNode() ? SceneNode().Find(path) : nullptr;
}

void BaseAlert::PostInstantiate() {
    if (auto* arrow = Find("Arrow")) {
        _arrow = Engine::Weak<Engine::SceneObject>(arrow);
        arrow->SetActive(false);
    }
    Engine::TweenOptions pop;
    pop.Time = 0.35f;
    pop.Ease = Engine::EaseType::OutBack;
    Engine::Tweener::ScaleFrom(SceneNode(), glm::vec3(0.2f), pop);
}

void BaseAlert::Attach(IIndicatable& target, Tech::Vexel::Physical& targetPhysical) {
    _target = &target;
    Engine::Weak<BaseAlert> self(this);
    auto goal = [self](IIndicatable& t) {
        auto alert = self.Lock();
        return alert ? alert->Goal(t) : t.IndicationGoal();
    };
    Engine::Ref<Tech::Flow::Service> follow;
    if (_clamped)
        follow = Engine::New<UIIndicatorService>(target, *this, goal);
    else
        follow = Engine::New<UIIndicatorUnclampedService>(target, *this, goal);
    SetDependant(*follow);
    _follow = Engine::Weak<Tech::Flow::Transient>(follow.Get());
    // The alert goes with what it stands for.
    targetPhysical.SetDependant(*this);
    follow->Step();
}

void BaseAlert::StopFollowing() {
    if (auto* follow = _follow.Get(); follow && !follow->IsDeleted())
        follow->Delete();
}

Engine::Ref<Tech::Flow::Transient> BaseAlert::HideAndDelete() {
    if (_hiding)
        return nullptr;
    _hiding = true;
    return NewCoroutine(&BaseAlert::Hide, this);
}

Tech::Flow::Routine BaseAlert::Hide() {
    if (HasSceneNode()) {
        Engine::TweenOptions shrink;
        shrink.Time = 0.25f;
        shrink.Ease = Engine::EaseType::InBack;
        auto tween = Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(0.01f), shrink);
        co_yield 0.25f;
    }
    Delete();
}

void BaseAlert::DeleteAfter(float seconds) {
    Engine::Weak<BaseAlert> self(this);
    NewScheduleOncef(seconds, [self] {
        if (auto alert = self.Lock(); alert && !alert->IsDeleted())
            alert->HideAndDelete();
    });
}

AskForHelpAlert::AskForHelpAlert(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, AssetKey(A::Physicals::ThoughtBubble), true) {}

void AskForHelpAlert::PostInstantiate() {
    BaseAlert::PostInstantiate();
    L::ThoughtBubble::ThoughtBubbleLayout layout(SceneNode());
    if (auto* button = layout.Button.Get()) {
        Engine::Weak<AskForHelpAlert> self(this);
        button->OnClick.Add(this, [self] {
            auto alert = self.Lock();
            auto customer = alert ? alert->_customer.Lock() : nullptr;
            if (customer && !customer->IsDeleted() && customer->CanInteract())
                NPCs::Customer::GoAndHelp(*customer);
        });
    }
}

void AskForHelpAlert::Step() {
    BaseAlert::Step();
    auto customer = _customer.Lock();
    if (!customer || !HasSceneNode())
        return;
    L::ThoughtBubble::ThoughtBubbleLayout layout(SceneNode());
    // The ring shows the mood: green, then yellow, then red; an angry customer shouts.
    const float happiness = customer->Happiness();
    const bool angry = customer->IsAngry();
    Engine::Color mood = happiness > 0.5f    ? Engine::Color(0.45f, 0.8f, 0.35f, 1)
                         : happiness > 0.25f ? Engine::Color(1.0f, 0.78f, 0.2f, 1)
                                             : Engine::Color(0.93f, 0.3f, 0.25f, 1);
    if (auto* ring = layout.HappinessCircle.Get())
        ring->SetColor(mood);
    if (auto* question = layout.QuestionMark.Get())
        question->Owner().SetActive(!angry);
    if (auto* exclamation = layout.ExclamationMark.Get())
        exclamation->Owner().SetActive(angry);
}

TaskAlert::TaskAlert(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, AssetKey(A::Physicals::TaskBubble), false) {}

glm::vec3 TaskAlert::Goal(IIndicatable& target) { return target.IndicatedPhysical().Position() + _offset; }

void TaskAlert::SetData(const Engine::Ref<Engine::Texture>& picture, int32_t count) {
    _maximum = count;
    _current = 0;
    if (HasSceneNode() && picture) {
        L::TaskBubble::TaskBubbleLayout layout(SceneNode());
        if (auto* image = layout.ItemImage.Get())
            image->SetSprite(Engine::Sprite::Create(
                picture, static_cast<float>(std::max(picture->Width(), picture->Height())) / 100.0f));
    }
    Refresh();
}

void TaskAlert::AddOne() {
    ++_current;
    Refresh();
    if (HasSceneNode()) {
        Engine::TweenOptions punch;
        punch.Time = 0.4f;
        Engine::Tweener::PunchScale(SceneNode(), glm::vec3(0.3f), punch);
    }
}

void TaskAlert::Refresh() {
    if (!HasSceneNode())
        return;
    L::TaskBubble::TaskBubbleLayout layout(SceneNode());
    if (auto* text = layout.ItemAmount.Get())
        text->SetText(std::to_string(_current) + "/" + std::to_string(_maximum));
}

MoodAlert::MoodAlert(Tech::Vexel::Scope& scope, bool happy)
    : CloneableWrapper(scope, AssetKey(happy ? A::Physicals::HappinessAlert : A::Physicals::SadnessAlert),
                       false) {}

void MoodAlert::PostInstantiate() {
    BaseAlert::PostInstantiate();
    DeleteAfter(1.6f);
}

CollectRewardAlert::CollectRewardAlert(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, AssetKey(A::Physicals::CollectedReward), false) {}

Engine::Ref<Tech::Flow::Transient> CollectRewardAlert::Collect(glm::vec3 moneyIcon, glm::vec3 happyIcon,
                                                               NPCs::RewardType type) {
    return NewCoroutine(&CollectRewardAlert::Fly, this,
                        type == NPCs::RewardType::Money ? moneyIcon : happyIcon, type);
}

Tech::Flow::Routine CollectRewardAlert::Fly(glm::vec3 goal, NPCs::RewardType type) {
    if (!HasSceneNode())
        co_return;
    L::CollectedReward::CollectedRewardLayout layout(SceneNode());
    if (auto* money = layout.Money.Get())
        money->SetActive(type == NPCs::RewardType::Money);
    if (auto* happy = layout.Happy.Get())
        happy->SetActive(type == NPCs::RewardType::Happiness);
    // Shown over the customer for a moment, then off to the score board on its own.
    co_yield 0.5f;
    StopFollowing();
    auto& rect = Rect();
    const glm::vec2 start = rect.AnchoredPosition();
    const glm::vec2 end(goal.x, goal.y);
    for (float elapsed = 0; elapsed < FlightSeconds; elapsed += DeltaTimeSeconds()) {
        const float e =
            Engine::Ease(Engine::EaseType::InOutCubic, std::clamp(elapsed / FlightSeconds, 0.0f, 1.0f));
        rect.SetAnchoredPosition(start + (end - start) * e);
        co_yield nullptr;
    }
    rect.SetAnchoredPosition(end);
    Delete();
}

HazardIndicator::HazardIndicator(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, AssetKey(A::Physicals::HazardIndicator), true) {}

AlertCreator::AlertCreator(Tech::Vexel::Scope& scope)
    : _askForHelp(Engine::New<AskForHelpAlert>(scope)), _task(Engine::New<TaskAlert>(scope)),
      _happy(Engine::New<MoodAlert>(scope, true)), _sad(Engine::New<MoodAlert>(scope, false)),
      _reward(Engine::New<CollectRewardAlert>(scope)), _hazard(Engine::New<HazardIndicator>(scope)) {}

template <class T>
T* AlertCreator::CloneFor(const Engine::Ref<T>& master, IIndicatable& target,
                          Tech::Vexel::Physical& physical) {
    if (!master || !master->IsLoaded() || !physical.HasSceneNode())
        return nullptr;
    auto clone = Engine::Cast<T>(master->CloneInstantiate());
    if (!clone)
        return nullptr;
    clone->SetCanvasAsParent();
    clone->Attach(target, physical);
    return clone.Get();
}

AskForHelpAlert* AlertCreator::AskForHelp(NPCs::Customer& customer) {
    auto* alert = CloneFor(_askForHelp, customer, customer);
    if (alert)
        alert->SetInteractionTarget(customer);
    return alert;
}
TaskAlert* AlertCreator::Task(NPCs::Customer& customer) { return CloneFor(_task, customer, customer); }
BaseAlert* AlertCreator::Happy(NPCs::Customer& customer) { return CloneFor(_happy, customer, customer); }
BaseAlert* AlertCreator::Sad(NPCs::Customer& customer) { return CloneFor(_sad, customer, customer); }
CollectRewardAlert* AlertCreator::Reward(NPCs::Customer& customer) {
    return CloneFor(_reward, customer, customer);
}
HazardIndicator* AlertCreator::Hazard(IIndicatable& hazard, Tech::Vexel::Physical& physical) {
    return CloneFor(_hazard, hazard, physical);
}

} // namespace Client::Activities::OrvaneMart
