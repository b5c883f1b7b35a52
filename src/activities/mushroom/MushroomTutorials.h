#pragma once

#include "activities/TutorialSequence.h"
#include "activities/mushroom/Mushroom.h"
#include "activities/mushroom/MushroomActivity.h"
#include "activities/tutorial/TutorialMonkeySequence.h"

#include "services/accounts/InGameFlags.h"

namespace Client::Physicals {
class Player;
}

namespace Client::Activities::MushroomCollector::Tutorials {

/// What every monkey sequence of the race shares: its activity, waits on the round's state,
/// the monkey's script and holding the child and the classmates.
class MushroomBaseTutorial : public Tutorial::TutorialMonkeySequence {
public:
    MushroomBaseTutorial(UITutorial& tutorial, MushroomActivity& activity);

    /// Ends once the round is in that state (until) or out of it (while), tested each frame.
    static Tech::Flow::Routine WaitUntil(Engine::Weak<MushroomActivity> activity,
                                         MushroomActivity::ActivityState state);
    static Tech::Flow::Routine WaitWhile(Engine::Weak<MushroomActivity> activity,
                                         MushroomActivity::ActivityState state);
    Tech::Flow::Routine WaitUntil(MushroomActivity::ActivityState state) {
        return WaitUntil(_activity, state);
    }
    Tech::Flow::Routine WaitWhile(MushroomActivity::ActivityState state) {
        return WaitWhile(_activity, state);
    }

    /// Holds the child in place or lets it walk again.
    static void HoldPlayer(bool hold);
    /// Makes the classmates leave the things alone, or pick them again.
    static void BotsIgnoreMushrooms(MushroomActivity* activity, bool ignore);
    /// Keeps the common overlay off while the monkey is on screen.
    void BlockCommonUI();

protected:
    /// Starts loading the race's monkey script; the lines are there once the transient goes.
    Engine::Ref<Tech::Flow::Transient> LoadScript();
    MushroomActivity* Activity() const { return _activity.Get(); }

    Engine::Weak<MushroomActivity> _activity;
    std::shared_ptr<Tutorial::MonkeyScriptData::Lines> _script;
};

/// Shows the child the way to the right bed: the hand taps on it, and the child walks there once
/// the bed itself has been tapped.
class WalkingToMushrooms : public TutorialSequence {
public:
    /// How near the bed, in canvas units, a tap must land.
    static constexpr float TapRadius = 120.0f;

    WalkingToMushrooms(UITutorial& tutorial, MushroomActivity& activity);
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;

private:
    Engine::Weak<MushroomActivity> _activity;
};

/// Points the hand at the nearest thing to pick, a few times, while the classmates wait.
class CollectingMushrooms : public TutorialSequence {
public:
    CollectingMushrooms(UITutorial& tutorial, MushroomActivity& activity, int32_t collectNum);
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;

private:
    Engine::Weak<MushroomActivity> _activity;
    int32_t _collectNum;
};

/// The first listening race in the village's garden: over two rounds the monkey shows the word,
/// the pictures, the way to the right bed and the picking; no power-up grows meanwhile.
class MonkeyIntroducesMushroomListenUnderstandWord : public MushroomBaseTutorial {
public:
    static constexpr int32_t CollectNum = 5;
    /// Set by an accepted offer: the next introduction check passes once.
    static inline bool ForceEligible = false;

    MonkeyIntroducesMushroomListenUnderstandWord(UITutorial& tutorial, MushroomActivity& activity);
    static bool IsEligible();
    static bool TryAdd(UITutorial& tutorial, MushroomActivity& activity);
    bool HideCommonUI() const override { return false; }
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;

private:
    Engine::Ref<WalkingToMushrooms> _walkingToMushrooms;
    Engine::Ref<CollectingMushrooms> _collectingMushrooms;
};

/// Before a listening race: the monkey offers to show the game again.
class MonkeyOffersMushroomTutorial : public MushroomBaseTutorial {
public:
    using MushroomBaseTutorial::MushroomBaseTutorial;
    static bool TryAdd(UITutorial& tutorial, MushroomActivity& activity);
    bool HideCommonUI() const override { return false; }
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    /// Plays the race again in the village's garden, where the introduction then runs.
    static Tech::Flow::Routine RestartMushroomActivityInDefaultArea();

private:
    void Accepted();
};

/// After wrong answers in a row the monkey tells the child to listen (or look) carefully.
class MonkeySaysListenCarefully : public MushroomBaseTutorial {
public:
    using MushroomBaseTutorial::MushroomBaseTutorial;
    static bool TryAdd(UITutorial& tutorial, MushroomActivity& activity);
    /// Set once the wrong answers have been counted up.
    bool HasBegun = false;
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
};

/// The first time a power-up grows in the village's garden the monkey names it and the hand
/// points at it until the child has picked it.
class MonkeyIntroducesSpecialMushroom : public MushroomBaseTutorial {
public:
    MonkeyIntroducesSpecialMushroom(UITutorial& tutorial, MushroomActivity& activity, MushroomKind kind);
    static bool TryAdd(UITutorial& tutorial, MushroomActivity& activity, MushroomKind kind);
    /// The flag that records the kind's introduction; throws for the ordinary kind.
    static Tech::Fernwick::InGameFlags GetKey(MushroomKind kind);
    /// The monkey's line about the kind; throws for the ordinary kind.
    static int32_t GetScriptIdFor(MushroomKind kind);
    MushroomKind Kind() const noexcept { return _specialMushroomType; }
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;

private:
    MushroomKind _specialMushroomType;
    Engine::Ref<Mushroom> _specialMushroom;
};

} // namespace Client::Activities::MushroomCollector::Tutorials
