/*
 * Keeps the day's progress in memory, hands a chest place to the controller for storing, and
 * fetches the recording of the word.
 */
#include "world/treasurehunt/TreasureHuntData.h"

#include "world/treasurehunt/TreasureHuntController.h"

#include "learning/assets/CurriculumAssetLoaders.h"
#include "learning/assets/CurriculumAssetMap.h"

#include "framework/scene/Scope.h"

#include "engine/sound/AudioClip.h"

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

// The checked access throws std::out_of_range outside 0 to 4; a negative index becomes a huge
// unsigned one and throws too.
bool TreasureHuntData::HaveSubmittedChar(int index) const { return _haveSubmittedChar.at(index); }

void TreasureHuntData::SetHaveSubmittedChar(int index, bool value) { _haveSubmittedChar.at(index) = value; }

void TreasureHuntData::UpdatePositionIndex(int32_t index, bool save) {
    PositionIndex = index;
    // Without a controller the place changes in memory only.
    if (save && TreasureHuntController::Instance())
        TreasureHuntController::Instance()->SetSavedPositionIndex(index);
}

Tech::Flow::Routine TreasureHuntData::Load(Engine::Weak<Tech::Vexel::Scope> scope) {
    auto owner = scope.Lock();
    // A word the asset map has no row for has no recording to say.
    if (!Word || !owner || !GameWorld::Learning::Assets::CurriculumAssetMap::ContainsId(Word->ID))
        co_return;
    auto loader = Engine::New<GameWorld::Learning::Assets::WordLoader>(owner.Get());
    auto load = loader->LoadAssets(Word);
    // Drops the strong reference before waiting, so this routine does not itself keep the scope
    // alive while the recording loads.
    owner = nullptr;
    co_yield load;
    // A load that failed or brought no value leaves WordClip as it was.
    if (load->Available() && load->Value())
        WordClip = load->Value()->AudioClip;
}

} // namespace Client::TreasureHunt
