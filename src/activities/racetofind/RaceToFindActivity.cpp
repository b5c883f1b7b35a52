/*
 * Runs one race from loading the words to the offer of another go. LoadRoundContent turns the word
 * list into tiles, ShowReady takes the number of players, BeginPlay builds their grids, PlayRound
 * asks words until the state is Results, and EndPlay shows the scores. The grids share the tiles,
 * whose Showing and UsedAsAnswer flags decide what SpawnNewWord may pick. A tap comes back through
 * TileSelected, which records it and, when it is right, changes the board and asks the next word.
 * Timers repeat the prompt, change the distractions and end the game; PrepareForResults stops all
 * three.
 */
#include "activities/racetofind/RaceToFindActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/racetofind/RaceToFindBoard.h"

#include "SoundKeys.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"
#include "localisation/Strings.h"

#include "app/services/Overlay.h"
#include "app/widgets/TeacherDashboardText.h"
#include "audio/FMODEvent.h"

#include "framework/flow/Timer.h"
#include "framework/general/Rand.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Client::Activities::Activities2D::RaceToFind {

using Settings = RaceToFindActivitySettings;
using Tech::Flow::Routine;
using Tech::General::Rand;
using MemorySounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;
using FishingSounds = Client::FMOD::Banks::Fishing::sfx::Activities::Fishing;

namespace {
void PlaySound(Tech::Vexel::Scope& scope, Engine::EnumKey key) {
    Tech::FMOD::FMODEvent::PlayOneShot(&scope, key);
}
} // namespace

RaceToFindActivity::RaceToFindActivity(const ActivityBlueprint& blueprint)
    : RoundGame(ActivityBlueprint(Engine::Cast<WordListActivityData>(blueprint.ActivityData),
                                  blueprint.ActivitySequence, blueprint.ActivityVariationExecutor,
                                  blueprint.LearningElementRegistrar)) {}

RaceToFindActivity::~RaceToFindActivity() = default;

std::string RaceToFindActivity::GameTitle() const { return Client::Strings::Activity::RaceToFind::Title(); }

void RaceToFindActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    _tileMaster = Engine::New<Physicals::Tile>(*this);
    _scoreUIMaster = Engine::New<Physicals::ScoreUI>(*this);
    _scoreObjectMaster = Engine::New<Physicals::ScoreObject>(*this);
    // The grid master is handed the tile and score masters, so both have to exist by now.
    _playerSpaceMaster = Engine::New<Physicals::PlayerSpace>(*this, *this, _tileMaster, _scoreUIMaster);
    _readyScreen = Engine::New<Physicals::ReadyScreen>(*this);
    _introCountdown = Engine::New<Screens::IntroCountdown>(*this);
    _results = Engine::New<Physicals::Results>(*this);
    // Not a one-shot: a wrong tap while its sound still plays does not start it again.
    _wrongTapSound = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(FishingSounds::drop), this,
                                                        false, false, true);
}

Routine RaceToFindActivity::LoadRoundContent() {
    co_yield AssetLoader->Load();
    _tiles.clear();
    if (ActivityData)
        for (const auto& element : ActivityData->Words()) {
            auto assets = AssetLoader->Get(element.Element()->ElementID().ToString());
            auto tile = Engine::New<TileData>();
            // The asset's text comes first; the element's own name stands in when there is no
            // asset or its text is empty.
            tile->Name = assets && !assets->Text.empty() ? assets->Text : element.Target().ElementName();
            tile->CardIcon = PictureSprite(assets);
            tile->Audio = assets ? assets->AudioClip : nullptr;
            tile->Element = element.Element();
            _tiles.push_back(std::move(tile));
        }
}

void RaceToFindActivity::LayOut() {
    ActivityScene->EnableCanvasPointer(ActivityScene->SceneLayout().CanvasGO.Get());
    SetTimerText(Settings::GameTimeSeconds);
}

Engine::SceneObject* RaceToFindActivity::ScoresParent() const {
    return SceneReady() ? ActivityScene->SceneLayout().ScoresParentGO.Get() : nullptr;
}

void RaceToFindActivity::SetTimerText(int32_t seconds) {
    if (!SceneReady())
        return;
    if (auto* text = ActivityScene->SceneLayout().TimerText.Get())
        text->SetText(std::to_string(seconds));
}

std::string RaceToFindActivity::TimerText() const {
    if (!SceneReady())
        return {};
    auto* text = ActivityScene->SceneLayout().TimerText.Get();
    return text ? text->GetText() : std::string();
}

std::string RaceToFindActivity::Refusal() const {
    return _tiles.empty() ? "there are no words to find" : std::string();
}

Routine RaceToFindActivity::ShowReady() {
    // The game's buttons come with the ready screen: the pause button is the way out from it.
    Overlay::Get().SetMode(OverlayMode::InGame, {.UpdateStats = true, .Mute = false, .Force = false});
    _readyScreenShown = _readyScreen->CloneInstantiate<Physicals::ReadyScreen>();
    // The reference is copied because ClosePopup deletes the screen once the choice is in. One
    // player is assumed if the future ends without a value.
    auto players = _readyScreenShown->PlayersSelected;
    co_yield players;
    _players = players->Available() ? players->Value() : 1;
}

Routine RaceToFindActivity::BeginPlay() {
    SpawnPlayerSpaces(_players);
    co_yield nullptr;
    // All grids exist before any is laid out, since ConfigureGrid asks MultiplePlayers, which
    // counts them, whether to label the score. SpacesToFill gives zero until this has run.
    ConfigureGrids();
    _countdownShown = _introCountdown->CloneInstantiate<Screens::IntroCountdown>();
    co_yield _countdownShown;
}

Routine RaceToFindActivity::PlayRound(int32_t) {
    // Set before the first word is spawned: with no word to ask, SpawnNewWord moves the state to
    // Results, and setting Playing after that would leave the loop below waiting for good.
    _gameState = GameState::Playing;
    TakeAnswers(true);
    // The answer is placed before the distractions, so they cannot take the last free space from
    // it.
    SpawnNewWord(true);
    for (int32_t i = 0, fill = SpacesToFill(); i < fill; ++i)
        SpawnNewWord(false);
    // Every word may have been found by now (a list of no word): the game is already over.
    if (_gameState == GameState::Playing) {
        _gameTimer = NewTimer(Settings::GameTimeSeconds * 1000, false, "RaceToFind game time");
        // From here on a missing or deleted timer tells TileSelected that the race is over, not
        // that it has yet to start.
        _gameTimerStarted = true;
        _gameTimer->Tick.Add(this, [this] { GameTimeTick(); });
        _gameTimer->Elapsed.Add(this, [this] { PrepareForResults(); });
        StartCycleDistractionTimer();
    }
    // The race itself happens in the tap and timer handlers; this loop just waits for
    // PrepareForResults to change the state.
    while (_gameState != GameState::Results)
        co_yield nullptr;
    TakeAnswers(false);
}

Routine RaceToFindActivity::EndPlay() {
    PlaySound(*this, Client::FMOD::SoundKey(MemorySounds::sfx_FinalReveal));
    co_yield 500;
    for (auto& space : _playerSpaces)
        if (space && !space->IsDeleted())
            space->Delete();
    const auto scores = GetPlayerScores();
    _playerSpaces.clear();
    _resultsShown = _results->CloneInstantiate<Physicals::Results>();
    _resultsShown->ShowScores(scores);
    co_yield _resultsShown;
}

Routine RaceToFindActivity::Debrief() {
    const auto scores = GetPlayerScores();
    // Searches for player 0 because the list is ordered by score: with 7 for player 0 and 12 for
    // player 1 it reads (1, 12), (0, 7), and the 7 alone decides. No entry for player 0 counts as
    // a low score.
    const bool lowScore = scores.empty() || [&] {
        for (const auto& [player, score] : scores)
            if (player == 0)
                return score < Settings::ScoreNeededForWellDone;
        return true;
    }();
    co_yield Common::DigitalActivitiesUtil::PracticeAgainPrompt(ActivitySequence.Lock(), lowScore,
                                                                std::string(), true);
}

void RaceToFindActivity::SpawnPlayerSpaces(int32_t players) {
    if (!_playerSpaces.empty())
        return;
    auto* area = ActivityScene->SceneLayout().GameAreaRect.Get();
    for (int32_t i = 0; i < players; ++i) {
        auto space = _playerSpaceMaster->CloneInstantiate<Physicals::PlayerSpace>();
        if (area)
            space->SetParentAndReset(area->Owner());
        space->SetSceneNodeName(Engine::Format("PlayerSpace {0}", i));
        space->Initialise(i);
        _playerSpaces.push_back(std::move(space));
    }
}

void RaceToFindActivity::ConfigureGrids() {
    for (const auto& space : _playerSpaces)
        space->ConfigureGrid();
}

// The first grid speaks for the others, as words are put on and taken off all grids together.
int32_t RaceToFindActivity::SpacesToFill() const {
    return _playerSpaces.empty() ? 0 : RaceToFind::SpacesToFill(_playerSpaces.front()->Spaces());
}

// Picks a word at random and has it on every grid. An answer comes from the words not yet found,
// showing or not; a distraction comes from the words not showing, which may include found ones.
// With nothing left to ask the race ends; with nothing left to distract the call does nothing.
void RaceToFindActivity::SpawnNewWord(bool correct) {
    std::vector<Engine::Ref<TileData>> candidates;
    for (const auto& tile : _tiles)
        if (correct ? !tile->UsedAsAnswer : !tile->Showing)
            candidates.push_back(tile);
    if (candidates.empty()) {
        if (correct)
            PrepareForResults();
        return;
    }
    auto word = candidates[static_cast<size_t>(Rand::NextInt(0, static_cast<int32_t>(candidates.size())))];
    // A word already on the board as a distraction becomes the answer where it stands, without a
    // second tile.
    if (!word->Showing) {
        if (_playerSpaces.empty() || !_playerSpaces.front()->HaveSpaceAvailable())
            return;
        for (const auto& space : _playerSpaces)
            space->ShowTile(word);
    }
    word->Showing = true;
    if (correct) {
        // StartAudioLoop overwrites this reference, so the old timer is deleted while it can still
        // be reached.
        DeleteTimer(_promptTimer);
        _currentCorrect = word;
        // The word asked is the question: every tap on a tile answers it, by whoever taps.
        BeginQuestion(word->Element);
        StartAudioLoop();
    }
}

// Says the word at once and then every five seconds. The timer reads _currentCorrect at each
// repeat, not the word it was started for.
void RaceToFindActivity::StartAudioLoop() {
    PlayAudioPrompt();
    _promptTimer = NewTimer(Settings::MillisecondsBetweenAudioPrompts, true, "RaceToFind prompt");
    _promptTimer->Elapsed.Add(this, [this] { PlayAudioPrompt(); });
}

void RaceToFindActivity::PlayAudioPrompt() {
    if (_currentCorrect && _currentCorrect->Audio)
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, _currentCorrect->Audio);
}

// Handles a tap from one player's grid. A wrong tap shakes the tile on that grid alone and leaves
// the board as it is; a right one scores, clears the tile from all grids and moves on to the next
// word.
void RaceToFindActivity::TileSelected(int32_t player, const Engine::Ref<TileData>& data, glm::vec3 position) {
    // Taps after the end of the game are not taken.
    if (_gameTimerStarted && Tech::Flow::Transient::IsNullOrDeleted(_gameTimer))
        return;
    if (_gameState != GameState::Playing || player < 0 ||
        player >= static_cast<int32_t>(_playerSpaces.size()))
        return;
    // Right and wrong taps are both recorded, before the board changes; GetPlayerScores later
    // counts the right ones.
    if (_currentCorrect)
        RecordAnswer(data == _currentCorrect, player);
    if (data != _currentCorrect) {
        if (_wrongTapSound && !_wrongTapSound->IsDeleted())
            _wrongTapSound->Play();
        _playerSpaces[static_cast<size_t>(player)]->ShakeTile(data);
        return;
    }
    DeleteTimer(_promptTimer);
    // Marked before SpawnNewWord chooses again, so that the word just found is not asked a second
    // time.
    data->UsedAsAnswer = true;
    _playerSpaces[static_cast<size_t>(player)]->Score()->IncrementScore();
    SpawnScoreObject(position);
    PlaySound(*this, Client::FMOD::SoundKey(MemorySounds::sfx_CardCorrect));
    DeleteTimer(_distractionTimer);
    RemoveTile(data);
    // Changes three distractions as well, refills the board and restarts the distraction timer.
    // The next answer is chosen after this, so if none is left PrepareForResults stops that new
    // timer too.
    RemoveRandomDistraction(3);
    SpawnNewWord(true);
}

void RaceToFindActivity::RemoveTile(const Engine::Ref<TileData>& data) {
    data->Showing = false;
    for (const auto& space : _playerSpaces)
        space->RemoveTile(data);
}

// Takes up to toRemove distractions off the grids, sparing the word being asked, then tops the
// board up. The timer calls it with one, a right tap with three.
void RaceToFindActivity::RemoveRandomDistraction(int32_t toRemove) {
    if (_gameState != GameState::Playing)
        return;
    for (int32_t n = 0; n < toRemove; ++n)
        for (const auto& tile : _tiles)
            if (tile->Showing && tile != _currentCorrect) {
                RemoveTile(tile);
                break;
            }
    int32_t showing = 0;
    for (const auto& tile : _tiles)
        showing += tile->Showing ? 1 : 0;
    // The pass added by <= counts the answer's own tile: with 13 distractions to fill, 14 words
    // show. When the timer takes one of 14, 13 are left and one is spawned; after a right tap 10
    // are left and four are spawned, if the list has that many words.
    for (int32_t i = 0; i <= SpacesToFill() - showing; ++i)
        SpawnNewWord(false);
    StartCycleDistractionTimer();
}

// Waits a random time between 2 and 5.5 seconds for one change. The timer does not repeat:
// RemoveRandomDistraction starts the next one, with a new delay, when it is done.
void RaceToFindActivity::StartCycleDistractionTimer() {
    DeleteTimer(_distractionTimer);
    _distractionTimer =
        NewTimer(Rand::NextInt(Settings::RemoveDistractionsMinMs, Settings::RemoveDistractionsMaxMs), false,
                 "RaceToFind distractions");
    _distractionTimer->Elapsed.Add(this, [this] { RemoveRandomDistraction(1); });
}

void RaceToFindActivity::SpawnScoreObject(glm::vec3 position) {
    // The marker is not kept here, as it deletes itself when its rise ends. Its position is set
    // after SetParentAndReset so that the reset does not undo it.
    auto marker = _scoreObjectMaster->CloneInstantiate<Physicals::ScoreObject>();
    if (auto* canvas = ActivityScene->SceneLayout().CanvasGO.Get())
        marker->SetParentAndReset(*canvas);
    marker->Initialize({position.x, position.y, 0});
}

void RaceToFindActivity::GameTimeTick() {
    if (!_gameTimer)
        return;
    // Whole seconds gone: at 12.7 seconds this is 12 and the clock shows 18. Comparing with the
    // last second shown writes the text once a second, not on each tick.
    const int32_t elapsed = static_cast<int32_t>(std::floor(_gameTimer->ElapsedSeconds()));
    if (elapsed != _lastSecondShown) {
        _lastSecondShown = elapsed;
        SetTimerText(Settings::GameTimeSeconds - elapsed);
    }
}

// Ends the race, whether the time ran out or no word is left to ask. The new state releases the
// loop in PlayRound, and from then on TileSelected turns taps away.
void RaceToFindActivity::PrepareForResults() {
    SetTimerText(0);
    DeleteTimer(_distractionTimer);
    DeleteTimer(_promptTimer);
    DeleteTimer(_gameTimer);
    _gameState = GameState::Results;
}

// Counts the recorded answers and not the numbers on the score displays, so Debrief can still call
// it after the grids are gone.
std::vector<std::pair<int32_t, int32_t>> RaceToFindActivity::GetPlayerScores() const {
    std::vector<int32_t> scores(static_cast<size_t>(std::max(_players, 0)), 0);
    for (const auto& answer : Answers())
        if (answer.Correct && answer.Player >= 0 && answer.Player < _players)
            ++scores[static_cast<size_t>(answer.Player)];
    return OrderScores(scores);
}

// Does nothing for an unset or already deleted timer, so callers need not check. The reference
// itself stays set.
void RaceToFindActivity::DeleteTimer(Engine::Ref<Tech::Flow::Timer>& timer) {
    if (timer && !timer->IsDeleted())
        timer->Delete();
}

} // namespace Client::Activities::Activities2D::RaceToFind
