#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Client::Activities::Activities2D::WhoIsIt {

/// The rules of a who-is-it board, free of the engine: which characters are still in, which
/// were crossed out under the clue being given (and may still come back) and which have gone
/// for good, the clue reached, and whether the child may finish.
class WhoIsItBoard {
public:
    /// What a press on a character did.
    enum class Press { Crossed, Restored, Ignored };

    /// Each character's broken clues, in the order they stand; `clues` is how many are given.
    WhoIsItBoard(std::vector<std::vector<int32_t>> violatedRules, int32_t clues);

    int32_t Options() const noexcept { return static_cast<int32_t>(_options.size()); }
    int32_t Clues() const noexcept { return _clues; }
    /// The first character that breaks no clue, -1 when every one breaks some.
    int32_t CorrectOption() const noexcept { return _correct; }
    int32_t OptionsLeft() const noexcept { return _optionsLeft; }
    /// One left: the last character cannot be crossed out.
    bool HasMaxCrosses() const noexcept { return _optionsLeft == 1; }
    bool Alive(int32_t option) const { return _options.at(static_cast<std::size_t>(option)).Alive; }
    bool Locked(int32_t option) const { return _options.at(static_cast<std::size_t>(option)).Locked; }
    /// Whether the character satisfies the clue.
    bool Satisfies(int32_t option, int32_t clue) const;

    /// A press crosses out a character still in (unless it is the last), brings back one crossed
    /// out under this clue, and does nothing to one gone for good.
    Press PressOption(int32_t option);
    /// The next clue: whoever was crossed out goes for good. Returns those that went now.
    std::vector<int32_t> NextClue();
    /// The clue being given, -1 before the first; `Clues()` once every clue has been given.
    int32_t ClueStep() const noexcept { return _clueStep; }
    bool OnLastClue() const noexcept { return _clues > 0 && _clueStep == _clues - 1; }
    bool CluesDone() const noexcept { return _clueStep >= _clues; }
    /// On the last clue the child may finish once one character is left.
    bool FinishAllowed() const noexcept { return OnLastClue() && HasMaxCrosses(); }
    /// The first character still in, -1 when none is.
    int32_t SelectedOption() const;

    /// How many stand in the front row; the rest stand behind.
    static constexpr int32_t FrontRowSize = 6;
    /// Where among the back row's children the hidden spacer goes, so that the back row parts
    /// in its middle: half of the back row, a half rounded to the even neighbour.
    static int32_t SpacerSiblingIndex(int32_t options);

private:
    struct Option {
        std::vector<int32_t> ViolatedRules;
        bool Alive = true;
        bool Locked = false;
    };
    std::vector<Option> _options;
    int32_t _clues;
    int32_t _correct = -1;
    int32_t _optionsLeft;
    int32_t _clueStep = -1;
};

} // namespace Client::Activities::Activities2D::WhoIsIt
