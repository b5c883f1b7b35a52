/*
 * Picks one word for the day from the current level, records it and its submitted letters in
 * account flags, and starts or stops the hunt as areas are entered and left. The first entry runs
 * InitializeHunt, which asks Resume for today's stored word and draws and stores a new one when
 * there is none. A matching entry then builds a TreasureHunt around _currentData, which outlives
 * the hunt, so progress survives leaving the area and coming back. Reset has to run before any
 * entry, because it chooses the area that entries are compared with.
 */
#include "world/treasurehunt/TreasureHuntController.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include "world/areas/AllAreas.h"
#include "world/areas/AreaManager.h"

#include "learning/Progression.h"

#include "engine/core/Clock.h"
#include "engine/text/Utf8.h"
#include "framework/general/Rand.h"

#include <algorithm>

namespace Client::TreasureHunt {

using Orvane::Curriculum::Data::Objects::CurriculumWord;
using Tech::Fernwick::InGameFlags;
using Tech::General::Rand;

namespace {

// Holds null until Initialize fills it, so Instance() has no controller to give before that or
// after Deinitialise.
Engine::Ref<TreasureHuntController>& Singleton() {
    static Engine::Ref<TreasureHuntController> instance;
    return instance;
}

// Relies on the flags of one run having consecutive values: index 2 from TH_WordChar1 is the flag
// of the word's third character.
InGameFlags Offset(InGameFlags first, int index) {
    return static_cast<InGameFlags>(static_cast<int32_t>(first) + index);
}

int32_t Today() { return TreasureHuntSources::Get().DayOfTheYear(); }

std::vector<Engine::Ref<CurriculumWord>> CurrentLevelWords() {
    return TreasureHuntSources::Get().LevelWords();
}

/// The area kinds that offer their own hunt data, in the fixed order the stored area index
/// refers to.
std::vector<AreaNames> SupportedAreas() { return {AreaNames::World}; }

} // namespace

// tm_yday counts from 0, so 1 January gives 1 and the last day of a leap year gives 366.
int32_t TreasureHuntSources::DayOfTheYear() { return Engine::Clock::LocalNow().tm_yday + 1; }

std::vector<Engine::Ref<CurriculumWord>> TreasureHuntSources::LevelWords() {
    std::vector<Engine::Ref<CurriculumWord>> words;
    if (!GameWorld::Core::Progression::IsInitialised())
        return words;
    auto& course = GameWorld::Core::Progression::Instance().CourseProgression();
    auto level = course ? course->CurrentLevel() : nullptr;
    if (!level)
        return words;
    for (const auto& element : level->ProgressionElements)
        if (auto word = element.As<CurriculumWord>())
            words.push_back(word);
    return words;
}

Engine::Ref<Tech::Fernwick::IInGameFlagStore> TreasureHuntSources::Flags() {
    // The hunt keeps its day in the signed-in account's flags.
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    return world ? world->FlagStore : nullptr;
}

void TreasureHuntDebug::CollectLetter() {
    auto* controller = TreasureHuntController::Instance();
    if (CollectableLetters.empty() || !controller || !controller->CurrentHunt)
        return;
    controller->CurrentHunt->CollectAndSubmit(CollectableLetters.front());
}

void TreasureHuntDebug::ResetHuntData() {
    auto flags = TreasureHuntController::FlagStore();
    if (!flags)
        return;
    // No calendar day equals -1, so Resume stops at its day check and reports no stored word.
    flags->Set(InGameFlags::TH_DayOfTheYear, -1);
    for (int i = 0; i < TreasureHuntController::MaxWordLength; ++i) {
        flags->Set(Offset(TreasureHuntController::WordStartingIndex, i), -1);
        flags->Set(Offset(TreasureHuntController::SubmittedStartingIndex, i), -1);
    }
}

Engine::Ref<Tech::Fernwick::IInGameFlagStore> TreasureHuntController::FlagStore() {
    return TreasureHuntSources::Get().Flags();
}

void TreasureHuntController::Initialize() {
    if (!Singleton())
        Singleton() = Engine::New<TreasureHuntController>();
    Singleton()->Reset();
}

TreasureHuntController* TreasureHuntController::Instance() { return Singleton().Get(); }

void TreasureHuntController::Deinitialise() {
    if (auto& instance = Singleton()) {
        // The running hunt and the area handlers go first, while the controller still exists for
        // them to refer to.
        instance->StopHunt();
        if (auto* manager = Areas::AreaManager::Instance()) {
            manager->AreaEntered.RemoveAll(instance.Get());
            manager->AreaExited.RemoveAll(instance.Get());
        }
    }
    Singleton() = nullptr;
}

void TreasureHuntController::Reset() {
    StopHunt();
    _currentData = nullptr;
    _canHunt = false;
    _needToUpdateServer = true;
    _initializedHunt = false;
    _areaForHunt.reset();
    _areaIndex = -1;
    Debug = nullptr;
    _cachedAreas = SupportedAreas();
    if (_cachedAreas.empty())
        return;
    _areaIndex = Rand::NextInt(static_cast<int32_t>(_cachedAreas.size()));
    _areaForHunt = _cachedAreas[_areaIndex];
    Debug = Engine::New<TreasureHuntDebug>();
    if (auto* manager = Areas::AreaManager::Instance()) {
        // Removing before adding keeps one handler per event when Initialize runs again with the
        // same area manager; otherwise one entry would be handled twice.
        manager->AreaEntered.Remove(this, &TreasureHuntController::OnAreaEntered);
        manager->AreaExited.Remove(this, &TreasureHuntController::OnAreaExited);
        manager->AreaEntered.Add(this, &TreasureHuntController::OnAreaEntered);
        manager->AreaExited.Add(this, &TreasureHuntController::OnAreaExited);
    }
}

std::pair<Engine::Ref<TreasureHuntData>, std::optional<std::u32string>> TreasureHuntController::Resume() {
    auto data = Engine::New<TreasureHuntData>();
    auto flags = FlagStore();
    if (!flags || flags->GetValue(InGameFlags::TH_DayOfTheYear, -1) != Today())
        return {data, std::nullopt};
    int32_t area = flags->GetValue(InGameFlags::TH_AreaChosenIndex, -1);
    // An index outside the supported list is ignored, which leaves the area that Reset drew.
    if (area >= 0 && area < static_cast<int32_t>(_cachedAreas.size())) {
        _areaIndex = area;
        _areaForHunt = _cachedAreas[area];
    }
    data->PositionIndex = flags->GetValue(InGameFlags::TH_PositionIndex, -1);
    int32_t first = flags->GetValue(WordStartingIndex, 0);
    if (first == -1)
        return {data, std::nullopt};
    std::u32string word(1, static_cast<char32_t>(first));
    // Unused places hold -1 and are skipped: 99, 97, 116, -1, -1 gives "cat".
    for (int i = 1; i < MaxWordLength; ++i)
        if (int32_t code = flags->GetValue(Offset(WordStartingIndex, i), -1); code != -1)
            word.push_back(static_cast<char32_t>(code));
    int submitted = 0;
    for (int i = 0; i < MaxWordLength; ++i) {
        if (flags->GetFlag(Offset(SubmittedStartingIndex, i), false)) {
            data->SetHaveSubmittedChar(i, true);
            ++submitted;
        }
    }
    // Cleared only once a whole stored word has been read. The earlier returns leave it true, so
    // InitializeHunt writes its new choice to the flags.
    _needToUpdateServer = false;
    // With "cat" and places 0 and 2 submitted, 2 is not 3 and the hunt goes on; the third letter
    // would make it complete.
    data->Completed = submitted == static_cast<int>(word.size());
    return {data, word};
}

void TreasureHuntController::InitializeHunt() {
    auto [data, lookFor] = Resume();
    auto words = CurrentLevelWords();
    std::vector<Engine::Ref<CurriculumWord>> candidates;
    for (const auto& word : words) {
        if (!word || !word->Text())
            continue;
        auto text = Engine::Text::DecodeUtf8(*word->Text());
        // A stored word must match exactly. A new one may have up to five characters and no space,
        // so "apple" qualifies and "a cat" does not. Decoding first makes the limit count
        // characters, not UTF-8 bytes.
        if (lookFor ? text == *lookFor
                    : text.size() <= static_cast<size_t>(MaxWordLength) &&
                          text.find(U' ') == std::u32string::npos)
            candidates.push_back(word);
    }
    if (!lookFor)
        Rand::RandomizeOrder(candidates);
    if (!candidates.empty()) {
        data->Word = candidates.front();
        _currentData = data;
        _canHunt = true;
        if (_needToUpdateServer) {
            if (auto flags = FlagStore()) {
                auto text = Engine::Text::DecodeUtf8(*data->Word->Text());
                flags->Set(InGameFlags::TH_DayOfTheYear, Today());
                flags->Set(InGameFlags::TH_AreaChosenIndex, _areaIndex);
                // The new hunt has no chest place yet; -1 makes EnteredArea draw one when it knows
                // how many places the area has.
                flags->Set(InGameFlags::TH_PositionIndex, -1);
                for (int i = 0; i < MaxWordLength; ++i) {
                    // All five places are written, so the tail of a longer word from an earlier
                    // day cannot remain behind a shorter one.
                    flags->Set(Offset(WordStartingIndex, i),
                               i < static_cast<int>(text.size()) ? static_cast<int32_t>(text[i]) : -1);
                    flags->Set(Offset(SubmittedStartingIndex, i), false);
                }
            }
        }
    }
    // Set even when no word fitted, so later entries do not search again; only Reset clears it.
    _initializedHunt = true;
}

void TreasureHuntController::OnAreaEntered(Areas::Area& area) {
    EnteredArea(area.AreaName(), area.TreasureHuntData());
}

void TreasureHuntController::EnteredArea(AreaNames area,
                                         Engine::Ref<AreaData::ITreasureHuntAreaData> huntData) {
    if (!_initializedHunt)
        InitializeHunt();
    // A hunt already running is kept, so a repeated entry neither replaces it nor loses its
    // carried letters.
    if (CurrentHunt || !_canHunt || !_areaForHunt || area != *_areaForHunt || !huntData)
        return;
    auto text = Engine::Text::DecodeUtf8(_currentData->WordText().value_or(""));
    if (_currentData->Completed) {
        if (auto flags = FlagStore())
            _currentData->PositionIndex = flags->GetValue(InGameFlags::TH_PositionIndex, -1);
        for (size_t i = 0; i < text.size(); ++i)
            _currentData->SetHaveSubmittedChar(static_cast<int>(i), true);
    }
    auto chests = huntData->ChestLocations();
    int32_t count = chests ? static_cast<int32_t>(chests->Objects.size()) : 0;
    // Covers both a place not yet drawn and a stored one this area does not have: with 3 places,
    // -1 and 3 are redrawn, while 0 to 2 stay. An area without places keeps the index as it is,
    // since there is nothing to draw from.
    if ((_currentData->PositionIndex < 0 || _currentData->PositionIndex >= count) && count > 0)
        _currentData->UpdatePositionIndex(Rand::NextInt(count), true);
    CurrentHunt = Engine::New<TreasureHunt>(huntData, _currentData);
    // Subscribed before CheckRequirements, which can abandon the hunt during the call; a later
    // subscription would miss that and leave CurrentHunt set.
    _abandoned = CurrentHunt->HuntAbandoned.Add(this, [this] { StopHunt(); });
    CurrentHunt->CheckRequirements();
}

void TreasureHuntController::OnAreaExited(Areas::Area&) { LeftArea(); }

void TreasureHuntController::LeftArea() {
    if (_areaForHunt)
        StopHunt();
}

void TreasureHuntController::StopHunt() {
    if (!CurrentHunt)
        return;
    CurrentHunt->HuntAbandoned.Remove(_abandoned);
    // The hunt's chest and letters go with it, carried letters included.
    if (!CurrentHunt->IsDeleted())
        CurrentHunt->Delete();
    CurrentHunt = nullptr;
    // The developer menu's list refers to the letters of the stopped hunt, so it is emptied with
    // it.
    if (Debug)
        Debug->CollectableLetters.clear();
}

void TreasureHuntController::SaveSubmittedLetter(int index) {
    if (!_currentData)
        return;
    // Comes before the range check below, and throws for an index outside 0 to 4. An index past
    // the word but below 5 is marked in memory only.
    _currentData->SetHaveSubmittedChar(index, true);
    auto text = Engine::Text::DecodeUtf8(_currentData->WordText().value_or(""));
    if (auto flags = FlagStore(); flags && index >= 0 && index < static_cast<int>(text.size()))
        flags->Set(Offset(SubmittedStartingIndex, index), static_cast<int32_t>(text[index]));
}

void TreasureHuntController::SetSavedPositionIndex(int32_t index) {
    if (auto flags = FlagStore())
        flags->Set(InGameFlags::TH_PositionIndex, index);
}

} // namespace Client::TreasureHunt
