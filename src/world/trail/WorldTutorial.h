#pragma once

#include "activities/TutorialSequence.h"
#include "activities/UITutorialSpots.h"

namespace Client::Areas {
class World;
}

namespace Client::Areas::Tutorials {

/// The hub's lessons for a new child: tapping to walk, shown on the trail near the fountain.
class WorldTutorial : public Activities::UITutorialSpots {
public:
    explicit WorldTutorial(Tech::Vexel::Scope& scope);

    /// Has the hub make this tutorial with its objects; start-up calls it once.
    static void Install();

protected:
    void PostInstantiate() override;
};

/// While the child is near the fountain area, a tapping circle on the trail and the hand show
/// where to tap; the hint goes while the child walks and comes back when the walk ends, until
/// a walk has taken the child farther than `AreaRange` from the fountain area's centre.
class TappingToWalk : public Activities::TutorialSequence {
public:
    static constexpr const char* Key = "WorldTutorial_DidTapToWalk";
    static constexpr float AreaRange = 8.0f;

    TappingToWalk(Activities::UITutorial& tutorial, Tech::Vexel::Scope& scope);

    /// Queues the lesson unless it was seen, is queued, or this is the classroom edition.
    static bool Add(Activities::UITutorial& tutorial, Tech::Vexel::Scope& scope);

    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    bool InvolvingAdaptiveLearning() const override { return false; }

    /// Whether the hint shows now, and where its circle stands.
    bool HintShowing() const;
    /// Whether the running lesson shows its hint now.
    static bool HintShown();
    static glm::vec3 FountainAreaCentre();

private:
    void CreateTappingForReal();
    void CreateTapping();
    void DismissByWalking(Tech::Flow::Transient& journey);
    void DismissByHolding(Tech::Flow::Transient& holding);
    void PauseByInteruption();
    void ResumeByInteruption();
    void DeleteTapping();
    void Unsubscribe();
    void SetBotsIgnoreRaycast(bool ignore);
    bool PlayerNear() const;

    Engine::Weak<World> _world;
    Engine::Ref<Tech::Flow::Transient> _tappingCircle;
    Engine::Ref<Tech::Flow::Transient> _tapping;
    Engine::Ref<Tech::Flow::Transient> _journey;
    Engine::Ref<Tech::Flow::Transient> _holdingTap;
    Engine::Ref<Tech::Flow::Transient> _interuption;
    Engine::Ref<Tech::Flow::Timer> _circleStopper;
    Engine::Subscription _journeyEnded, _holdEnded, _walking, _holding;
    Engine::Subscription _pushed, _popped, _dialogueStarted, _dialogueFinished;
    bool _subscribed = false;
};

/// Points the hand at the first answer of whichever dialogue shows its answers; another answer
/// interrupts the lesson and queues it afresh for the next time.
class StartingStorybookWithSquirrel : public Activities::TutorialSequence {
public:
    static constexpr const char* Key = "WorldTutorial_DidStartStorybookWithSquirrel";

    using TutorialSequence::TutorialSequence;

    static Engine::Ref<StartingStorybookWithSquirrel> Add(Activities::UITutorial& tutorial,
                                                          Tech::Vexel::Scope& scope);

    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    bool InvolvingAdaptiveLearning() const override { return false; }

private:
    Engine::Ref<Tech::Flow::Transient> _tapping;
};

} // namespace Client::Areas::Tutorials
