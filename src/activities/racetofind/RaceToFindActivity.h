#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/WordListActivityData.h"
#include "activities/digital/RoundGame.h"
#include "activities/racetofind/RaceToFindPhysicals.h"
#include "activities/racetofind/RaceToFindScene.h"

#include <boost/describe/enum.hpp>

#include <vector>

namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Activities::Activities2D::RaceToFind {

/// Race to find: one or two players each have a grid of the same pictures in other places; a
/// spoken word names one of them, and the first right tap scores for its player, takes the
/// picture off every grid and brings the next word. Pictures that are not asked for come and go
/// meanwhile. After thirty seconds, or once every word has been found, the results show. Its
/// ready piece asks how many play; the race is its one round, each word asked a question that
/// every tap answers, and the scores are the right answers of each player. It registers no
/// results; a race played to its end is completed.
class RaceToFindActivity
    : public DigitalActivities::Common::RoundGame<RaceToFindScene, WordListActivityAssetLoader,
                                                  WordListActivityData> {
public:
    /// Where the race is: before it, under way, over; it only ever moves on.
    enum class GameState { Intro, Playing, Results };
    BOOST_DESCRIBE_NESTED_ENUM(GameState, Intro, Playing, Results)

    explicit RaceToFindActivity(const ActivityBlueprint& blueprint);
    ~RaceToFindActivity() override;

    GameState State() const noexcept { return _gameState; }
    bool MultiplePlayers() const noexcept { return _playerSpaces.size() > 1; }
    const std::vector<Engine::Ref<Physicals::PlayerSpace>>& PlayerSpaces() const noexcept {
        return _playerSpaces;
    }
    const std::vector<Engine::Ref<TileData>>& Tiles() const noexcept { return _tiles; }
    const Engine::Ref<TileData>& CurrentCorrect() const noexcept { return _currentCorrect; }
    /// The ready screen that asks how many play.
    Physicals::ReadyScreen* PlayersPrompt() const noexcept { return _readyScreenShown.Get(); }
    Physicals::Results* ResultsPanel() const noexcept { return _resultsShown.Get(); }
    Screens::IntroCountdown* Countdown() const noexcept { return _countdownShown.Get(); }
    Engine::SceneObject* ScoresParent() const;
    std::string TimerText() const;

    void TileSelected(int32_t player, const Engine::Ref<TileData>& data, glm::vec3 position);
    /// Player index to score (the player's right answers), highest first; equal scores keep
    /// player order.
    std::vector<std::pair<int32_t, int32_t>> GetPlayerScores() const;
    int32_t SpacesToFill() const;
    std::string GameTitle() const override;

protected:
    void CreatePhysicals() override;
    /// Its ready screen is its own: it asks how many play.
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override { return {}; }
    /// A lesson may give no word: there is nothing to race for.
    std::string Refusal() const override;
    /// One race, timed by its own clock of thirty seconds.
    RoundPlan DeclarePlan() const override { return {1, 0, 0}; }
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    Tech::Flow::Routine ShowReady() override;
    /// The players' grids, then the countdown.
    Tech::Flow::Routine BeginPlay() override;
    /// The words asked until the time is up or every word is found.
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The end sound and the results, until they are closed.
    Tech::Flow::Routine EndPlay() override;
    /// The race is completed once its results are closed, before the offer of another go.
    bool CompletesAfterEnd() const override { return true; }
    Tech::Flow::Routine Debrief() override;
    /// Unlike the other 2D games, the race does not run the base routine: its loop is never
    /// marked running, and it puts the overlay in its in-game mode itself.
    bool MarksRunning() const override { return false; }

private:
    void SpawnPlayerSpaces(int32_t players);
    void ConfigureGrids();
    void SpawnNewWord(bool correct);
    void RemoveTile(const Engine::Ref<TileData>& data);
    void RemoveRandomDistraction(int32_t toRemove);
    void StartAudioLoop();
    void PlayAudioPrompt();
    void StartCycleDistractionTimer();
    void SpawnScoreObject(glm::vec3 position);
    void GameTimeTick();
    void PrepareForResults();
    void SetTimerText(int32_t seconds);
    static void DeleteTimer(Engine::Ref<Tech::Flow::Timer>& timer);

    Engine::Ref<Physicals::ReadyScreen> _readyScreen, _readyScreenShown;
    Engine::Ref<Screens::IntroCountdown> _introCountdown, _countdownShown;
    Engine::Ref<Physicals::Results> _results, _resultsShown;
    Engine::Ref<Physicals::Tile> _tileMaster;
    Engine::Ref<Physicals::ScoreUI> _scoreUIMaster;
    Engine::Ref<Physicals::ScoreObject> _scoreObjectMaster;
    Engine::Ref<Physicals::PlayerSpace> _playerSpaceMaster;
    std::vector<Engine::Ref<Physicals::PlayerSpace>> _playerSpaces;
    std::vector<Engine::Ref<TileData>> _tiles;
    GameState _gameState = GameState::Intro;
    int32_t _players = 1;
    Engine::Ref<TileData> _currentCorrect;
    Engine::Ref<Tech::Flow::Timer> _promptTimer, _distractionTimer, _gameTimer;
    bool _gameTimerStarted = false;
    int32_t _lastSecondShown = 0;
    Engine::Ref<Tech::FMOD::FMODEvent> _wrongTapSound;
};

} // namespace Client::Activities::Activities2D::RaceToFind
