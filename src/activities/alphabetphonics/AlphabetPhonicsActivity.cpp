/*
 * Runs one letter's lesson as a list of steps: an introduction, some words and a closing. The
 * letter comes from the activity's data or from the selection panel, and
 * `PopulateContentForAlphabet` turns it into `_sequences`, each entry pairing a routine with the
 * cleanup for leaving it early. `RunActivityInternal` plays the entry at the navigation's index
 * and then moves on. A press of Previous or Next runs the left step's cleanup and deletes its
 * coroutine, which lets the loop go on from the new index. The letter must be set before the
 * letter text is instantiated, because the text is written at that moment.
 */
#include "activities/alphabetphonics/AlphabetPhonicsActivity.h"
#include "activities/SimpleWordListActivityConfiguration.h"

#include "activities/ActivitySequence.h"
#include "activities/Requirements.h"

#include "assets/Activities.h"
#include "layouts/SmallActivities.h"

#include "app/services/Overlay.h"
#include "audio/FMODEvent.h"
#include "learning/ClassroomCurriculumObjects.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/EnumValues.h"
#include "framework/general/Rand.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Activities::AlphabetPhonics {

using Tech::Flow::Routine;
using Tech::General::Rand;
using Settings = AlphabetPhonicsActivitySettings;
namespace Alphabet = Client::Assets::Activities::AlphabetPhonics_::Physicals_::Alphabet;

namespace {

// The enumerator's name becomes `KeyText`, which later serves as the match in `MakeVocabList`, the
// word to show and the source of the narration parameter.
template <class E>
std::vector<LetterWord> Of() {
    std::vector<LetterWord> words;
    for (E value : Tech::General::EnumValues<E>())
        words.push_back({Tech::Vexel::Assets::AssetKey(value), Engine::EnumName(value)});
    return words;
}

/// Where a word's picture stands: left of the middle, the word to its right.
constexpr glm::vec3 PicturePlace{-3.2f, -0.2f, 0};

} // namespace

// Only capitals match; u'a' falls to the default and gives an empty list, as any other character
// does.
std::vector<LetterWord> LetterWords(char16_t letter) {
    switch (letter) {
    case u'A': return Of<Alphabet::A>();
    case u'B': return Of<Alphabet::B>();
    case u'C': return Of<Alphabet::C>();
    case u'D': return Of<Alphabet::D>();
    case u'E': return Of<Alphabet::E>();
    case u'F': return Of<Alphabet::F>();
    case u'G': return Of<Alphabet::G>();
    case u'H': return Of<Alphabet::H>();
    case u'I': return Of<Alphabet::I>();
    case u'J': return Of<Alphabet::J>();
    case u'K': return Of<Alphabet::K>();
    case u'L': return Of<Alphabet::L>();
    case u'M': return Of<Alphabet::M>();
    case u'N': return Of<Alphabet::N>();
    case u'O': return Of<Alphabet::O>();
    case u'P': return Of<Alphabet::P>();
    case u'Q': return Of<Alphabet::Q>();
    case u'R': return Of<Alphabet::R>();
    case u'S': return Of<Alphabet::S>();
    case u'T': return Of<Alphabet::T>();
    case u'U': return Of<Alphabet::U>();
    case u'V': return Of<Alphabet::V>();
    case u'W': return Of<Alphabet::W>();
    case u'X': return Of<Alphabet::X>();
    case u'Y': return Of<Alphabet::Y>();
    case u'Z': return Of<Alphabet::Z>();
    default: return {};
    }
}

AlphabetPhonicsScene::AlphabetPhonicsScene() = default;
AlphabetPhonicsScene::~AlphabetPhonicsScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> AlphabetPhonicsScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::AlphabetPhonics::AlphabetPhonicsScene);
}

// Built on the first call and kept, since it needs the loaded scene; a call before the scene is
// there throws.
AlphabetPhonicsScene::Layout& AlphabetPhonicsScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The alphabet phonics scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

AlphabetPhonicsActivity::AlphabetPhonicsActivity(const ActivityBlueprint& blueprint)
    : ActivityMainLoop2D(blueprint) {
    // Default data counts as no data, so the child picks the letter on the panel.
    _parameterIsGiven = ActivityData && !ActivityData->IsDefault();
    // Only the first character of the level's name is taken: a name starting with B gives u'B'.
    // Whether it is a letter at all is checked in `RunActivityInternal`, which falls back to the
    // panel if it is not.
    if (_parameterIsGiven)
        _preselectedAlphabet = static_cast<char16_t>(Engine::EnumName(ActivityData->PhonicsLevel).front());
    _vocabNarrative = MakeNarration(*this, true, false, false);
}

AlphabetPhonicsActivity::~AlphabetPhonicsActivity() = default;

void AlphabetPhonicsActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    // The button master comes before the panel, which keeps it to clone one button for each
    // letter.
    _buttonMaster = Engine::New<AlphabetButton>(*this);
    _selectionUI = Engine::New<AlphabetSelectionUI>(*this, _buttonMaster);
    _letterText = Engine::New<LetterText>(*this);
    _vocabTextMaster = Engine::New<VocabText>(*this);
    _navigationUI = Engine::New<NavigationUI>(*this);
}

Routine AlphabetPhonicsActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    if (_parameterIsGiven && AlphabetPhonicsHelper::IsAlphabet(_preselectedAlphabet)) {
        PopulateContentForAlphabet(_preselectedAlphabet);
    } else {
        Overlay::Get().SetMode(OverlayMode::Hidden, {.Mute = true, .Force = true});
        _selectionUI->Instantiate();
        // The listener has to be in place before the wait. The panel raises `Selected` before it
        // deletes itself, so the steps are already filled in when the yield below returns.
        _selectionUI->Selected.Add(this, [this](char16_t letter) { PopulateContentForAlphabet(letter); });
        co_yield _selectionUI;
        Overlay::Get().ShowInGame();
    }
    _navigationUI->Instantiate();
    _navigationUI->UpdateButtons();
    // Instantiated only now because `LetterText` writes its glyphs from the letter it holds at
    // that moment, and both branches above set that letter first.
    _letterText->Instantiate();
    while (_navigationUI->State.IndexNotOver()) {
        const auto index = static_cast<size_t>(_navigationUI->State.Index);
        // Guards the lookup below against an index outside the list; a negative one becomes a huge
        // `size_t` and ends the loop too.
        if (index >= _sequences.size())
            break;
        // Kept in a member so that a navigation press can delete it; its end, natural or forced,
        // lets the loop continue.
        _sequenceCoro = NewCoroutine(_sequences[index].first);
        co_yield _sequenceCoro;
        _navigationUI->IndexNext();
    }
    Complete();
}

// Builds the steps in playing order. With three words there are five entries, Intro at 0, the
// words at 1 to 3 and Outro at 4, and `_stepNames` runs parallel to them.
void AlphabetPhonicsActivity::PopulateContentForAlphabet(char16_t letter) {
    const auto words = MakeVocabList(letter);
    _letterText->SetLetter(letter);
    _sequences.clear();
    _stepNames.clear();
    _sequences.emplace_back([this] { return _letterText->Intro(); }, [this] { _letterText->Reset(); });
    _stepNames.emplace_back("Intro");
    for (const auto& word : words) {
        // The word is captured by value, because the local list is gone by the time the step runs.
        _sequences.emplace_back([this, word] { return PresentVocab(word); }, [this] { ResetVocab(); });
        _stepNames.push_back(word.KeyText);
    }
    _sequences.emplace_back([this] { return _letterText->Outro(); }, [this] { _letterText->Reset(); });
    _stepNames.emplace_back("Outro");
    _navigationUI->SetLength(static_cast<int32_t>(_sequences.size()), 0);
    _navigationUI->IndexIntervened.Add(
        this, [this](int32_t previous, int32_t next) { NavigationUI_IndexIntervened(previous, next); });
}

// The picker works on names alone, so its answer is matched back to the entries that carry the
// keys. The picker's order is kept, and the break takes one entry for each name.
std::vector<LetterWord> AlphabetPhonicsActivity::MakeVocabList(char16_t letter) {
    const auto all = LetterWords(letter);
    std::vector<std::string> names;
    for (const auto& word : all)
        names.push_back(word.KeyText);
    std::vector<LetterWord> words;
    for (const auto& name : AlphabetPhonics::MakeVocabList(names, Settings::NumberOfVocabs,
                                                           [](int32_t n) { return Rand::NextInt(n); }))
        for (const auto& word : all)
            if (word.KeyText == name) {
                words.push_back(word);
                break;
            }
    return words;
}

Routine AlphabetPhonicsActivity::PresentVocab(LetterWord word) {
    // A word whose key has a child's description is shown by that child, dressed; any other
    // by its picture.
    auto* kidPlace = ActivityScene ? ActivityScene->SceneLayout().KidPositionTransform.Get() : nullptr;
    Engine::Ref<VocabKid> kid;
    if (kidPlace) {
        auto found = VocabKid::TryCreate(*this, word.Key, *kidPlace);
        co_yield found;
        kid = found->Available() ? found->Value() : nullptr;
    }
    // Stored before loading starts, so that `ResetVocab` can delete the picture if the child moves
    // on while it still loads.
    if (kid)
        _vocabPhysical = kid;
    else
        _vocabPhysical = Engine::New<VocabPhysical>(*this, word.Key);
    // The lambda holds its own reference, so the object outlives a `ResetVocab` that clears the
    // member during the load.
    co_yield NewCoroutine([picture = _vocabPhysical] { return picture->Load(); });
    if (kid) {
        kid->Instantiate();
        kid->PlayAnimation(0);
    } else {
        _vocabPhysical->Instantiate(PicturePlace);
    }
    const auto focused = FindVocabAndFocusedIndex(word.KeyText, _letterText->Letter());
    // The master is given its text before it is cloned, since the clone copies the text and lays
    // it out as it is instantiated.
    _vocabTextMaster->SetText(focused.Word, focused.FocusIndex);
    _vocabText = _vocabTextMaster->CloneInstantiate<VocabText>();
    co_yield 2000;
    if (_vocabNarrative && !_vocabNarrative->IsDeleted()) {
        _vocabNarrative->SetFloat(
            "AlphabetLetter",
            static_cast<float>(AlphabetPhonicsHelper::GetAlphabetParamValue(_letterText->Letter())));
        _vocabNarrative->SetFloat(
            "FoundationPhonicsItem",
            static_cast<float>(AlphabetPhonicsHelper::GetVocabParamValue(word.KeyText)));
        _vocabNarrative->Play();
    }
    // From here the picture goes when the text goes. The checks matter because either may have
    // ended during the wait above.
    if (_vocabPhysical && !_vocabPhysical->IsDeleted() && _vocabText && !_vocabText->IsDeleted())
        _vocabPhysical->DependsOn(_vocabText.Get());
    // The step lasts as long as the text, which ends with its own animation; the narration does
    // not hold it open and is stopped below if it is still playing.
    if (_vocabText)
        co_yield _vocabText;
    if (_vocabNarrative && !_vocabNarrative->IsDeleted() && _vocabNarrative->IsPlaying())
        _vocabNarrative->StopEvent();
    co_yield 1000;
}

// Cleans up a step left at any point, so each object is checked for being there and not yet
// deleted. The picture is deleted by itself because it is tied to the text only late in
// `PresentVocab`.
void AlphabetPhonicsActivity::ResetVocab() {
    if (_vocabNarrative && !_vocabNarrative->IsDeleted() && _vocabNarrative->IsPlaying())
        _vocabNarrative->StopEvent();
    if (_vocabPhysical && !_vocabPhysical->IsDeleted())
        _vocabPhysical->Delete();
    if (_vocabText && !_vocabText->IsDeleted())
        _vocabText->Delete();
    _vocabPhysical = nullptr;
    _vocabText = nullptr;
}

// The cleanup belongs to the step being left, hence `previous`; the new index is not needed here,
// as the loop reads it from the navigation's state.
void AlphabetPhonicsActivity::NavigationUI_IndexIntervened(int32_t previous, int32_t) {
    if (previous >= 0 && previous < static_cast<int32_t>(_sequences.size()))
        _sequences[static_cast<size_t>(previous)].second();
    if (_sequenceCoro && !_sequenceCoro->IsDeleted())
        _sequenceCoro->Delete();
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> AlphabetPhonicsGame::Requirements() {
    return Entities::ActivityLauncher::UnexcludedWordRequirements(MinimumLearningElements);
}

void AlphabetPhonicsGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "PhonicsLevelActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
            // A source of another type makes the cast null, and the maker then answers with a null
            // object.
            auto level = Engine::Cast<Classroom::Curriculum::CurriculumPhonicsLevel>(source);
            return level ? Engine::Ref<Engine::Object>(Engine::New<PhonicsLevelActivityData>(*level))
                         : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::AlphabetPhonics

WRENFOLD_GAME(alphabetphonics, Client::Activities::AlphabetPhonics::AlphabetPhonicsGame)
