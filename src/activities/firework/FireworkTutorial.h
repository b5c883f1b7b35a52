#pragma once

#include "activities/UITutorialSpots.h"
#include "activities/firework/FireworkActivity.h"
#include "activities/tutorial/TutorialMonkeySequence.h"

#include <memory>

namespace Client::Activities::Firework {

class Rocket;

/// The monkey's help at the fireworks: a first-time player is walked through one round; a
/// player who struggled last time is offered that walk-through again; and in every run the
/// monkey comes to encourage the child after two wrong launches in a row.
class FireworkTutorial : public UITutorialSpots {
public:
    explicit FireworkTutorial(FireworkActivity& activity);
    FireworkActivity* Activity() const { return _activity.Get(); }
    /// The queue ran dry: the encouragement waits for the next two wrong launches.
    void OnSequenceEmpty() override;

private:
    Engine::Weak<FireworkActivity> _activity;
};

namespace Tutorials {

/// What the fireworks' lessons share: they follow the game's state and say its lines.
class FireworkBaseTutorial : public Tutorial::TutorialMonkeySequence {
public:
    FireworkBaseTutorial(FireworkTutorial& tutorial, FireworkActivity& activity);

    /// Ends in the first frame the game is in the state (or when the game has gone).
    Tech::Flow::Routine WaitUntil(FireworkActivity::ActivityState state);
    /// Ends in the first frame the game is in another state (or when the game has gone).
    Tech::Flow::Routine WaitWhile(FireworkActivity::ActivityState state);

protected:
    FireworkActivity* Game() const { return _activity.Get(); }
    Tech::Flow::Routine LoadScript();
    /// Keeps the game's menu and score hidden behind the monkey while it talks.
    void BlockCommonUI();
    std::shared_ptr<Tutorial::MonkeyScriptData::Lines> _script;

private:
    Engine::Weak<FireworkActivity> _activity;
};

/// The first run's walk-through: the picture, the question, the sentence in the sky, and each
/// right rocket tapped under the hand's guidance.
class MonkeyIntroducesFireworks : public FireworkBaseTutorial {
public:
    using FireworkBaseTutorial::FireworkBaseTutorial;
    bool HideCommonUI() const override { return false; }
    static bool IsEligible();
    static bool TryAdd(FireworkTutorial& tutorial, FireworkActivity& activity);
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    /// Shows the hand on one rocket and waits until the child has tapped it.
    Tech::Flow::Routine TappingOn(Engine::Ref<Rocket> rocket);
};

/// After a struggle, the next run opens with the monkey's offer to show the game again.
class MonkeyOffersFireworksTutorial : public FireworkBaseTutorial {
public:
    using FireworkBaseTutorial::FireworkBaseTutorial;
    bool HideCommonUI() const override { return false; }
    static bool TryAdd(FireworkTutorial& tutorial, FireworkActivity& activity);
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
};

/// Two wrong launches in a row bring the monkey with a word of encouragement; the account then
/// remembers that the child is still struggling.
class MonkeyEncouragesFireworks : public FireworkBaseTutorial {
public:
    using FireworkBaseTutorial::FireworkBaseTutorial;
    static bool TryAdd(FireworkTutorial& tutorial, FireworkActivity& activity);
    /// Wrong launches since the last won round.
    int32_t Fails() const noexcept { return _fails; }
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;

private:
    int32_t _fails = 0;
};

} // namespace Tutorials
} // namespace Client::Activities::Firework
