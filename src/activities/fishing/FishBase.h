#pragma once

#include "activities/LearningCategory.h"
#include "activities/WordAssets.h"
#include "activities/fishing/FishingParticles.h"

#include "learning/LearningElement.h"

#include "framework/animation/MotionPhysical.h"

#include <functional>
#include <vector>

namespace Client::Activities::Fishing {

class FishingActivity;
class FishingControl;
class FishingOtter;
class PelicanManager;

enum class FishActonState : int32_t { Stop = 0, Swimming = 1, Flying = 2 };

/// The common base of every fish: its swim along a lane, turning at the ends, and its
/// reactions to the bait. Ordinary fish carry a word's picture; special fish carry none and
/// always count as right.
class FishBase : public Tech::Vexel::MotionPhysical {
public:
    /// Fish flying to a pelican's mouth, and fish flying back to the water after a rejection;
    /// the bait refuses fish in either. They are the run's (FishingActivity::InFlight).
    std::vector<Engine::Weak<FishBase>>& FishListOnTheWayToPelican() const;
    std::vector<Engine::Weak<FishBase>>& FishListOnTheWayBack() const;
    static bool IsIn(const std::vector<Engine::Weak<FishBase>>& list, const FishBase& fish);
    static void Remove(std::vector<Engine::Weak<FishBase>>& list, const FishBase& fish);

    static constexpr float CrossfadeDuration = 0.2f;

    explicit FishBase(FishingActivity& activity);
    FishBase(const FishBase& other) = default;

    FishActonState ActionState = FishActonState::Stop;
    LearningCategory AnswerType = LearningCategory::Image;
    /// The word the fish carries; none for special fish.
    GameWorld::Learning::Core::Elements::LearningElementRef Answer;
    bool IsOnBait = false;
    /// World units a second; a lane's speed setter writes it for the fish in the lane.
    float Speed = 1.0f;
    bool GoRight = false;
    bool InTheAir = false;
    bool Tapable = true;
    bool IsLeaving = false;
    Engine::Weak<Engine::SceneObject> LineAnchor;
    Engine::Weak<Engine::SceneObject> SkinBodyJnt;

    virtual bool IsSpecialFish() const { return false; }
    virtual void BindLayoutObjects() = 0;
    virtual void Set(LearningCategory answerType,
                     GameWorld::Learning::Core::Elements::LearningElementRef answer,
                     Engine::Ref<WordAssets> assets) = 0;
    virtual void PullToPelican(glm::vec3 mouthPosition, PelicanManager& pelicanManager,
                               FishingControl& fishRod, std::function<void()> onPelicanResponseAnimated,
                               std::function<void(bool)> onComplete) = 0;
    virtual void PullToOtter(glm::vec3 mouthPosition, FishingOtter& otter, FishingControl& fishRod) = 0;
    virtual void Burst(PelicanManager& pelicanManager, std::function<void()> callback) = 0;
    /// Starts a swim from one lane end to the other; with shortening the far end is pulled in
    /// towards the middle of the hole.
    virtual void Spawn(glm::vec3 initial, glm::vec3 destination, bool shortenDestination,
                       bool rotateTweenEnabled);
    virtual void CleanBeforeGoingToPelicanMouth() { SetTapable(false); }
    virtual void SetTapable(bool tapable) { Tapable = tapable; }

    void SwimNormalSpeed();
    void SpeedUp();
    /// Shown the bait is coming: the bubble lights up and the fish swims at half speed.
    void SlowDown();
    void StopFish();
    void Bite();
    void Catch();
    /// Swims off the screen at double speed trailing bubbles, and deletes itself.
    void Leaves(bool stopAll);
    /// Whether the fish is on the screen or close to it.
    bool IsVisible() const;
    bool Perfect() const noexcept { return _perfect; }
    void SetPerfect(bool perfect);
    void TurnAround();
    /// The swim from where the fish is to the destination: a start-up, a cruise and a slowing
    /// end; a fish that will not turn (or a special one) swims on off the screen instead.
    void CreateSwimAction(float durationMultiplier, bool willTurnAround, bool attachBubbleParticle);
    /// Plays a state of the fish's animator with a cross-fade in the state's own time.
    void PlayState(std::string_view state, float normalisedCrossfade = CrossfadeDuration);
    int32_t TurnCount() const noexcept { return _turnCount; }
    glm::vec3 Destination() const noexcept { return _destination; }
    glm::vec3 InitialPosition() const noexcept { return _initialPosition; }
    /// The animator of the picture bubble; special fish have none.
    virtual void PlayBubbleActivate() {}
    glm::vec3 LineAnchorPosition() const;

protected:
    void PostInstantiate() override;
    FishingActivity& GetActivity() const;

    Engine::Weak<FishingActivity> _activity;
    Engine::Ref<FishPerfect> _perfectParticle;

private:
    glm::vec3 _initialPosition{0.0f};
    glm::vec3 _destination{0.0f};
    glm::vec3 _destinationRotation{0.0f};
    bool _perfect = false;
    int32_t _turnCount = 0;
};

} // namespace Client::Activities::Fishing
