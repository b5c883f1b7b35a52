#pragma once

#include "activities/shop/BasePhase.h"
#include "activities/shop/OrvaneMartActivityData.h"
#include "activities/shop/alerts/ScreenClamping.h"

#include "framework/flow/Routine.h"

#include "engine/core/Ref.h"

#include <vector>

namespace Client::Activities::OrvaneMart {

class AlertCreator;
class ChallengePresenter;
class ItemTracker;
class OrvaneMartActivity;
class OrvaneMartSettings;
class PlayTimer;
class SessionScoreUI;
class SessionScores;
class TimerUI;
class TaskTracker;

namespace NPCs {
class Customer;
class NPCDirector;
class QueueEnforcer;
} // namespace NPCs

/// The timed part of a shift: the clock and the scores on screen, customers coming in, their
/// challenges asked and their shopping fetched, until time is up and a short while after.
class PlayingPhase : public BasePhase {
public:
    PlayingPhase(OrvaneMartActivity& activity, SessionScores& scores, NPCs::NPCDirector& director,
                 ItemTracker& items);

    PlayTimer& Timer() const { return *_playTimer; }
    void PullSettings(const OrvaneMartSettings& settings);
    /// Takes the clock off the screen and ends a dialogue still open; the scores stay.
    void CleanUp() override;

    void PresentChallenge(size_t challenge, NPCs::Customer& customer, std::function<void(bool)> onPicked,
                          std::function<void(bool)> onProcessed);
    void TrackNewTask(size_t challenge, NPCs::Customer& customer);

    ChallengePresenter& Presenter() const { return *_challengePresenter; }
    NPCs::QueueEnforcer& Queue() const { return *_queueEnforcer; }
    TimerUI* TimerDisplay() const { return _timerUI.Get(); }
    SessionScoreUI* ScoreDisplay() const { return _scoresUI.Get(); }
    AlertCreator& Alerts() const { return *_alertCreator; }
    /// Where the clock's and the scores' panels stand on the canvas.
    std::vector<CanvasBox> PanelsOverCanvas() const;

protected:
    Tech::Flow::Routine RunInternal() override;

private:
    Engine::Ref<PlayTimer> _playTimer;
    Engine::Ref<TimerUI> _timerUI;
    Engine::Ref<SessionScoreUI> _scoresUI;
    Engine::Weak<NPCs::NPCDirector> _npcDirector;
    Engine::Ref<AlertCreator> _alertCreator;
    Engine::Ref<ChallengePresenter> _challengePresenter;
    Engine::Weak<ItemTracker> _itemTracker;
    Engine::Weak<SessionScores> _scores;
    Engine::Ref<NPCs::QueueEnforcer> _queueEnforcer;
    std::vector<Engine::Ref<TaskTracker>> _tasks;
};

} // namespace Client::Activities::OrvaneMart
