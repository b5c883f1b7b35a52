/*
 * Runs a timed tapping game in which tiles of a focus phonic, and sometimes of another one, appear
 * on a grid of cells. Loading picks the focus word first and then a distraction to go with it; the
 * start page, the grid, the single round and the closing popup follow. During the round two
 * repeating timers ask the board for free cells and turn its answers into tiles. The clock is the
 * one switch for ending: when it is deleted, by time or by the last life, the spawners stop and
 * the round's wait finishes. Each tile's deletion frees its cell again on screen and on the board.
 */
#include "activities/flashphonics/FlashPhonicsActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/common/LearningDataUtility.h"
#include "activities/digital/TopUI.h"
#include "activities/flashphonics/PhonicPhysicals.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"
#include "localisation/Strings.h"

#include "learning/assets/CurriculumAssetLoaders.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CollectionManager.h"

#include "app/services/Overlay.h"
#include "audio/FMODEvent.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"
#include "framework/general/EnumValues.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/WorldText.h"

#include <algorithm>

namespace Client::Activities::Activities2D::FlashPhonics {

using Common::DigitalActivitiesUtil;
using Common::LearningDataUtility;
using DigitalActivities::Common::UIs::ScoreTimeCrossUI;
using Tech::Flow::Routine;
using Tech::General::Log;
using Tech::General::Rand;
using UIs::PhonicGrid;
using UIs::PhonicPhysical;
using Sounds = Client::FMOD::Banks::SortIt::sfx::Activities::SortIt;
namespace Bars = Client::Assets::Activities::DigitalActivities::Common;
namespace Objects = Orvane::Curriculum::Data::Objects;

namespace {

/// The board's columns; the rows follow from the number of cells.
constexpr int32_t GridColumns = 5;
/// The gap between two cells, in world units.
constexpr float CellGap = 0.2f;

std::string Prefixed(const std::string& message) {
    return std::string(FlashPhonicsTuning::LogPrefix) + " " + message;
}

Engine::Ref<Tech::FMOD::FMODEvent> MakeSound(Tech::Vexel::Scope& scope, Sounds sound) {
    return Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(sound), &scope, false, false, true);
}

void Play(const Engine::Ref<Tech::FMOD::FMODEvent>& sound) {
    if (sound && !sound->IsDeleted())
        sound->Play(false);
}

// Leaves the handle set, so the deleted check is what lets several endings call this on the same
// timer.
void DeleteTimer(Engine::Ref<Tech::Flow::Timer>& timer) {
    if (timer && !timer->IsDeleted())
        timer->Delete();
}

// A phonic that is missing or has no grapheme yields an empty text instead of a null access.
std::string Symbol(const FlashPhonicsActivity::Phonic& phonic) {
    return phonic && phonic->Grapheme ? phonic->Grapheme->Symbol : std::string();
}

} // namespace

FlashPhonicsActivity::FlashPhonicsActivity(const ActivityBlueprint& blueprint) : RoundGame(blueprint) {}

FlashPhonicsActivity::~FlashPhonicsActivity() = default;

UIs::SplashScreen* FlashPhonicsActivity::Splash() const { return _splashScreen.Get(); }
ScoreTimeCrossUI* FlashPhonicsActivity::Bar() const { return _myTopUI.Get(); }

// A phonic alone is not enough: its tile must also have a sound to play, so a failed load counts
// as no distraction.
bool FlashPhonicsActivity::HasDistraction() const {
    return _distractPhonic && _distractPhonemeAsset && _distractPhonemeAsset->AudioClip;
}

// The grid and element objects made here are masters that later get cloned for each cell and tile.
// The start page and the bar are instantiated only when ShowReady and BeginPlay reach them.
void FlashPhonicsActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    _splashScreen = Engine::New<UIs::SplashScreen>(*this);
    _myTopUI = Engine::New<ScoreTimeCrossUI>(*this, Bars::UIs::ScoreTimeCrossUI1, Bars::UIs::CrossItem1);
    _phonicGridMaster = Engine::New<PhonicGrid>(*this);
    _phonicElementMaster = Engine::New<PhonicPhysical>(*this);
    _spawnSpawnSound = MakeSound(*this, Sounds::CorrectAnswer);
    _gameEndSound = MakeSound(*this, Sounds::EndActivity);
}

Routine FlashPhonicsActivity::LoadRoundContent() {
    auto& layout = ActivityScene->SceneLayout();
    // The focus panel stays hidden until StartFocusSpawner has a letter and colour to show in it.
    layout.FocusPhonicGridSceneNode->SetActive(false);
    layout.FocusPhonicElementSceneNode->SetActive(false);
    co_yield AssetLoader->LoadAssets();
    _learningData =
        ActivityData ? ActivityData->WordsGroupByEmphasisPhonic() : PhonicsWordListActivityData::Groups{};
    // The order matters: the distraction is chosen from the groups after the focus group has been
    // moved to the front, and its sound may come from the assets loaded above.
    ChoosePhonics();
    co_yield PrepareDistraction();
    co_yield LoadBackground();
}

void FlashPhonicsActivity::ChoosePhonics() {
    // A focus word must show the sound it is played for: one whose text lacks the grapheme
    // (another culture's spelling, a mistake in the list) is logged and another one taken, of
    // the next phonic when none of the first phonic's words holds it.
    std::vector<PhonicWords> phonics;
    // Words without text are kept as empty strings, so the positions in this list match those in
    // the learning data and the choice can index both.
    for (const auto& [phonic, words] : _learningData) {
        auto& each = phonics.emplace_back(PhonicWords{Symbol(phonic), {}});
        for (const auto& word : words)
            each.Words.push_back(word->Text().value_or(std::string()));
    }
    const auto choice = ChooseFocus(phonics);
    // With no fitting word the focus word stays unset, which PrepareDistraction and Refusal both
    // test.
    if (!choice)
        return;
    // The focus phonic leads the game's sounds, as the first one does.
    const auto focus = _learningData.begin() + static_cast<std::ptrdiff_t>(choice->Phonic);
    // Moves the chosen group to the front and keeps the others in order: with groups A, B, C and
    // choice 2 the result is C, A, B. This invalidates the meaning of the chosen phonic index, so
    // the lines below read the front group.
    std::rotate(_learningData.begin(), focus, focus + 1);
    _focusPhonic = _learningData.front().first;
    _focusWord = _learningData.front().second.at(choice->Word);
}

// A lesson with several phonics takes its distraction from its own groups. With a single group one
// is sought in the whole curriculum, and its sound needs a loader of its own.
Routine FlashPhonicsActivity::PrepareDistraction() {
    if (!_focusWord)
        co_return;
    if (_learningData.size() == 1) {
        std::vector<Phonic> keys{_focusPhonic};
        _distractPhonic = LearningDataUtility::FindDistractionPhonic(
            Teacher::CollectionManager::CurriculumWordCollection(), keys);
        if (!_distractPhonic || !_distractPhonic->Phoneme)
            co_return;
        auto loader = Engine::New<GameWorld::Learning::Assets::PhonemeLoader>(this);
        auto load = loader->LoadAssets(_distractPhonic->Phoneme);
        co_yield load;
        // After a failed load the asset stays empty, and HasDistraction then reports false.
        if (load->Available())
            _distractPhonemeAsset = load->Value();
        co_return;
    }
    std::vector<Phonic> others;
    // Starts at 1 because ChoosePhonics put the focus phonic at index 0.
    for (size_t i = 1; i < _learningData.size(); ++i)
        others.push_back(_learningData[i].first);
    _distractPhonic = Rand::RandomItem(others);
    _distractPhonemeAsset = AssetLoader->GetPhoneme(*_distractPhonic);
}

Routine FlashPhonicsActivity::LoadBackground() {
    const auto backgrounds =
        Tech::General::EnumValues<Client::Assets::Activities::DigitalActivities::Common::BGs1>();
    auto background = LoadSpriteAsync(Rand::RandomItem(backgrounds), *this);
    co_yield background;
    // The scene is checked again because it may have gone while the sprite was loading. A failed
    // load leaves the image as it was.
    if (background->Available() && ActivityScene && ActivityScene->IsSceneReady())
        if (auto* image = ActivityScene->SceneLayout().SceneBGImage.Get()) {
            image->SetSprite(background->Value());
            image->SetColor({1, 1, 1, 1});
        }
}

std::string FlashPhonicsActivity::Refusal() const {
    // Lessons give any number of words: with none that shows its sound there is nothing to play.
    return _focusWord ? std::string() : Prefixed("there is no word to play the focus phonic with");
}

RoundPlan FlashPhonicsActivity::DeclarePlan() const {
    return {1, Tuning::TotalMistakeToEnd, Tuning::TimeLimitInSeconds};
}

// The first matching document gives the title; without one the title is empty.
std::string FlashPhonicsActivity::GameTitle() const {
    for (const auto& document : Teacher::CollectionManager::CurriculumObjects().Documents())
        if (auto activity = Engine::Cast<Teacher::ClassroomActivity>(document);
            activity &&
            activity->VexelActivityType == Orvane::Curriculum::Data::VexelActivityType::FlashPhonics)
            return activity->DisplayName;
    return {};
}

Routine FlashPhonicsActivity::ShowReady() {
    Overlay::Get().SetMode(OverlayMode::Hidden, {.Mute = true, .Force = true});
    // The local handle keeps the page reachable through the wait below, whatever happens to the
    // member.
    auto splash = _splashScreen;
    splash->Instantiate();
    splash->SetTitle(GameTitle());
    if (auto* sequence = ActivitySequence.Get())
        sequence->CommonUIBlockers.push_back(splash);
    // The focus phonic fills the first box, since its group leads the data. A lesson with two
    // phonics leaves the third box empty, and phonics beyond the third are not shown.
    for (int box = 0; box < 3; ++box)
        splash->SetLetter(box, box < static_cast<int>(_learningData.size())
                                   ? LearningDataUtility::FormatLetter(Symbol(_learningData[box].first))
                                   : std::string());
    // The page's deletion is the signal to go on, so the overlay comes back only after that.
    while (!splash->IsDeleted())
        co_yield nullptr;
    Overlay::Get().ShowInGame();
}

Routine FlashPhonicsActivity::BeginPlay() {
    _myTopUI->Instantiate();
    _myTopUI->SetCrossMax(Tuning::TotalMistakeToEnd);
    _myTopUI->FollowScore(Run(), AnswerTally::Right);
    _myTopUI->FollowCrosses(Run(), AnswerTally::Wrong);
    // The answer that takes the last life stops the clock and the spawns on the spot.
    Run().AnswerRecorded.Add(this, [this](const ActivityAnswer&, const ActivityAnswerCounts& counts) {
        if (OutOfLives(counts.Wrong)) {
            TakeAnswers(false);
            // Deleting the clock fires the handler that PlayRound attached, which stops both
            // spawners, and the wait there sees the deleted clock and ends.
            DeleteTimer(_clock);
        }
    });
    BuildGrid();
    co_yield nullptr;
}

Routine FlashPhonicsActivity::PlayRound(int32_t) {
    // The bar's clock over the minute the plan declares; its end, or the last life, ends the spawns.
    _clock = _myTopUI->SetTimeout(Tuning::TimeLimitInSeconds);
    // Attached before anything spawns, so both ways of ending the clock find the handler in place.
    _clock->Deleted.Add(this, [this](Tech::Flow::Transient&) { StopSpawners(); });
    TakeAnswers(true);
    StartFocusSpawner();
    // The first distraction comes one full interval into the round, whereas the first pairs are
    // placed at once by StartFocusSpawner.
    _distractionSpawnTimer = NewTimerf(Tuning::DistractSpawnFrequencyInSeconds, true);
    _distractionSpawnTimer->Elapsed.Add(this, [this] { SpawnDistractPhonicElement(); });
    while (_clock && !_clock->IsDeleted())
        co_yield nullptr;
}

Routine FlashPhonicsActivity::EndPlay() {
    // After a normal round the clock and spawners are already gone, and these calls then do
    // nothing.
    DeleteTimer(_clock);
    StopSpawners();
    // Walks a copy because a tile that gets deleted removes itself from the member list, which
    // would upset a loop over it.
    for (auto element : std::vector<Engine::Ref<PhonicPhysical>>(_phonicElements))
        if (!element->IsDeleted() && !element->DidTapOrExit())
            element->Exit();
    Play(_gameEndSound);
    co_yield 1000;
}

Routine FlashPhonicsActivity::Debrief() {
    // The classroom's edition offers another go with the score, in a popup of its own.
    co_yield DigitalActivitiesUtil::DebriefPopup(
        Engine::Ref<Client::Activities::ActivitySequence>(ActivitySequence.Get()),
        Strings::FlashPhonics::GameOver(), Engine::Format(Strings::FlashPhonics::YourScore(), Score()), true,
        std::nullopt);
}

void FlashPhonicsActivity::BuildGrid() {
    auto& layout = ActivityScene->SceneLayout();
    auto& center = *layout.GridCenterSceneNode.Get();
    // The children are copied first so that destroying them cannot disturb the list being walked.
    for (const auto& child :
         std::vector<Engine::Ref<Engine::SceneObject>>(center.Children().begin(), center.Children().end()))
        Engine::SceneObject::Destroy(*child);
    // Rounds up so that a partly filled last row still counts: 20 cells in 5 columns give 4 rows,
    // 21 would give 5.
    const int32_t rows = (Tuning::GridSize + GridColumns - 1) / GridColumns;
    while (static_cast<int32_t>(_phonicGrids.size()) < Tuning::GridSize) {
        const auto index = static_cast<int32_t>(_phonicGrids.size());
        auto cell = _phonicGridMaster->CloneInstantiate<PhonicGrid>();
        const float pitch = cell->Size() + CellGap;
        // Centres the grid on the scene's node, filling rows from the top left. With 20 cells,
        // index 7 is column 2 of row 1, so it sits at x 0 and half a pitch above the centre.
        const glm::vec3 offset((static_cast<float>(index % GridColumns) - (GridColumns - 1) / 2.0f) * pitch,
                               ((rows - 1) / 2.0f - static_cast<float>(index / GridColumns)) * pitch, 0);
        cell->SetPosition(center.GetTransform().Position() + offset);
        cell->Index = index;
        Tech::Vexel::Physical2DExtensions::BringToFront(*cell);
        cell->SetParent(center, true);
        _phonicGrids.push_back(cell);
    }
    while (static_cast<int32_t>(_phonicGrids.size()) > Tuning::GridSize) {
        _phonicGrids.back()->Delete();
        _phonicGrids.pop_back();
    }
    // The board gets as many cells as the screen shows, because a placed tile's cell number
    // indexes both.
    _board = PhonicBoard(static_cast<int32_t>(_phonicGrids.size()));
}

void FlashPhonicsActivity::StartFocusSpawner() {
    auto palette = DigitalActivitiesUtil::MakeColourPallete();
    // One colour is drawn for the round. Focus and distraction tiles are both given it, so colour
    // does not tell the sounds apart.
    _letterColor = Rand::RandomItem(palette);
    auto& layout = ActivityScene->SceneLayout();
    layout.FocusPhonicGridSceneNode->SetActive(true);
    layout.FocusPhonicElementSceneNode->SetActive(true);
    if (auto* letter = layout.FocusPhonicElementLetterText.Get()) {
        letter->SetText(LearningDataUtility::FormatLetter(Symbol(_focusPhonic)));
        letter->SetColor(_letterColor);
    }
    // These pairs give the player something to tap before the timer first fires.
    for (int32_t pair = 0; pair < Tuning::InitialSpawnPair; ++pair)
        SpawnPhonicElements();
    _elementSpawnTimer = NewTimerf(Tuning::SpawnFrequencyInSeconds, true);
    _elementSpawnTimer->Elapsed.Add(this, [this] { SpawnPhonicElements(); });
}

void FlashPhonicsActivity::SpawnPhonicElements() {
    // Counted before the board is asked, so a run that finds no place counts too.
    ++_pairSpawns;
    auto tiles = _board.SpawnPair();
    if (tiles.empty())
        return;
    auto assets = AssetLoader->GetWord(*_focusWord);
    auto phoneme = AssetLoader->GetPhoneme(*_focusPhonic);
    // Word, phoneme and picture are fetched once and shared by the tiles of the pair.
    auto picture = PictureSprite(assets);
    for (const auto& placed : tiles) {
        auto element = MakeElement(placed);
        element->SetLearningData(_focusPhonic, picture, phoneme ? phoneme->AudioClip : nullptr,
                                 assets ? assets->AudioClip : nullptr, placed.Type, placed.Lifetime,
                                 _letterColor);
        RegisterElement(*element, placed.Cell);
    }
    // Decided for the tiles together, so a pair makes one sound at most.
    if (PhonicBoard::PlaysSpawnSound(tiles))
        Play(_spawnSpawnSound);
}

void FlashPhonicsActivity::SpawnDistractPhonicElement() {
    // The board is told whether a distraction is ready. Reading the clip further down relies on it
    // placing nothing when the answer is no.
    auto placed = _board.SpawnDistraction(HasDistraction());
    if (!placed)
        return;
    ++_distractionsPlaced;
    Play(_spawnSpawnSound);
    auto element = MakeElement(*placed);
    element->SetLearningData(_distractPhonic, nullptr, _distractPhonemeAsset->AudioClip, nullptr,
                             PhonicElementType::Letter, placed->Lifetime, _letterColor);
    RegisterElement(*element, placed->Cell);
}

Engine::Ref<PhonicPhysical> FlashPhonicsActivity::MakeElement(const PlacedTile& placed) {
    auto element = _phonicElementMaster->CloneInstantiate<PhonicPhysical>();
    element->SetSceneNodeName("PhonicElement" + std::to_string(placed.Cell));
    Tech::Vexel::Physical2DExtensions::BringToFront(*element);
    return element;
}

// Ties a new tile to its cell. The cell is marked as occupied here, and the deletion handler
// undoes that, frees the board's cell and drops the tile from the list, so the three stay in step.
void FlashPhonicsActivity::RegisterElement(PhonicPhysical& element, int32_t cell) {
    // The tile's callbacks hold the activity weakly, so a tile that outlives it gets false for an
    // answer and plays no sound.
    element.DetermineCorrectnessFunc = [self =
                                            Engine::Weak<FlashPhonicsActivity>(this)](PhonicPhysical& tile) {
        return self && !self->IsDeleted() && self->IsPhonicElementCorrect(tile);
    };
    element.PlaySound =
        [self = Engine::Weak<FlashPhonicsActivity>(this)](Engine::Ref<Engine::Sound::AudioClip> clip) {
            if (self && !self->IsDeleted())
                self->PlayVoice(std::move(clip));
        };
    auto& grid = *_phonicGrids.at(static_cast<size_t>(cell));
    element.Cell = cell;
    // In front of its cell.
    element.SetPosition(grid.Position() + glm::vec3(0, 0, -0.2f));
    grid.Occupy = true;
    _phonicElements.emplace_back(&element);
    // Captures the cell number by value, since the tile's own data should not be needed while it
    // is being deleted. The range checks cover a grid or board that has shrunk since.
    element.Deleted.Add(this, [this, cell](Tech::Flow::Transient& gone) {
        if (cell < static_cast<int32_t>(_phonicGrids.size()))
            _phonicGrids[static_cast<size_t>(cell)]->Occupy = false;
        if (cell < _board.Cells())
            _board.Free(cell);
        // Matches by address, so other tiles of the same phonic stay in the list.
        std::erase_if(_phonicElements, [&](const auto& each) { return each.Get() == &gone; });
    });
}

// Compares the phonics with EqualsObject rather than by pointer, and a tile without a phonic is
// wrong. Outside the answering phase the result is returned but neither scored nor charged as a
// life.
bool FlashPhonicsActivity::IsPhonicElementCorrect(PhonicPhysical& element) {
    const bool correct = element.Phonic && _focusPhonic && element.Phonic->EqualsObject(_focusPhonic.Get());
    if (Phase() != RoundPhase::Answering)
        return correct;
    // Each tile pressed in play answers whether it shows the focus sound: a tile counts once, a
    // second press of it is ignored by the tile itself, and an expired tile is never pressed.
    BeginQuestion();
    // Recording can reach the handler added in BeginPlay, so the last life may already have ended
    // the clock when this returns.
    RecordAnswer(correct);
    return correct;
}

void FlashPhonicsActivity::PlayVoice(Engine::Ref<Engine::Sound::AudioClip> clip) {
    // One sound at a time: a new tap's sound replaces the one still playing.
    if (_voice && !_voice->IsDeleted())
        _voice->Delete();
    // The handle is kept so that the next tap can cut this sound off.
    _voice = Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, std::move(clip));
}

// Reached from the clock's end, EndPlay, exit and cleanup, in whatever combination occurs, so it
// must stay harmless when repeated.
void FlashPhonicsActivity::StopSpawners() {
    DeleteTimer(_elementSpawnTimer);
    DeleteTimer(_distractionSpawnTimer);
}

Routine FlashPhonicsActivity::ExitActivityInternal() {
    // Stops the timers before the base class starts its exit, so no tile is spawned during its
    // steps.
    StopSpawners();
    co_yield RoundGame::ExitActivityInternal();
}

Routine FlashPhonicsActivity::Cleanup() {
    StopSpawners();
    co_yield RoundGame::Cleanup();
}

} // namespace Client::Activities::Activities2D::FlashPhonics
