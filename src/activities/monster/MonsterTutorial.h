#pragma once

#include "activities/UITutorialSpots.h"
#include "activities/monster/MonsterActivity.h"
#include "activities/tutorial/MonkeyScriptData.h"
#include "activities/tutorial/TutorialMonkeySequence.h"

#include <memory>

namespace Client::Activities::Monster {

/// The monkey's help in the monster game: the first time a child meets a way of asking and
/// answering, the monkey introduces the game with a guided fling; after three dodged spells in
/// a row it encourages the child, and at the next start it offers the introduction again.
class MonsterTutorial : public UITutorialSpots {
public:
    explicit MonsterTutorial(MonsterActivity& activity);

    MonsterActivity* Activity() const { return _activity.Get(); }
    void Cleanup() override;
    /// The monkey's lines of this run so far, by entry, in the order said.
    std::vector<int32_t> LinesSaid;

private:
    void OnRoundEnded();

    Engine::Weak<MonsterActivity> _activity;
    Engine::Subscription _roundEnded;
};

/// The base of the monster lessons: they follow the game's state and hold it while the monkey
/// talks.
class MonsterBaseTutorial : public Tutorial::TutorialMonkeySequence {
public:
    MonsterBaseTutorial(MonsterTutorial& tutorial, MonsterActivity& activity);

    static bool ListenRepeatWord(LearningCategory question, LearningCategory answer);
    static bool UnderstandSpeakWord(LearningCategory question, LearningCategory answer);
    static bool ListenUnderstandWord(LearningCategory question, LearningCategory answer);
    static bool SpellingPhonetic(LearningCategory question, LearningCategory answer);
    static bool AnswerCategoryIsCompatibleWithSwipeInput(LearningCategory answer);

    /// Ends in the first frame the game is in the state, checking at once.
    Tech::Flow::Routine WaitUntil(MonsterActivity::ActivityState state);
    /// Ends in the first frame the game is in another state.
    Tech::Flow::Routine WaitWhile(MonsterActivity::ActivityState state);

    /// Says lines of the monster script (see TutorialMonkeySequence::Say).
    Tech::Flow::Routine Say(std::vector<int32_t> ids, bool fadeBackground, bool monkeyExits);

protected:
    MonsterActivity* Game() const { return _activity.Get(); }
    Tech::Flow::Routine LoadScript();
    /// After the guided question: entry 4 for a beaten monster, entry 5 once it reached the
    /// creatures, or the question again at its next stop.
    Tech::Flow::Routine OutcomeLoop(std::function<Tech::Flow::Routine()> questionStep);
    std::shared_ptr<Tutorial::MonkeyScriptData::Lines> _script;

private:
    Engine::Weak<MonsterActivity> _activity;
};

/// The introduction of a first listening run: the monkey points at the monster and the
/// creatures, then the hand shows the right spell flung at the monster, the only one that can
/// be grabbed until it is.
class MonkeyIntroducesMonsterListenUnderstandWord : public MonsterBaseTutorial {
public:
    using MonsterBaseTutorial::MonsterBaseTutorial;
    static bool TryAdd(MonsterTutorial& tutorial, MonsterActivity& activity);
    static bool Eligible();
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    void Cleanup() override;

private:
    Tech::Flow::Routine GuidedStep();
    void ClearGuidance();
};

/// After the child was encouraged, the next run begins with the monkey's offer to show the
/// game again.
class MonkeyOffersMonsterTutorial : public MonsterBaseTutorial {
public:
    using MonsterBaseTutorial::MonsterBaseTutorial;
    static bool TryAdd(MonsterTutorial& tutorial, MonsterActivity& activity);
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
};

/// Three dodged spells in a row bring the monkey with a word of encouragement.
class MonkeyEncouragesTrying : public MonsterBaseTutorial {
public:
    using MonsterBaseTutorial::MonsterBaseTutorial;
    static bool TryAdd(MonsterTutorial& tutorial, MonsterActivity& activity);
    /// Counts a dodge on, a beaten monster back to none; whether the limit is reached.
    static bool CountFailure(int32_t& failures, bool dodged, int32_t limit);
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
};

} // namespace Client::Activities::Monster
