#pragma once

#include "activities/UITutorialSpots.h"
#include "activities/drawing/DrawingActivity.h"
#include "activities/tutorial/TutorialMonkeySequence.h"

#include <memory>

namespace Client::Activities::Drawing {

/// The monkey's help at the art class: a first-time player is walked through one painting; a
/// player who struggled last time is offered that walk-through again; and in every run the
/// monkey comes to encourage the child after two wrong answers in a row, and in a listening run
/// reminds the child to tap the painter to hear the title again.
class DrawingTutorial : public UITutorialSpots {
public:
    explicit DrawingTutorial(DrawingActivity& activity);
    DrawingActivity* Activity() const { return _activity.Get(); }

    /// Queues a tracker when the queue is empty and none runs, and starts the next sequence.
    void AttemptToAddMonkeyTracksDrawingTutorial();
    void Cleanup() override;

private:
    Engine::Weak<DrawingActivity> _activity;
    Engine::Subscription _roundEnded;
};

namespace Tutorials {

/// What the art class's lessons share: they follow the class's game state and say its lines.
class DrawingBaseTutorial : public Tutorial::TutorialMonkeySequence {
public:
    DrawingBaseTutorial(UITutorial& tutorial, DrawingActivity& activity);

    /// Ends in the first frame the class is in the state (or when the class has gone).
    Tech::Flow::Routine WaitUntil(DrawingActivity::ActivityGameState state);

protected:
    DrawingActivity* Game() const { return _activity.Get(); }
    Tech::Flow::Routine LoadScript();
    /// The child may walk, or not.
    static void LetPlayerWalk(bool walk);
    std::shared_ptr<Tutorial::MonkeyScriptData::Lines> _script;

private:
    Engine::Weak<DrawingActivity> _activity;
};

/// The reminder of a listening run: ten seconds after a title without a tap on the painter and
/// without an answer, the monkey says to tap the painter to hear it again.
class TapToListen : public DrawingBaseTutorial {
public:
    static constexpr float PeriodTime = 10.0f;
    using DrawingBaseTutorial::DrawingBaseTutorial;

    /// Repeats without end: each title announced starts a count that a tap or an answer ends.
    Tech::Flow::Routine KeepReminding(std::shared_ptr<Tutorial::MonkeyScriptData::Lines> scriptData,
                                      bool monkeyIsAlreadyThere);
    /// The reminders said so far.
    int32_t Reminders() const noexcept { return _reminders; }

protected:
    Engine::Ref<Tech::Flow::Coroutine> _tapToListenCoro;
    void StopReminding();

private:
    int32_t _reminders = 0;
};

/// The first run's walk-through of one painting, from the first painter to the stork's verdict.
class MonkeyIntroducesDrawing : public TapToListen {
public:
    using TapToListen::TapToListen;
    static bool IsEligible();
    static bool TryAdd(UITutorial& tutorial, DrawingActivity& activity);
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    /// The hand taps at the easel until the child starts to interact with it.
    Tech::Flow::Routine TappingOnEasel(Engine::Ref<Easel> easel);
};

/// After a struggle, the next run opens with the monkey's offer to show the class again.
class MonkeyOffersDrawingTutorial : public DrawingBaseTutorial {
public:
    using DrawingBaseTutorial::DrawingBaseTutorial;
    static bool TryAdd(UITutorial& tutorial, DrawingActivity& activity);
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
};

/// Watches the answers of a run: two wrong in a row bring the monkey with a word of
/// encouragement, and the account remembers that the child is still struggling.
class MonkeyTracksDrawing : public TapToListen {
public:
    using TapToListen::TapToListen;
    static bool TryAdd(UITutorial& tutorial, DrawingActivity& activity);
    /// Wrong answers in a row so far.
    int32_t Fails() const noexcept { return _fails; }
    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;

private:
    int32_t _fails = 0;
};

} // namespace Tutorials
} // namespace Client::Activities::Drawing
