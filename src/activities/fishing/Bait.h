#pragma once

#include "layouts/FishingAndFireworks.h"

#include "framework/animation/MotionPhysical.h"

#include "engine/core/Event.h"

namespace Client::UiExtensions {
class ColliderListener;
}

namespace Client::Activities::Fishing {

class FishBase;
class FishingActivity;

/// The float the child sends after a fish by tapping it. It bobs where it rests, follows the
/// chosen fish's mouth, and its trigger tells the control which fish it reached.
class Bait : public Tech::Vexel::CloneableWrapper<Bait, Tech::Vexel::MotionPhysical> {
public:
    /// What a tutorial allows: no fish at all, or only one.
    struct TutorialData {
        bool BaitNoFishes = true;
        Engine::Weak<FishBase> BaitThisFishOnly;
    };

    static constexpr float TrailTime = 0.5f;
    /// How fast the float closes on where it is going.
    static constexpr float Speed = 5.0f;

    explicit Bait(FishingActivity& activity);
    Bait(const Bait& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    bool IsHeadingForFish = false;
    bool HaveControl = false;
    std::optional<TutorialData> Tutorial;
    /// Set when a fish was hooked: the next input step brings the float home.
    bool MouseButtonUp = false;
    Engine::Event<FishBase*> FishOnHitChanged;
    Engine::Event<> OnWillCatchOtherFish;
    Engine::Event<FishBase&> OnForceTriggerEnterFish;
    Engine::Event<FishBase&> OnFishTapped;

    Client::UiExtensions::ColliderListener& Listener() const;
    glm::vec3 StringAnchor() const { return Position(); }
    bool Visible() const noexcept { return _visible; }
    void SetVisible(bool visible);
    FishBase* FishOnHit() const noexcept { return _fishOnHit.Get(); }
    void SetFishOnHit(FishBase* fish);
    glm::vec3 DefaultPosition() const noexcept { return _defaultPosition; }
    glm::vec3 MoveToPoint() const noexcept { return _moveToPoint; }
    void Reset();
    /// Shows the trail for a second; none when hiding it.
    Engine::Ref<Tech::Flow::Timer> SetTrailVisible(bool visible);
    /// Bobs around the rest every second while no fish is chosen.
    void StartUpdating();
    /// The float rests in line with the rod's tip, at the hole's height and depth.
    void SetRodAnchorPoint(glm::vec3 rodAnchorPoint);
    void HandleInput();
    /// After a hook, or while the child has no control, the float drops its target and heads
    /// home; checked every frame as well as on input, so a frame without input misses nothing.
    bool ReturnHomeWhenDone();
    void HitFish(FishBase& fish);
    void ClearFishOnHit();
    /// One step of following, as every frame does.
    void UpdatePosition(float deltaSeconds);

protected:
    void PostInstantiate() override;

private:
    void ChangeBaitPosition();
    void HandleFishOnHitDeleted();

    std::optional<Layouts::Activities::Fishing::Physicals::Rods::Bait::BaitLayout> _layout;
    Engine::Weak<Client::UiExtensions::ColliderListener> _listener;
    Engine::Weak<FishingActivity> _activity;
    Engine::Weak<FishBase> _fishOnHit;
    Engine::Subscription _fishDeleted;
    glm::vec3 _defaultPosition{0.0f};
    glm::vec3 _moveToPoint{0.0f};
    bool _visible = true;
};

} // namespace Client::Activities::Fishing
