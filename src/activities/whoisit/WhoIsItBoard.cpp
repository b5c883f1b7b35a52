/*
 * Keeps one record for each character, a count of those still in, and the clue reached.
 * PressOption flips a character between in and out and moves the count with it; NextClue makes the
 * current crossings permanent and steps the clue on. The count must match the Alive flags, because
 * the last-character guard and the finish both read it.
 */
#include "activities/whoisit/WhoIsItBoard.h"

#include <algorithm>
#include <cmath>

namespace Client::Activities::Activities2D::WhoIsIt {

WhoIsItBoard::WhoIsItBoard(std::vector<std::vector<int32_t>> violatedRules, int32_t clues)
    : _clues(std::max(clues, 0)), _optionsLeft(static_cast<int32_t>(violatedRules.size())) {
    for (auto& rules : violatedRules)
        _options.push_back({std::move(rules)});
    for (size_t i = 0; i < _options.size(); ++i)
        if (_options[i].ViolatedRules.empty()) {
            _correct = static_cast<int32_t>(i);
            break;
        }
}

bool WhoIsItBoard::Satisfies(int32_t option, int32_t clue) const {
    const auto& rules = _options.at(static_cast<size_t>(option)).ViolatedRules;
    return std::find(rules.begin(), rules.end(), clue) == rules.end();
}

WhoIsItBoard::Press WhoIsItBoard::PressOption(int32_t option) {
    if (option < 0 || option >= Options())
        return Press::Ignored;
    auto& pressed = _options[static_cast<size_t>(option)];
    if (pressed.Locked)
        return Press::Ignored;
    if (!pressed.Alive) {
        pressed.Alive = true;
        ++_optionsLeft;
        return Press::Restored;
    }
    // Tested after the restore branch, so with one character left a crossed-out one can still come
    // back.
    if (HasMaxCrosses())
        return Press::Ignored;
    pressed.Alive = false;
    --_optionsLeft;
    return Press::Crossed;
}

std::vector<int32_t> WhoIsItBoard::NextClue() {
    std::vector<int32_t> gone;
    for (size_t i = 0; i < _options.size(); ++i)
        if (!_options[i].Alive && !_options[i].Locked) {
            _options[i].Locked = true;
            gone.push_back(static_cast<int32_t>(i));
        }
    // With 3 clues the step runs -1, 0, 1, 2, 3 and then stays at 3, where CluesDone holds.
    if (_clueStep < _clues)
        ++_clueStep;
    return gone;
}

int32_t WhoIsItBoard::SelectedOption() const {
    for (size_t i = 0; i < _options.size(); ++i)
        if (_options[i].Alive)
            return static_cast<int32_t>(i);
    return -1;
}

// Ten options give (10 - 6) * 0.5 = 2; nine give 1.5 and eleven 2.5, both rounded to 2; six or
// fewer give 0.
int32_t WhoIsItBoard::SpacerSiblingIndex(int32_t options) {
    // The default rounding of the floating-point environment sends a half to the even neighbour.
    return std::max(0, static_cast<int32_t>(std::nearbyint((options - FrontRowSize) * 0.5)));
}

} // namespace Client::Activities::Activities2D::WhoIsIt
