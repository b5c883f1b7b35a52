#pragma once

#include "activities/shop/Customer.h"
#include "activities/shop/alerts/ScreenClamping.h"

#include "framework/flow/Routine.h"
#include "framework/scene/Physical.h"

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {
class Animator;
class Texture;
} // namespace Engine

namespace Client {
struct Animation;
}

namespace Client::Activities::OrvaneMart {

class OrvaneMartSettings;

/// A canvas element over a customer or a hazard. What places it each frame is its kind's: held
/// inside the screen, following its target freely, or nothing (it places itself).
class BaseAlert : public Tech::Vexel::CloneableWrapper<BaseAlert, Tech::Vexel::Physical>,
                  public IIndicatorBase {
public:
    enum class IndicatorType : int32_t { None = 0, Unclamped = 1, Clamped = 2 };

    BaseAlert(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mould);
    BaseAlert(const BaseAlert& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mould; }
    bool CanvasObject() const override { return true; }

    Tech::Vexel::Physical& PositionedPhysical() override { return *this; }
    Engine::UI::RectTransform& Rect() override;
    Engine::SceneObject* Arrow() override { return nullptr; }
    IIndicatable& Indicatable() override { return *_target; }
    bool HasTarget() const noexcept { return _target != nullptr; }

    virtual IndicatorType IndicationType() const { return IndicatorType::None; }
    /// Whether the alert stands over the canvas's other elements instead of under them.
    virtual bool ShowOverOtherUI() const { return false; }
    /// Ends once the alert is gone; the base deletes it at once.
    virtual Engine::Ref<Tech::Flow::Transient> HideAndDelete();

    void SetTarget(IIndicatable& target) { _target = &target; }
    /// Stands at the target's own position with the offset added (in world units), instead of
    /// at the target's indication goal: bubbles side by side over one customer.
    void MakeIgnoreParentRotation(glm::vec3 offset);
    /// Where the alert belongs over its target.
    glm::vec3 Goal(IIndicatable& target) const;

protected:
    void PostInstantiate() override;
    /// The animator of the alert's root, when it has one.
    Engine::Animator* RootAnimator() const;
    /// Plays the state, waits while it plays, then deletes the alert.
    Engine::Ref<Tech::Flow::Transient> PlayAndDelete(const Animation& state);

private:
    Tech::Flow::Routine PlayThenDelete(const Animation* state);

    Tech::Vexel::Assets::AssetKey _mould;
    Engine::Weak<Engine::UI::RectTransform> _rect;
    bool _ignoreParentRotation = false;
    glm::vec3 _initialOffset{0};
    IIndicatable* _target = nullptr;
    bool _hiding = false;
};

/// The colour of a customer's mood: green while happy (above a half), yellow while so-so
/// (above a quarter), red when cross.
Engine::Color AlertMoodColour(float happiness);

/// The thought bubble of a customer waving for help: a question mark, turning to an
/// exclamation mark once the customer is cross enough, in a ring that empties with its
/// happiness and takes its mood's colour. Tapping it sends the child over; held at the screen's
/// edge it points the way and takes no taps.
class AskForHelpAlert : public Tech::Vexel::CloneableWrapper<AskForHelpAlert, BaseAlert> {
public:
    explicit AskForHelpAlert(Tech::Vexel::Scope& scope);
    AskForHelpAlert(const AskForHelpAlert& other) = default;

    IndicatorType IndicationType() const override { return IndicatorType::Clamped; }
    Engine::SceneObject* Arrow() override;
    Engine::Ref<Tech::Flow::Transient> HideAndDelete() override;

    /// `threshold`: the crossness (one less the happiness) from which the exclamation mark shows.
    void Initialize(float threshold, std::function<float()> getHappiness);
    void SetInteractionTarget(NPCs::Customer& customer);
    void Step() override;

private:
    void SetTappable(bool tappable);

    std::function<float()> _getHappiness;
    float _angrinessForExclamationMark = 0.66f;
    Engine::Weak<NPCs::Customer> _customer;
};

/// One line of a customer's shopping list over its head: the item's picture and how many of
/// them have reached the basket, in a ring of the customer's mood.
class TaskAlert : public Tech::Vexel::CloneableWrapper<TaskAlert, BaseAlert> {
public:
    explicit TaskAlert(Tech::Vexel::Scope& scope);
    TaskAlert(const TaskAlert& other) = default;

    IndicatorType IndicationType() const override { return IndicatorType::Clamped; }
    Engine::Ref<Tech::Flow::Transient> HideAndDelete() override;

    void Initialize(std::function<float()> getHappiness) { _getHappiness = std::move(getHappiness); }
    void SetData(const Engine::Ref<Engine::Texture>& iconTexture, int32_t maxValue);
    void IncrementTask();
    void UpdateText();
    void StartHideAndDelete() { HideAndDelete(); }
    int32_t Current() const noexcept { return _currentValue; }
    int32_t Maximum() const noexcept { return _maxValue; }
    void Step() override;

private:
    int32_t _currentValue = 0;
    int32_t _maxValue = 0;
    std::function<float()> _getHappiness;
};

/// A face that pops up over a customer and goes by itself once its animation is over.
class FaceAlert : public Tech::Vexel::CloneableWrapper<FaceAlert, BaseAlert> {
public:
    FaceAlert(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mould, const Animation& idle);
    FaceAlert(const FaceAlert& other) = default;
    IndicatorType IndicationType() const override { return IndicatorType::Clamped; }

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine WaitThenHide();

    const Animation* _idle;
};

/// A smile over a helped customer.
class HappinessAlert : public Tech::Vexel::CloneableWrapper<HappinessAlert, FaceAlert> {
public:
    explicit HappinessAlert(Tech::Vexel::Scope& scope);
    HappinessAlert(const HappinessAlert& other) = default;
};

/// A crying face over a customer kept waiting.
class SadnessAlert : public Tech::Vexel::CloneableWrapper<SadnessAlert, FaceAlert> {
public:
    explicit SadnessAlert(Tech::Vexel::Scope& scope);
    SadnessAlert(const SadnessAlert& other) = default;
};

/// A heart or a coin that flies from a customer to its icon on the score board.
class CollectRewardAlert : public Tech::Vexel::CloneableWrapper<CollectRewardAlert, BaseAlert> {
public:
    static constexpr float FlightSeconds = 0.3f;
    static constexpr float StartScale = 0.7f;
    explicit CollectRewardAlert(Tech::Vexel::Scope& scope);
    CollectRewardAlert(const CollectRewardAlert& other) = default;

    /// Ends once the reward has reached its icon (given as canvas positions) and is gone.
    Engine::Ref<Tech::Flow::Transient> Collect(glm::vec3 moneyIconPosition, glm::vec3 happyIconPosition,
                                               NPCs::RewardType rewardType);

private:
    Tech::Flow::Routine Fly(glm::vec3 destination, NPCs::RewardType rewardType);
};

/// The warning over a spilt bucket, standing over the spill wherever it is on the screen.
class HazardIndicator : public Tech::Vexel::CloneableWrapper<HazardIndicator, BaseAlert> {
public:
    explicit HazardIndicator(Tech::Vexel::Scope& scope);
    HazardIndicator(const HazardIndicator& other) = default;
    IndicatorType IndicationType() const override { return IndicatorType::Unclamped; }
};

/// Makes the alerts of one run from their masters, one master a kind, and keeps the live ones
/// in the order they were made: the newest stands over the older ones, and all of them under
/// the canvas's other elements.
class AlertCreator : public Engine::Object {
public:
    explicit AlertCreator(Tech::Vexel::Scope& scope);

    void PullSettings(const OrvaneMartSettings& settings);

    /// An alert over a customer; a thought bubble learns the customer's happiness and its
    /// threshold, a task bubble its happiness.
    template <class T>
    T* CreateAlertForNPC(NPCs::Customer& customer);
    /// An alert over anything else that can be pointed at (a hazard).
    template <class T>
    T* CreateAlertForPhysical(IIndicatable& indicatable);

    const std::vector<Engine::Weak<BaseAlert>>& CreatedAlerts() const noexcept { return _createdAlerts; }
    /// Hides the alerts over customers and hazards, and those made while hidden, or shows them
    /// again; the rewards on their way to the scores fly on. A close-up hides them, so nothing
    /// of the store's stands over the question or beside the clock.
    void SetAlertsShown(bool shown);
    bool AlertsShown() const noexcept { return _alertsShown; }
    /// The panels over the canvas (the clock, the scores) that an alert held in at the screen's
    /// edges keeps off, so that it is never hidden beneath one.
    void KeepOffPanels(std::function<std::vector<CanvasBox>()> panels) { _panels = std::move(panels); }

private:
    template <class T>
    T* CreateAlertBase(IIndicatable& target);
    template <class T>
    Engine::Ref<T> MasterFor() const;
    BaseAlert* Place(const Engine::Ref<BaseAlert>& clone, IIndicatable& target);
    /// The customer's happiness as it is when asked, 0 once it is gone.
    static std::function<float()> HappinessOf(NPCs::Customer& customer);

    std::vector<Engine::Weak<BaseAlert>> _createdAlerts;
    Engine::Ref<HappinessAlert> _happinessAlertMaster;
    Engine::Ref<SadnessAlert> _sadnessAlertMaster;
    Engine::Ref<AskForHelpAlert> _askForHelpAlertMaster;
    Engine::Ref<TaskAlert> _taskAlertMaster;
    Engine::Ref<CollectRewardAlert> _collectRewardAlert;
    Engine::Ref<HazardIndicator> _hazardIndicator;
    float _angrinessForExclamationMark = 0.66f;
    bool _alertsShown = true;
    std::function<std::vector<CanvasBox>()> _panels;
};

/// Logs that no master makes the kind of alert asked for.
void ReportUnhandledAlertType(std::string_view type);

template <class T>
Engine::Ref<T> AlertCreator::MasterFor() const {
    if constexpr (std::is_same_v<T, HappinessAlert>)
        return _happinessAlertMaster;
    else if constexpr (std::is_same_v<T, SadnessAlert>)
        return _sadnessAlertMaster;
    else if constexpr (std::is_same_v<T, AskForHelpAlert>)
        return _askForHelpAlertMaster;
    else if constexpr (std::is_same_v<T, TaskAlert>)
        return _taskAlertMaster;
    else if constexpr (std::is_same_v<T, CollectRewardAlert>)
        return _collectRewardAlert;
    else if constexpr (std::is_same_v<T, HazardIndicator>)
        return _hazardIndicator;
    else {
        ReportUnhandledAlertType(typeid(T).name());
        return nullptr;
    }
}

template <class T>
T* AlertCreator::CreateAlertBase(IIndicatable& target) {
    auto master = MasterFor<T>();
    if (!master || !master->IsLoaded() || !target.IndicatedPhysical().HasSceneNode())
        return nullptr;
    auto clone = Engine::Cast<T>(master->CloneInstantiate());
    if (!clone)
        return nullptr;
    return static_cast<T*>(Place(clone, target));
}

template <class T>
T* AlertCreator::CreateAlertForNPC(NPCs::Customer& customer) {
    auto* alert = CreateAlertBase<T>(customer);
    if (!alert)
        return nullptr;
    if constexpr (std::is_same_v<T, AskForHelpAlert>)
        alert->Initialize(_angrinessForExclamationMark, HappinessOf(customer));
    else if constexpr (std::is_same_v<T, TaskAlert>)
        alert->Initialize(HappinessOf(customer));
    return alert;
}

template <class T>
T* AlertCreator::CreateAlertForPhysical(IIndicatable& indicatable) {
    return CreateAlertBase<T>(indicatable);
}

} // namespace Client::Activities::OrvaneMart
