#include "world/treasurehunt/TreasureHuntData.h"

#include "world/treasurehunt/TreasureHuntController.h"

namespace Client::TreasureHunt {

std::optional<std::string> TreasureHuntData::WordText() const {
    if (!_wordText.empty())
        return _wordText;
    if (Word)
        return Word->Text();
    return std::nullopt;
}

int TreasureHuntData::NumberOfSubmittedChars() const {
    int count = 0;
    for (bool submitted : _haveSubmittedChar)
        count += submitted ? 1 : 0;
    return count;
}

bool TreasureHuntData::HaveSubmittedChar(int index) const { return _haveSubmittedChar.at(index); }

void TreasureHuntData::SetHaveSubmittedChar(int index, bool value) { _haveSubmittedChar.at(index) = value; }

void TreasureHuntData::UpdatePositionIndex(int32_t index, bool save) {
    PositionIndex = index;
    if (save && TreasureHuntController::Instance())
        TreasureHuntController::Instance()->SetSavedPositionIndex(index);
}

} // namespace Client::TreasureHunt
