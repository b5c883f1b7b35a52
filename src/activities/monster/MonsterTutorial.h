#pragma once

#include "activities/UITutorialSpots.h"
#include "activities/monster/MonsterActivity.h"
#include "activities/tutorial/MonkeyAsks.h"
#include "activities/tutorial/MonkeyScriptData.h"

#include "services/accounts/InGameFlags.h"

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
/// talks. Each can ask the grown-up's question of the microphone prompt; the spoken lessons
/// are named to when it is asked (see MonsterBaseTutorialWithMonkey).
class MonsterBaseTutorial : public Tutorial::MonkeyAsks {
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
    /// The introductions wait for the first monster and hold the game there.
    Tech::Flow::Routine AwaitMonster();
    /// The introductions' opening: the line, then the monster and the first creatures spotted.
    Tech::Flow::Routine Opening(int32_t entry);
    /// Spots off, the game's buttons only, the game going again.
    void LetThePlayGoOn();
    /// The spoken introductions' question: the monkey tells the child to say the word, and the
    /// outcome follows.
    Tech::Flow::Routine SayTheWord(int32_t entry);
    /// Remembers a finished introduction, unless every tutorial is forced on, and lets the game
    /// go on without guidance.
    Tech::Flow::Routine EndIntroduction(Tech::Fernwick::InGameFlags flag);
    /// Every spell can be grabbed again.
    void ClearGuidance();
    std::shared_ptr<Tutorial::MonkeyScriptData::Lines> _script;

private:
    Engine::Weak<MonsterActivity> _activity;
};

/// A lesson of the spoken runs, whose monkey on screen asks the grown-up's question itself.
class MonsterBaseTutorialWithMonkey : public MonsterBaseTutorial {
public:
    using MonsterBaseTutorial::MonsterBaseTutorial;
};

/// The introduction of a first run that hears the word and says it back: the monkey points at
/// the monster and the creatures and, at the question, tells the child to say the word.
class MonkeyIntroducesMonsterListenRepeatWord : public MonsterBaseTutorialWithMonkey {
public:
    using MonsterBaseTutorialWithMonkey::MonsterBaseTutorialWithMonkey;
    static bool TryAdd(MonsterTutorial& tutorial, MonsterActivity& activity);
    static bool Eligible();
    Tech::Flow::Routine Await() override { return AwaitMonster(); }
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    void Cleanup() override { ResumeActivity(); }
};

/// The introduction of a first run that reads or sees the word and says it: after the
/// opening the monkey shows the sign, then tells the child to say its word.
class MonkeyIntroducesMonsterUnderstandSpeakWord : public MonsterBaseTutorialWithMonkey {
public:
    using MonsterBaseTutorialWithMonkey::MonsterBaseTutorialWithMonkey;
    static bool TryAdd(MonsterTutorial& tutorial, MonsterActivity& activity);
    static bool Eligible();
    Tech::Flow::Routine Await() override { return AwaitMonster(); }
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    void Cleanup() override { ResumeActivity(); }
};

/// The introduction of a first listening run: the monkey points at the monster and the
/// creatures, then the hand shows the right spell flung at the monster, the only one that can
/// be grabbed until it is.
class MonkeyIntroducesMonsterListenUnderstandWord : public MonsterBaseTutorial {
public:
    using MonsterBaseTutorial::MonsterBaseTutorial;
    static bool TryAdd(MonsterTutorial& tutorial, MonsterActivity& activity);
    static bool Eligible();
    Tech::Flow::Routine Await() override { return AwaitMonster(); }
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    void Cleanup() override;

private:
    Tech::Flow::Routine GuidedStep();
};

/// The introduction of a first run that spells the word by its sounds: the monkey points at the
/// monster and the creatures, then the hand shows the first sound flung up to its slot on the
/// sign, the only spell that can be grabbed until it is.
class MonkeyIntroducesMonsterSpellingPhonetic : public MonsterBaseTutorial {
public:
    using MonsterBaseTutorial::MonsterBaseTutorial;
    static bool TryAdd(MonsterTutorial& tutorial, MonsterActivity& activity);
    static bool Eligible();
    Tech::Flow::Routine Await() override { return AwaitMonster(); }
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    void Cleanup() override;

private:
    Tech::Flow::Routine GuidedStep();
};

/// After the child was encouraged, the next run begins with the monkey's offer to show the
/// game again.
class MonkeyOffersMonsterTutorial : public MonsterBaseTutorial {
public:
    using MonsterBaseTutorial::MonsterBaseTutorial;
    static bool TryAdd(MonsterTutorial& tutorial, MonsterActivity& activity);
    /// The introduction that the ways of asking and answering call for, or none.
    static Engine::Ref<MonsterBaseTutorial> IntroductionFor(MonsterTutorial& tutorial,
                                                            MonsterActivity& activity);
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
