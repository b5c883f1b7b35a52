#pragma once

#include "activities/fishing/FishingActivity.h"
#include "activities/tutorial/TutorialMonkeySequence.h"

namespace Client::Activities::Fishing {

class FishLearningObject;
class FishingTutorial;
class Pelican;

/// The base of the monkey's fishing lessons: they follow the game's state.
class FishingBaseTutorial : public Tutorial::TutorialMonkeySequence {
public:
    FishingBaseTutorial(FishingTutorial& tutorial, FishingActivity& activity);

    /// Ends as soon as the game is in the state (at once when it is already).
    Tech::Flow::Routine WaitUntil(FishingActivity::ActivityState state);
    /// Ends as soon as the game leaves the state.
    Tech::Flow::Routine WaitWhile(FishingActivity::ActivityState state);
    /// Holds the game while the monkey talks; the tutorial itself goes on.
    void SuspendActivitySequence();
    void ResumeActivitySequence();
    void SetBaitControl(bool haveControl);

    /// Says lines of the fishing script (see TutorialMonkeySequence::Say).
    Tech::Flow::Routine Say(std::vector<int32_t> ids, bool fadeBackground, bool monkeyExits);

protected:
    FishingActivity* Game() const { return _activity.Get(); }
    /// The fishing lines of the monkey, loaded into the game's scope.
    Tech::Flow::Routine LoadScript();
    std::shared_ptr<Tutorial::MonkeyScriptData::Lines> _script;

private:
    Engine::Weak<FishingActivity> _activity;
    bool _holding = false;
    bool _hadControl = false;
};

/// Picks the right picture fish nearest the middle of the hole in the given round, holds every
/// fish and lets the hand tap it: only that fish can be baited until it is. A round the child
/// has already played past is not waited for: the lesson is left out.
class PickingAFish : public TutorialSequence {
public:
    PickingAFish(FishingTutorial& tutorial, FishingActivity& activity, int32_t round);

    Engine::Weak<FishLearningObject> FishLearning;
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    Tech::Flow::Routine TappingOn(Engine::Ref<FishLearningObject> fish);
    void SetFishSuspend(bool suspend);
    /// The right picture fish with |x| at most 2.5 that is nearest the middle; none otherwise.
    static FishLearningObject* ChooseFish(FishingActivity& activity, const Pelican& pelican);

private:
    Engine::Weak<FishingActivity> _activity;
    Engine::Weak<Pelican> _currentPelican;
    int32_t _round;
    bool _fishHeld = false;
};

/// The introduction in a first listening game: the pelican, the rod, then one fish caught with
/// the hand's help.
class MonkeyIntroducesFishingListenUnderstandWord : public FishingBaseTutorial {
public:
    MonkeyIntroducesFishingListenUnderstandWord(FishingTutorial& tutorial, FishingActivity& activity);

    static bool TryAdd(FishingTutorial& tutorial, FishingActivity& activity);
    static bool IsEligible();
    Engine::Ref<PickingAFish> PickingAFish1;
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
};

/// After a struggle, the next listening game begins with the monkey's offer to show it again.
class MonkeyOffersFishingTutorial : public FishingBaseTutorial {
public:
    using FishingBaseTutorial::FishingBaseTutorial;
    static bool TryAdd(FishingTutorial& tutorial, FishingActivity& activity);
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
};

/// Two wrong fish in a row bring the monkey with a word of encouragement, a few seconds later.
class MonkeyEncouragesFishing : public FishingBaseTutorial {
public:
    static constexpr int32_t DelayBeforeHelpMs = 3000;

    using FishingBaseTutorial::FishingBaseTutorial;
    static bool TryAdd(FishingTutorial& tutorial, FishingActivity& activity);
    /// Wrong fish since the last right one.
    int32_t FailedFish() const noexcept { return _failed; }
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;

private:
    int32_t _failed = 0;
};

} // namespace Client::Activities::Fishing
