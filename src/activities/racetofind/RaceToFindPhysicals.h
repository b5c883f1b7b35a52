#pragma once

#include "learning/LearningElement.h"

#include "framework/flow/Future.h"
#include "framework/scene/Physical.h"

#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
namespace Sound {
class AudioClip;
}
} // namespace Engine
namespace Tech::Flow {
class Timer;
}
namespace Client::Layouts::Activities::RaceToFind::Physicals {
namespace IntroCountdown {
class IntroCountdownLayout;
}
namespace PlayerSpace {
class PlayerSpaceLayout;
}
namespace ReadyScreen {
class ReadyScreenLayout;
}
namespace Results {
class ResultsLayout;
}
namespace ScoreObject {
class ScoreObjectLayout;
}
namespace ScoreUI {
class ScoreUILayout;
}
namespace Tile {
class TileLayout;
}
} // namespace Client::Layouts::Activities::RaceToFind::Physicals

namespace Client::Activities::Activities2D::RaceToFind {

class RaceToFindActivity;

/// One word of the race: shown on the grids now or not, found already or not.
class TileData : public Engine::Object {
public:
    std::string Name;
    Engine::Ref<Engine::Sprite> CardIcon;
    Engine::Ref<Engine::Sound::AudioClip> Audio;
    bool Showing = false;
    bool UsedAsAnswer = false;
    /// The word as the curriculum knows it: what a question about it is about.
    GameWorld::Learning::Core::Elements::LearningElementRef Element;
};

namespace Physicals {

/// A picture tile of a player's grid: it fades in with its word and out without one, shakes
/// at a wrong tap and reports a tap while it holds a word.
class Tile : public Tech::Vexel::CloneableWrapper<Tile, Tech::Vexel::Physical> {
public:
    explicit Tile(Tech::Vexel::Scope& scope);
    Tile(const Tile& other);
    ~Tile() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    Engine::Ref<TileData> Data;
    /// A tap on a tile with a word: the word and where the tile is.
    Engine::Event<Engine::Ref<TileData>, glm::vec3> ButtonClicked;

    /// Shows the word's picture and fades in; none empties it and fades it out.
    void SetData(Engine::Ref<TileData> data);
    void AnimateAlpha(float targetA);
    void Shake();
    void TileClicked();
    float Alpha() const;
    /// Sizes and places the tile in its grid.
    void Place(float size, float x, float y);

protected:
    void PostInstantiate() override;

private:
    void ApplyAlpha(float alpha);
    Engine::Ref<Tech::Flow::Timer> _fadeTimer;
    float _targetAlpha = 0;
    std::shared_ptr<Layouts::Activities::RaceToFind::Physicals::Tile::TileLayout> _layout;
};

/// A player's score and name.
class ScoreUI : public Tech::Vexel::CloneableWrapper<ScoreUI, Tech::Vexel::Physical> {
public:
    explicit ScoreUI(Tech::Vexel::Scope& scope);
    ScoreUI(const ScoreUI& other);
    ~ScoreUI() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    int32_t Score = 0;
    void IncrementScore();
    void SetPlayerLabel(const std::string& label);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::RaceToFind::Physicals::ScoreUI::ScoreUILayout> _layout;
};

/// The star that rises from a found tile and fades.
class ScoreObject : public Tech::Vexel::CloneableWrapper<ScoreObject, Tech::Vexel::Physical> {
public:
    explicit ScoreObject(Tech::Vexel::Scope& scope);
    ScoreObject(const ScoreObject& other);
    ~ScoreObject() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    void Initialize(glm::vec3 position);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::RaceToFind::Physicals::ScoreObject::ScoreObjectLayout> _layout;
};

/// One player's grid of tiles and the score beside it.
class PlayerSpace : public Tech::Vexel::CloneableWrapper<PlayerSpace, Tech::Vexel::Physical> {
public:
    PlayerSpace(Tech::Vexel::Scope& scope, RaceToFindActivity& activity, Engine::Ref<Tile> tileMaster,
                Engine::Ref<ScoreUI> scoreMaster);
    PlayerSpace(const PlayerSpace& other);
    ~PlayerSpace() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    int32_t Player() const noexcept { return _player; }
    int32_t Spaces() const noexcept { return _spaces; }
    ScoreUI* Score() const noexcept { return _scoreUI.Get(); }
    const std::vector<Engine::Ref<Tile>>& Tiles() const noexcept { return _tiles; }

    void Initialise(int32_t player);
    void ConfigureGrid();
    bool HaveSpaceAvailable() const;
    /// On a free tile chosen at random.
    void ShowTile(const Engine::Ref<TileData>& data);
    void RemoveTile(const Engine::Ref<TileData>& data);
    void ShakeTile(const Engine::Ref<TileData>& data);
    void TileSelected(const Engine::Ref<TileData>& data, glm::vec3 position);
    /// The tile showing the word, none when it is not on this grid.
    Tile* TileOf(const Engine::Ref<TileData>& data) const;

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<RaceToFindActivity> _activity;
    Engine::Ref<Tile> _tileMaster;
    Engine::Ref<ScoreUI> _scoreMaster;
    Engine::Ref<ScoreUI> _scoreUI;
    std::vector<Engine::Ref<Tile>> _tiles;
    int32_t _player = 0;
    int32_t _spaces = 0;
    std::shared_ptr<Layouts::Activities::RaceToFind::Physicals::PlayerSpace::PlayerSpaceLayout> _layout;
};

/// The choice of one or two players before the race.
class ReadyScreen : public Tech::Vexel::CloneableWrapper<ReadyScreen, Tech::Vexel::Physical> {
public:
    explicit ReadyScreen(Tech::Vexel::Scope& scope);
    ReadyScreen(const ReadyScreen& other);
    ~ReadyScreen() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    Engine::Ref<Tech::Flow::Future<int32_t>> PlayersSelected;
    int32_t Choice() const noexcept { return _choice; }
    void PlayerButtonPressed(bool isPlayer1);
    void ClosePopup();

protected:
    void PostInstantiate() override;

private:
    int32_t _choice = 1;
    std::shared_ptr<Layouts::Activities::RaceToFind::Physicals::ReadyScreen::ReadyScreenLayout> _layout;
};

/// The scores at the end; its button closes it once it has shown a while.
class Results : public Tech::Vexel::CloneableWrapper<Results, Tech::Vexel::Physical> {
public:
    explicit Results(Tech::Vexel::Scope& scope);
    Results(const Results& other);
    ~Results() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Player index to score, highest first.
    void ShowScores(const std::vector<std::pair<int32_t, int32_t>>& scores);
    bool CanClose() const noexcept { return _canClose; }
    std::string Banner() const;
    std::string Names() const;

protected:
    void PostInstantiate() override;

private:
    bool _canClose = false;
    std::shared_ptr<Layouts::Activities::RaceToFind::Physicals::Results::ResultsLayout> _layout;
};

} // namespace Physicals

namespace Screens {

/// "1", "2", "3", "GO!", a second each, then gone.
class IntroCountdown : public Tech::Vexel::CloneableWrapper<IntroCountdown, Tech::Vexel::Physical> {
public:
    explicit IntroCountdown(Tech::Vexel::Scope& scope);
    IntroCountdown(const IntroCountdown& other);
    ~IntroCountdown() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    std::string Text() const;

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Count();
    std::shared_ptr<Layouts::Activities::RaceToFind::Physicals::IntroCountdown::IntroCountdownLayout> _layout;
};

} // namespace Screens

} // namespace Client::Activities::Activities2D::RaceToFind
