#pragma once

#include "framework/flow/Flow.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace Client::Activities {

class ActivityMainLoop;

/// Where a round game is. Every round game goes through the same phases, so one driver
/// condition and one set of names serve them all: loading, the ready piece, each round shown,
/// answered and showing what its answer did, the pause after it, the end, the offer of another
/// go, ended.
enum class RoundPhase { Loading, Ready, Showing, Answering, Answered, Between, Ending, Debrief, Ended };
BOOST_DESCRIBE_ENUM(RoundPhase, Loading, Ready, Showing, Answering, Answered, Between, Ending, Debrief, Ended)

/// What a round game declares once its content is loaded: how many rounds it plays, how many
/// wrong answers end play and how long play may last. Play is over as soon as any is reached.
struct RoundPlan {
    /// Rounds until the lives or the time run out.
    static constexpr int32_t Endless = std::numeric_limits<int32_t>::max();

    /// A game played against lives or the clock in one long round declares one, which they cut;
    /// with none, play is over as soon as it begins.
    int32_t Rounds = 1;
    /// Wrong answers that end play; none ends it when 0.
    int32_t Lives = 0;
    /// Seconds of play, counted from the first round while the game runs; no limit when 0.
    float TimeLimit = 0;
};

/// The round loop of a round game: load, the one ready piece, rounds until play is over, the
/// end and then the offer of another go or the debrief. The game's main loop derives it beside
/// its main loop class, answers the steps below and yields `PlayRounds` from its body; the base
/// owns the phase, the round under way and the clock of play. The answers stay the main loop's
/// (`BeginQuestion`, `RecordAnswer`): the lives lost are its wrong answers, and its `Complete()`
/// is called as soon as play is over, before the game's end plays.
class ActivityRounds {
public:
    virtual ~ActivityRounds() = default;

    RoundPhase Phase() const noexcept { return _phase; }
    /// The plan declared when play began; the default plan until then.
    const RoundPlan& Plan() const noexcept { return _plan; }
    /// The round under way from 0, -1 before the first; after play, the rounds played.
    int32_t RoundIndex() const noexcept { return _started ? _played : -1; }
    int32_t RoundsPlayed() const noexcept { return _played; }
    /// Seconds of play so far.
    float PlayTime() const noexcept { return _playTime; }
    /// The lives the plan has left after so many wrong answers; 0 for a plan without lives.
    int32_t LivesLeft(int32_t wrongAnswers) const noexcept;
    bool OutOfLives(int32_t wrongAnswers) const noexcept;
    bool OutOfTime() const noexcept { return _plan.TimeLimit > 0 && _playTime >= _plan.TimeLimit; }
    /// Whether play is over: every round played, the lives gone or the time up.
    bool Over(int32_t wrongAnswers) const noexcept;
    /// A plan that cannot be played (negative rounds, lives or time, endless rounds that nothing
    /// ends), named; empty when it can.
    static std::string Problem(const RoundPlan& plan);
    /// The round under way takes answers now (`Answering`), or no longer (`Answered` once it
    /// took them); its beats say so too.
    void TakeAnswers(bool taking) noexcept;

protected:
    /// Why this run cannot be played (no content to play with), or empty. A refused run shows
    /// nothing, is not completed and ends at once; the reason is logged.
    virtual std::string Refusal() const { return {}; }
    /// The plan, asked once the content is loaded and the run is not refused.
    virtual RoundPlan DeclarePlan() const = 0;
    /// The one ready piece: ends when the child has said they are ready.
    virtual Tech::Flow::Routine ShowReady() = 0;
    /// After the ready piece, before the first round: put up the bars, lay out the board.
    virtual Tech::Flow::Routine BeginPlay() { co_return; }
    /// One round, from 0; it ends when the round is done. Running out of lives or time cuts it
    /// off where it stands. The round starts in `Showing`; `TakeAnswers` marks when it takes
    /// answers.
    virtual Tech::Flow::Routine PlayRound(int32_t round) = 0;
    /// What follows a round that ended by itself (its record, a pause), in `Between`.
    virtual Tech::Flow::Routine AfterRound(int32_t) { co_return; }
    /// The game's end once play is over and the run completed (a cheer, the board cleared), in
    /// `Ending`.
    virtual Tech::Flow::Routine EndPlay() { co_return; }
    /// Whether the run ends with an offer of another go or a debrief.
    virtual bool OffersDebrief() const = 0;
    /// The offer or the debrief, in `Debrief`.
    virtual Tech::Flow::Routine Debrief() = 0;
    /// Whether the run is completed only once the game's end is over (its results closed), and
    /// not as soon as play is over: a child who leaves during the end leaves it incomplete.
    virtual bool CompletesAfterEnd() const { return false; }

    /// The whole run, from the ready piece to the end; the main loop's body yields it once its
    /// own base routine has run.
    Tech::Flow::Routine PlayRounds(ActivityMainLoop& loop);
    /// Sets the phase where the game's own steps need it (a run refused before it is asked).
    void SetPhase(RoundPhase phase) noexcept { _phase = phase; }

private:
    Tech::Flow::Routine PlayOneRound(ActivityMainLoop& loop);

    RoundPhase _phase = RoundPhase::Loading;
    RoundPlan _plan;
    bool _started = false;
    int32_t _played = 0;
    float _playTime = 0;
};

} // namespace Client::Activities
