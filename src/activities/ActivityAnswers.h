#pragma once

#include "learning/LearningElement.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Client::Activities {

/// Which of a game's answers go to the learning model. Each game's description declares its
/// own (`static constexpr AnswerRegistration Registration`); without one a game registers
/// nothing, as the flat games that only score.
enum class AnswerRegistration {
    /// Nothing reaches the learning model.
    None,
    /// Every wrong answer, and a right one only at its question's first try: a right answer
    /// after a wrong one does not count again, the wrong one already did.
    WrongAndFirstRight,
    /// Every answer, right or wrong, however many a question takes.
    EveryAnswer,
    /// Only the first answer of each question, right or wrong.
    FirstAnswerOnly,
};

/// Whether an answer goes to the learning model by the rule: `firstTry` is whether it is the
/// first answer of its question.
constexpr bool Registers(AnswerRegistration rule, bool correct, bool firstTry) noexcept {
    switch (rule) {
    case AnswerRegistration::None: return false;
    case AnswerRegistration::WrongAndFirstRight: return !correct || firstTry;
    case AnswerRegistration::EveryAnswer: return true;
    case AnswerRegistration::FirstAnswerOnly: return firstTry;
    }
    return false;
}

/// One answer of the child as the main loop recorded it: what its question was about, whether
/// it was right, and whether it was the first answer to its question.
struct ActivityAnswer {
    GameWorld::Learning::Core::Elements::LearningElementRef Element;
    bool Correct = false;
    bool FirstTry = true;
    /// Whether it went to the learning model: by the game's rule, when the run has a registrar
    /// and the question an element.
    bool Registered = false;
    /// Which question of the run it answered, from 0.
    int32_t Question = 0;
    /// Who gave it, from 0: one child, or one of the players sharing the screen.
    int32_t Player = 0;
};

/// One of the numbers a run's answers add up to, for a board that shows it.
enum class AnswerTally { Questions, RightFirstTime, Right, Wrong };

/// What a run's answers add up to. Each question that was answered has exactly one first-try
/// answer, so the questions are counted by those.
struct ActivityAnswerCounts {
    int32_t Questions = 0;
    int32_t RightFirstTime = 0;
    int32_t Right = 0;
    int32_t Wrong = 0;
    int32_t RegisteredRight = 0;
    int32_t RegisteredWrong = 0;

    static ActivityAnswerCounts Of(const std::vector<ActivityAnswer>& answers);
    int32_t Of(AnswerTally tally) const noexcept {
        switch (tally) {
        case AnswerTally::Questions: return Questions;
        case AnswerTally::RightFirstTime: return RightFirstTime;
        case AnswerTally::Right: return Right;
        case AnswerTally::Wrong: return Wrong;
        }
        return 0;
    }
};

/// An activity's overall result, which the finish step turns into coins (`CorrectAnswers`) and
/// perhaps a mystery box. A run without a cheat that got every question right earns the box,
/// also a run of no questions.
struct ActivityResult {
    int32_t CorrectAnswers = 0;
    bool DidSomeCheat = false;
    int32_t TotalQuestions = 0;
    bool ShouldGiveMysteryBox() const noexcept { return !DidSomeCheat && TotalQuestions == CorrectAnswers; }
};

/// What a run that reaches its end sets on its main loop: whether it counts as completed (for
/// the completion report, the tutorial and the reward) and the result it reports.
struct ActivityEnd {
    bool Completed = false;
    std::optional<ActivityResult> Result;
};

/// The ends a game picks from in its description (`static constexpr RunEnding Ending`); a game
/// whose result is made of other numbers than its answers gives `static ActivityEnd End(const
/// MainLoop&)` instead, derived from the loop's records.
enum class RunEnding {
    /// Completed, and the result is the questions answered right at the first try out of the
    /// questions asked.
    Scored,
    /// Completed with no result: nothing for the finish step to reward.
    CompletedWithoutResult,
    /// Neither: the run ends with Completed and its result left unset.
    Unmarked,
};

/// The end of the kind for the answers (and whether a cheat was used).
ActivityEnd EndOf(RunEnding ending, const ActivityAnswerCounts& counts, bool didSomeCheat);

} // namespace Client::Activities
