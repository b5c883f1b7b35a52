#include "world/treasurehunt/TreasureHunt.h"

#include "world/treasurehunt/TreasureHuntController.h"

#include "rewards/RewardCoinsOrItemSequence.h"

#include "engine/text/Utf8.h"
#include "framework/general/Rand.h"

#include <algorithm>

namespace Client::TreasureHunt {

using Tech::General::Rand;

TreasureHunt::TreasureHunt(Engine::Ref<AreaData::ITreasureHuntAreaData> area,
                           Engine::Ref<TreasureHuntData> data)
    : _area(std::move(area)), _data(std::move(data)) {
    CanHunt = !_data->Completed;
    _word = Engine::Text::DecodeUtf8(_data->WordText().value_or(""));
    _revealed.assign(_word.size(), false);
    if (_data->Completed)
        ShowCompleteGuideWord();
}

void TreasureHunt::CheckRequirements() {
    auto chests = _area->ChestLocations();
    auto items = _area->CollectableLocations();
    if (!chests || !items || chests->Objects.empty() || items->Objects.size() < _word.size()) {
        HuntAbandoned.Raise();
        return;
    }
    CanHunt = !_data->Completed;
}

Engine::Ref<EditorWorldData::RuntimeObject> TreasureHunt::ChestLocation() const {
    auto chests = _area->ChestLocations();
    if (!chests || _data->PositionIndex < 0 ||
        _data->PositionIndex >= static_cast<int32_t>(chests->Objects.size()))
        return nullptr;
    return chests->Objects[_data->PositionIndex];
}

void TreasureHunt::ShowGuideWord() {
    if (!CanHunt || _canSubmit)
        return;
    _data->GuideWordWasShown = true;
    for (size_t i = 0; i < _word.size(); ++i)
        _revealed[i] = _data->HaveSubmittedChar(static_cast<int>(i));
    _canSubmit = true;
    // Every letter not yet in the chest lies at its own place, drawn without repeats.
    auto places = _area->CollectableLocations()->Objects;
    auto* debug =
        TreasureHuntController::Instance() ? TreasureHuntController::Instance()->Debug.Get() : nullptr;
    for (size_t i = 0; i < _word.size(); ++i) {
        if (_data->HaveSubmittedChar(static_cast<int>(i))) {
            ++_submittedChars;
            continue;
        }
        auto at = Rand::NextInt(static_cast<int32_t>(places.size()));
        auto letter = Engine::New<HuntLetter>();
        letter->Character = _word[i];
        letter->Position = places[at]->Position();
        places.erase(places.begin() + at);
        _collectable.push_back(letter);
        if (debug)
            debug->CollectableLetters.push_back(letter);
    }
}

void TreasureHunt::CollectedLetter(const Engine::Ref<HuntLetter>& letter) {
    if (letter->Collected)
        return;
    letter->Collected = true;
    letter->Collectable = false;
    _unsubmittedLetters.push_back(letter);
}

int TreasureHunt::GetIndexOfUncollectedChar(char32_t character) const {
    for (size_t i = 0; i < _word.size(); ++i)
        if (_word[i] == character && !_revealed[i])
            return static_cast<int>(i);
    return -1;
}

void TreasureHunt::SubmitLetters() {
    if (_submitting || !CanHunt || !_canSubmit)
        return;
    _submitting = true;
    auto* controller = TreasureHuntController::Instance();
    auto letters = _unsubmittedLetters;
    for (auto it = letters.rbegin(); it != letters.rend(); ++it) {
        const auto& letter = *it;
        if (controller && controller->Debug)
            std::erase(controller->Debug->CollectableLetters, letter);
        int index = GetIndexOfUncollectedChar(letter->Character);
        if (index >= 0) {
            _data->SetHaveSubmittedChar(index, true);
            if (controller)
                controller->SaveSubmittedLetter(index);
            _revealed[index] = true;
            ++_submittedChars;
        }
        std::erase(_unsubmittedLetters, letter);
        std::erase(_collectable, letter);
    }
    if (_submittedChars != static_cast<int32_t>(_word.size())) {
        _submitting = false;
        return;
    }
    CanHunt = false;
    _data->Completed = true;
    HuntCompleted.Raise();
    _isOpen = true;
    // Ten right answers out of eleven: the coins, never the mystery box of a perfect run.
    Rewards::RewardCoinsOrItemSequence::TryRun(CoinsToReward, false);
    _submitting = false;
}

void TreasureHunt::CollectAndSubmit(const Engine::Ref<HuntLetter>& letter) {
    _unsubmittedLetters.clear();
    CollectedLetter(letter);
    SubmitLetters();
}

void TreasureHunt::ShowCompleteGuideWord() {
    _canSubmit = false;
    _isOpen = true;
    _revealed.assign(_word.size(), true);
    _submittedChars = static_cast<int32_t>(_word.size());
}

} // namespace Client::TreasureHunt
