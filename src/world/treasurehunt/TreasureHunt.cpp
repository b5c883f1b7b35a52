/*
 * Holds the state of one hunt and ties its saved data to the chest and letters in the scene.
 * `LoadAllContent` fills the two master letters, `PostLoad` puts the chest in place, and
 * `ShowGuideWord` scatters a key letter for each place in the word still unfilled. Collected
 * letters gather in `_unsubmittedLetters` until `SubmitLetters` matches them to the word, saves
 * them and, when nothing is missing, completes the hunt. `_word`, `_revealed` and the chest's
 * guide letters share one index. The state can advance without scene objects, so code that touches
 * them checks `ObjectsStand` or `Chest` first.
 */
#include "world/treasurehunt/TreasureHunt.h"

#include "world/treasurehunt/Letter.h"
#include "world/treasurehunt/TreasureChest.h"
#include "world/treasurehunt/TreasureHuntController.h"

#include "rewards/RewardCoinsOrItemSequence.h"

#include "audio/FMODEvent.h"

#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/text/Utf8.h"

#include <algorithm>

namespace Client::TreasureHunt {

using Tech::General::Rand;

namespace {

/// Pictures of the padlocks and the key are small and few; a missing one leaves the template's.
Engine::Ref<Engine::Sprite> LoadSprite(const std::string& address) {
    // A failed picture is logged and returned as null, so loading goes on; `Letter` skips null
    // sprites.
    try {
        return Engine::RenderAssets::LoadSprite(address, 100);
    } catch (const std::exception& error) {
        Tech::General::Log::Warning("#TreasureHunt#[TreasureHunt] No picture " + address + ": " +
                                    error.what());
        return nullptr;
    }
}

} // namespace

TreasureHunt::TreasureHunt(Engine::Ref<AreaData::ITreasureHuntAreaData> area,
                           Engine::Ref<TreasureHuntData> data)
    : Scope(false), _area(std::move(area)), _data(std::move(data)) {
    CanHunt = !_data->Completed;
    // Decoded to code points, so an index is a letter and not a byte. A missing text gives an
    // empty word.
    _word = Engine::Text::DecodeUtf8(_data->WordText().value_or(""));
    _revealed.assign(_word.size(), false);
    // Sets state alone, as the chest does not exist yet; `PostLoad` shows the finished word later.
    if (_data->Completed)
        ShowCompleteGuideWord();
}

void TreasureHunt::CreatePhysicals() {
    _chest = Engine::New<TreasureChest>(*this, _area->ChestMouldKey());
    // The two masters are templates: `CloneLetter` copies them, and the letters on show are the
    // copies.
    _guideLetterMaster = Engine::New<Letter>(*this, true);
    _collectableLetterMaster = Engine::New<Letter>(*this, false);
}

Tech::Flow::Routine TreasureHunt::LoadAllContent() {
    co_yield Scope::LoadAllContent();
    // The sprites must be on the masters before any cloning, because a clone copies them and picks
    // its picture when it is instantiated.
    _guideLetterMaster->LockSprite = LoadSprite(_area->LockedLockSpriteKey());
    _guideLetterMaster->UnlockedSprite = LoadSprite(_area->UnlockedLockSpriteKey());
    _collectableLetterMaster->KeySprite = LoadSprite(_area->KeySpriteKey());
    // A completed hunt does not load its word data.
    if (CanHunt)
        co_yield _data->Load(Engine::Weak<Scope>(this));
}

Engine::Ref<Tech::Flow::Coroutine> TreasureHunt::PlayWordClip() {
    if (!_data->WordClip)
        return nullptr;
    return Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, _data->WordClip);
}

void TreasureHunt::PostLoad() {
    auto place = ChestLocation();
    if (!place || !_chest->IsLoaded())
        return;
    _chest->Instantiate(place->Transform);
    // `ObjectsStand` depends on this, so it has to be true before `ShowGuideWord` below tries to
    // start the chest or place letters.
    _loaded = true;
    if (_data->Completed) {
        _chest->ShowCompleteGuideWord();
    } else if (_data->GuideWordWasShown && CanHunt) {
        // Shown earlier in this run: the word is back at once and silent, its letters lie anew.
        _canSubmit = false;
        ShowGuideWord();
    }
}

bool TreasureHunt::ObjectsStand() const { return _loaded && _chest && _chest->IsInstatiated(); }

TreasureChest* TreasureHunt::Chest() const { return ObjectsStand() ? _chest.Get() : nullptr; }

Engine::Ref<Letter> TreasureHunt::CloneLetter(char32_t character, bool collectable) {
    auto& master = collectable ? _collectableLetterMaster : _guideLetterMaster;
    auto letter = master->CloneInstantiate<Letter>();
    // The clone carries the master's character until this replaces it.
    letter->SetCharacter(character);
    // Has to be set before `MoveToPosition`, which starts the pulse and the watch for collectable
    // letters alone.
    letter->Collectable = collectable;
    return letter;
}

void TreasureHunt::CheckRequirements() {
    auto chests = _area->ChestLocations();
    auto items = _area->CollectableLocations();
    // Key letters are drawn without repeats, so there must be at least as many places as letters:
    // a five-letter word with four places abandons the hunt.
    if (!chests || !items || chests->Objects.empty() || items->Objects.size() < _word.size()) {
        HuntAbandoned.Raise();
        return;
    }
    CanHunt = !_data->Completed;
}

Engine::Ref<EditorWorldData::RuntimeObject> TreasureHunt::ChestLocation() const {
    auto chests = _area->ChestLocations();
    // An index outside the current list gives null, and `PostLoad` then leaves the chest out.
    if (!chests || _data->PositionIndex < 0 ||
        _data->PositionIndex >= static_cast<int32_t>(chests->Objects.size()))
        return nullptr;
    return chests->Objects[_data->PositionIndex];
}

void TreasureHunt::ShowGuideWord() {
    // `_canSubmit` marks that the letters are already scattered. It also ends the round trip with
    // the chest, whose own `ShowGuideWord` calls back here when it is done.
    if (!CanHunt || _canSubmit)
        return;
    _data->GuideWordWasShown = true;
    // Rebuilt from the saved data, so places filled earlier are not offered again by
    // `GetIndexOfUncollectedChar`.
    for (size_t i = 0; i < _word.size(); ++i)
        _revealed[i] = _data->HaveSubmittedChar(static_cast<int>(i));
    _canSubmit = true;
    // Needed when the hunt itself restores the word. After a tap the chest is already showing it,
    // and this is skipped.
    if (ObjectsStand() && !_chest->IsShowingWord())
        _chest->NewCoroutine(&TreasureChest::ShowGuideWord, _chest.Get(), false, false);
    // Every letter not yet in the chest lies at its own place, drawn without repeats.
    auto places = _area->CollectableLocations()->Objects;
    auto* debug =
        TreasureHuntController::Instance() ? TreasureHuntController::Instance()->Debug.Get() : nullptr;
    _collectable.clear();
    // Counted afresh below. For "cat" with the "a" submitted, the count becomes 1 and two key
    // letters are laid out.
    _submittedChars = 0;
    for (size_t i = 0; i < _word.size(); ++i) {
        if (_data->HaveSubmittedChar(static_cast<int>(i))) {
            ++_submittedChars;
            continue;
        }
        auto at = Rand::NextInt(static_cast<int32_t>(places.size()));
        auto letter = Engine::New<HuntLetter>();
        letter->Character = _word[i];
        letter->Position = places[at]->Position();
        // `places` is a local copy, so removing a used place leaves the area's own list as it was.
        places.erase(places.begin() + at);
        _collectable.push_back(letter);
        if (debug)
            debug->CollectableLetters.push_back(letter);
        PlaceCollectableLetter(letter);
    }
}

void TreasureHunt::PlaceCollectableLetter(const Engine::Ref<HuntLetter>& record) {
    // Without scene objects the record stays in `_collectable` with no view.
    if (!ObjectsStand() || !_collectableLetterMaster->IsLoaded())
        return;
    auto letter = CloneLetter(record->Character, true);
    letter->Record = record;
    // The letter owns its record while the record refers back weakly, so the two do not keep each
    // other alive.
    record->View = Engine::Weak<Letter>(letter.Get());
    // Placed at once and at full colour; collectable letters begin watching for the avatar here.
    letter->MoveToPosition(record->Position, false, true);
}

void TreasureHunt::CollectedLetter(const Engine::Ref<HuntLetter>& letter) {
    // A letter can be reported twice, by `CollectAndSubmit` and again by its view, but is carried
    // once.
    if (letter->Collected)
        return;
    letter->Collected = true;
    letter->Collectable = false;
    _unsubmittedLetters.push_back(letter);
}

// Finds the first place for the character that is still open, or -1 if there is none. In "noon"
// the first "o" takes index 1; with that revealed, the next one takes index 2.
int TreasureHunt::GetIndexOfUncollectedChar(char32_t character) const {
    for (size_t i = 0; i < _word.size(); ++i)
        if (_word[i] == character && !_revealed[i])
            return static_cast<int>(i);
    return -1;
}

void TreasureHunt::SubmitLetters() {
    if (_submitting || !CanHunt || !_canSubmit)
        return;
    // Blocks a second submission while this one runs, including one started by a listener of
    // `HuntCompleted`.
    _submitting = true;
    auto* controller = TreasureHuntController::Instance();
    auto* chest = Chest();
    // The loop erases from `_unsubmittedLetters`, so it walks a copy, starting with the letter
    // collected last.
    auto letters = _unsubmittedLetters;
    for (auto it = letters.rbegin(); it != letters.rend(); ++it) {
        const auto& letter = *it;
        if (controller && controller->Debug)
            std::erase(controller->Debug->CollectableLetters, letter);
        int index = GetIndexOfUncollectedChar(letter->Character);
        if (index >= 0) {
            // Progress is stored before the flight starts, so it does not depend on the animation
            // or on a chest being present.
            _data->SetHaveSubmittedChar(index, true);
            if (controller)
                controller->SaveSubmittedLetter(index);
            // Marked inside the loop so that a second equal letter in the same submission gets the
            // next open place.
            _revealed[index] = true;
            ++_submittedChars;
            if (chest && static_cast<size_t>(index) < chest->GuideLetters().size()) {
                Engine::Weak<Letter> guide(chest->GuideLetters()[index].Get());
                if (auto view = letter->View.Lock())
                    view->NewCoroutine(&Letter::SubmitLetter, view.Get(), guide, true);
                // The padlock opens as the letter arrives.
                chest->NewScheduleOncef(Letter::SubmissionTime,
                                        [weak = Engine::Weak<TreasureChest>(chest), index] {
                                            if (auto target = weak.Lock(); target && !target->IsDeleted())
                                                target->RevealChar(index);
                                        });
            }
        }
        // A letter that fits no place is dropped here too and is not carried any further.
        std::erase(_unsubmittedLetters, letter);
        std::erase(_collectable, letter);
    }
    // With letters still missing the hunt stays open for later submissions.
    if (_submittedChars != static_cast<int32_t>(_word.size())) {
        _submitting = false;
        return;
    }
    // Cleared before the event, so listeners already find the hunt closed to further taps and
    // submissions.
    CanHunt = false;
    _data->Completed = true;
    HuntCompleted.Raise();
    _isOpen = true;
    if (chest)
        chest->NewCoroutine(&TreasureChest::Open, chest);
    // Ten right answers out of eleven: the coins, never the mystery box of a perfect run.
    Rewards::RewardCoinsOrItemSequence::TryRun(CoinsToReward, false);
    _submitting = false;
}

void TreasureHunt::CollectAndSubmit(const Engine::Ref<HuntLetter>& letter) {
    _unsubmittedLetters.clear();
    // Called directly and not left to the view's coroutine, so that `SubmitLetters` below already
    // finds the letter among the carried ones.
    CollectedLetter(letter);
    if (auto view = letter->View.Lock())
        view->DebugCollect();
    SubmitLetters();
}

// Touches no scene object, which lets the constructor call it; the chest has its own method for
// the visible part.
void TreasureHunt::ShowCompleteGuideWord() {
    _canSubmit = false;
    _isOpen = true;
    _revealed.assign(_word.size(), true);
    _submittedChars = static_cast<int32_t>(_word.size());
}

} // namespace Client::TreasureHunt
