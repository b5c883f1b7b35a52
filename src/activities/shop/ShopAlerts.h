#pragma once

#include "activities/shop/Customer.h"
#include "activities/shop/alerts/ScreenClamping.h"

#include "framework/flow/Routine.h"
#include "framework/scene/Physical.h"

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Engine {
class Texture;
namespace UI {
class Image;
class UIText;
} // namespace UI
} // namespace Engine

namespace Client::Activities::OrvaneMart {

/// A canvas element over a customer or a hazard, kept where its target is on screen. It pops
/// in, and `HideAndDelete` shrinks it away.
class BaseAlert : public Tech::Vexel::CloneableWrapper<BaseAlert, Tech::Vexel::Physical>,
                  public IIndicatorBase {
public:
    BaseAlert(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mould, bool clamped);
    BaseAlert(const BaseAlert& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mould; }
    bool CanvasObject() const override { return true; }

    Tech::Vexel::Physical& PositionedPhysical() override { return *this; }
    Engine::UI::RectTransform& Rect() override;
    Engine::SceneObject* Arrow() override { return _arrow.Get(); }
    IIndicatable& Indicatable() override { return *_target; }

    /// Starts following the target; the alert goes with it.
    void Attach(IIndicatable& target, Tech::Vexel::Physical& targetPhysical);
    Engine::Ref<Tech::Flow::Transient> HideAndDelete();
    /// Goes by itself after the time.
    void DeleteAfter(float seconds);
    /// Stays where it is on screen from now on.
    void StopFollowing();

protected:
    void PostInstantiate() override;
    virtual glm::vec3 Goal(IIndicatable& target) { return target.IndicationGoal(); }

    Engine::SceneObject* Find(std::string_view path) const;

private:
    Tech::Flow::Routine Hide();

    Tech::Vexel::Assets::AssetKey _mould;
    bool _clamped;
    IIndicatable* _target = nullptr;
    Engine::Weak<Engine::SceneObject> _arrow;
    Engine::Weak<Tech::Flow::Transient> _follow;
    bool _hiding = false;
};

/// The thought bubble of a customer waving for help: a question mark, turning to an
/// exclamation mark once the customer is angry, in a ring of its mood's colour. Tapping it
/// asks the child to go and help.
class AskForHelpAlert : public Tech::Vexel::CloneableWrapper<AskForHelpAlert, BaseAlert> {
public:
    explicit AskForHelpAlert(Tech::Vexel::Scope& scope);
    AskForHelpAlert(const AskForHelpAlert& other) = default;

    void SetInteractionTarget(NPCs::Customer& customer) {
        _customer = Engine::Weak<NPCs::Customer>(&customer);
    }
    void Step() override;

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<NPCs::Customer> _customer;
};

/// One line of a customer's shopping list over its head: the item's picture and how many of
/// them have reached the basket.
class TaskAlert : public Tech::Vexel::CloneableWrapper<TaskAlert, BaseAlert> {
public:
    explicit TaskAlert(Tech::Vexel::Scope& scope);
    TaskAlert(const TaskAlert& other) = default;

    void SetData(const Engine::Ref<Engine::Texture>& picture, int32_t count);
    void AddOne();
    int32_t Current() const noexcept { return _current; }
    int32_t Maximum() const noexcept { return _maximum; }
    void SetOffset(glm::vec3 offset) { _offset = offset; }

protected:
    glm::vec3 Goal(IIndicatable& target) override;

private:
    void Refresh();

    int32_t _current = 0;
    int32_t _maximum = 0;
    glm::vec3 _offset{0};
};

/// A smile or a frown that pops up over a customer and goes.
class MoodAlert : public Tech::Vexel::CloneableWrapper<MoodAlert, BaseAlert> {
public:
    MoodAlert(Tech::Vexel::Scope& scope, bool happy);
    MoodAlert(const MoodAlert& other) = default;

protected:
    void PostInstantiate() override;
};

/// A heart or a coin that flies from a customer to its icon on the score board.
class CollectRewardAlert : public Tech::Vexel::CloneableWrapper<CollectRewardAlert, BaseAlert> {
public:
    static constexpr float FlightSeconds = 0.9f;
    explicit CollectRewardAlert(Tech::Vexel::Scope& scope);
    CollectRewardAlert(const CollectRewardAlert& other) = default;

    /// Ends once the reward has reached its icon (given as canvas positions).
    Engine::Ref<Tech::Flow::Transient> Collect(glm::vec3 moneyIcon, glm::vec3 happyIcon,
                                               NPCs::RewardType type);

private:
    Tech::Flow::Routine Fly(glm::vec3 goal, NPCs::RewardType type);
};

/// The marker over a spilt bucket, held inside the screen with an arrow towards it.
class HazardIndicator : public Tech::Vexel::CloneableWrapper<HazardIndicator, BaseAlert> {
public:
    explicit HazardIndicator(Tech::Vexel::Scope& scope);
    HazardIndicator(const HazardIndicator& other) = default;
};

/// Makes the alerts of one run from their masters.
class AlertCreator : public Engine::Object {
public:
    explicit AlertCreator(Tech::Vexel::Scope& scope);

    AskForHelpAlert* AskForHelp(NPCs::Customer& customer);
    TaskAlert* Task(NPCs::Customer& customer);
    BaseAlert* Happy(NPCs::Customer& customer);
    BaseAlert* Sad(NPCs::Customer& customer);
    CollectRewardAlert* Reward(NPCs::Customer& customer);
    HazardIndicator* Hazard(IIndicatable& hazard, Tech::Vexel::Physical& physical);

private:
    template <class T>
    static T* CloneFor(const Engine::Ref<T>& master, IIndicatable& target, Tech::Vexel::Physical& physical);

    Engine::Ref<AskForHelpAlert> _askForHelp;
    Engine::Ref<TaskAlert> _task;
    Engine::Ref<MoodAlert> _happy;
    Engine::Ref<MoodAlert> _sad;
    Engine::Ref<CollectRewardAlert> _reward;
    Engine::Ref<HazardIndicator> _hazard;
};

} // namespace Client::Activities::OrvaneMart
