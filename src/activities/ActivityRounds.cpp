/*
 * Drives a round game from its refusal check to its last phase, as coroutines run by the main
 * loop. The loop's recorded wrong answers and the play time summed here decide when play stops,
 * and both are tested before a round, on each pass while it runs and after it. The steps a game
 * overrides are yielded one at a time, so each finishes before the phase moves on.
 */
#include "activities/ActivityRounds.h"

#include "activities/ActivityMainLoop.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/Log.h"

#include "engine/core/Errors.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Client::Activities {

using Tech::Flow::Routine;

int32_t ActivityRounds::LivesLeft(int32_t wrongAnswers) const noexcept {
    // Stops at zero: with 3 lives, 5 wrong answers leave 0, not -2. A plan without lives gives 0
    // too, so OutOfLives is the test for the end of play.
    return _plan.Lives > 0 ? std::max(0, _plan.Lives - wrongAnswers) : 0;
}

bool ActivityRounds::OutOfLives(int32_t wrongAnswers) const noexcept {
    return _plan.Lives > 0 && wrongAnswers >= _plan.Lives;
}

bool ActivityRounds::Over(int32_t wrongAnswers) const noexcept {
    return _played >= _plan.Rounds || OutOfLives(wrongAnswers) || OutOfTime();
}

std::string ActivityRounds::Problem(const RoundPlan& plan) {
    if (plan.Rounds < 0)
        return "a game plays no negative number of rounds (" + std::to_string(plan.Rounds) + ")";
    if (plan.Lives < 0)
        return "a game has no negative number of lives (" + std::to_string(plan.Lives) + ")";
    // Written as a negation so that a NaN limit is refused too, which a plain test for below zero
    // would let through.
    if (!(plan.TimeLimit >= 0))
        return "a game's time limit is no negative number of seconds";
    if (plan.Rounds == RoundPlan::Endless && plan.Lives == 0 && plan.TimeLimit == 0)
        return "endless rounds need lives or a time limit to end";
    return {};
}

void ActivityRounds::TakeAnswers(bool taking) noexcept {
    // Calls in any other phase change nothing, so a late one from a finished round cannot pull the
    // run back out of Between or Ending. Answered may go back to Answering, for a round that takes
    // several answers.
    if (taking && (_phase == RoundPhase::Showing || _phase == RoundPhase::Answered))
        _phase = RoundPhase::Answering;
    else if (!taking && _phase == RoundPhase::Answering)
        _phase = RoundPhase::Answered;
}

Routine ActivityRounds::PlayRounds(ActivityMainLoop& loop) {
    if (const auto refusal = Refusal(); !refusal.empty()) {
        Tech::General::Log::Warning("The game cannot be played: " + refusal);
        _phase = RoundPhase::Ended;
        co_return;
    }
    const auto plan = DeclarePlan();
    if (const auto problem = Problem(plan); !problem.empty())
        throw Engine::InvalidOperationError("The game's rounds cannot be played: " + problem);
    // Stored only once it has passed the check, so a throw leaves the default plan in place.
    _plan = plan;
    _phase = RoundPhase::Ready;
    co_yield ShowReady();
    co_yield BeginPlay();
    _started = true;
    _played = 0;
    _playTime = 0;
    while (!Over(loop.AnswerCounts().Wrong)) {
        co_yield PlayOneRound(loop);
        // PlayOneRound does not say whether the round was cut off, so the test is repeated.
        // Leaving here skips AfterRound and the count: losing the last life in round index 2
        // leaves _played at 2.
        if (OutOfLives(loop.AnswerCounts().Wrong) || OutOfTime())
            break;
        _phase = RoundPhase::Between;
        co_yield AfterRound(_played);
        // Counted after the pause, so RoundIndex still names the finished round during AfterRound.
        ++_played;
    }
    // Play is over: the run is complete, and answers given during the game's end count no more
    // (for a game that completes after its end, once that end is over).
    _phase = RoundPhase::Ending;
    if (!CompletesAfterEnd())
        loop.Complete();
    co_yield EndPlay();
    if (CompletesAfterEnd())
        loop.Complete();
    if (OffersDebrief()) {
        _phase = RoundPhase::Debrief;
        co_yield Debrief();
    }
    _phase = RoundPhase::Ended;
}

Routine ActivityRounds::PlayOneRound(ActivityMainLoop& loop) {
    _phase = RoundPhase::Showing;
    // The round runs beside this routine, which cuts it off once the lives or the time run out.
    auto round = loop.NewCoroutine([this, index = _played] { return PlayRound(index); });
    while (!round->IsDeleted()) {
        if (OutOfLives(loop.AnswerCounts().Wrong) || OutOfTime()) {
            round->Delete();
            co_return;
        }
        co_yield nullptr;
        // Only time spent waiting on a round is added, so the ready piece and the pauses between
        // rounds use up none of the time limit.
        _playTime += Engine::Time::DeltaTime();
    }
}

} // namespace Client::Activities
