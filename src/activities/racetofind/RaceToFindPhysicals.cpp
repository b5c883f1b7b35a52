/*
 * Builds the pieces the race shows: tiles, score displays, rising markers, the players' grids, and
 * the ready, countdown and results screens. The activity clones them from masters, and
 * PostInstantiate then binds a clone to its own layout and buttons. A tap runs from Tile through
 * PlayerSpace, which adds the player's index, to the activity, which answers by calling ShowTile,
 * RemoveTile or ShakeTile on the grids. The ready screen returns its choice through a future,
 * while the countdown and the results let the activity's routine go on by deleting themselves.
 */
#include "activities/racetofind/RaceToFindPhysicals.h"

#include "activities/racetofind/RaceToFindActivity.h"
#include "activities/racetofind/RaceToFindBoard.h"

#include "assets/Activities.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"
#include "localisation/Strings.h"

#include "app/widgets/TeacherDashboardText.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"
#include "framework/general/Rand.h"

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>

namespace Client::Activities::Activities2D::RaceToFind {

using Settings = RaceToFindActivitySettings;
using Keys = Client::Assets::Activities::RaceToFind_::Physicals;
namespace Layouts = Client::Layouts::Activities::RaceToFind::Physicals;
namespace Texts = Client::Strings::Activity::RaceToFind;
using Tech::Vexel::Assets::AssetKey;

namespace Physicals {

// A tile.

Tile::Tile(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// A copy starts empty: it takes over no word, fade or layout from the tile it is made from, so two
// tiles cannot drive the same images.
Tile::Tile(const Tile& other) : CloneableWrapper(other), Data(), _fadeTimer(), _targetAlpha(0), _layout() {}
Tile::~Tile() = default;
std::optional<AssetKey> Tile::MouldKey() const { return AssetKey(Keys::Tile); }

void Tile::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::Tile::TileLayout>(SceneNode());
    if (auto* button = _layout->TileButton.Get())
        button->OnClick.Add(this, [this] { TileClicked(); });
    // A tile starts clear.
    ApplyAlpha(0);
}

// Tiles are square; x and y are the anchored position worked out by GridLayout::Position.
void Tile::Place(float size, float x, float y) {
    if (auto* rect = _layout ? _layout->ParentRect.Get() : nullptr) {
        rect->SetSizeDelta({size, size});
        rect->SetAnchoredPosition({x, y});
    }
}

// Puts a word on the tile, or empties it when data is null. An emptied tile counts as free and
// ignores taps at once, although its old picture stays on it while it fades out. It may be given a
// new word during that fade.
void Tile::SetData(Engine::Ref<TileData> data) {
    Data = std::move(data);
    if (Data && _layout && _layout->IconImage)
        _layout->IconImage->SetSprite(Data->CardIcon);
    AnimateAlpha(Data ? 1.0f : 0.0f);
}

// The background's colour holds the current alpha, so a new fade starts from what is on the
// screen, even halfway through another.
float Tile::Alpha() const {
    auto* image = _layout ? _layout->BackgroundImage.Get() : nullptr;
    return image ? image->GetColor().a : 0.0f;
}

void Tile::ApplyAlpha(float alpha) {
    if (!_layout)
        return;
    for (auto* image : {_layout->BackgroundImage.Get(), _layout->IconImage.Get()})
        if (image)
            image->SetColor({1, 1, 1, alpha});
}

// Fades from the present alpha to targetA over 400 ms, ending on the exact target when the timer
// elapses.
void Tile::AnimateAlpha(float targetA) {
    _targetAlpha = targetA;
    // A fade still running is stopped first; its Elapsed handler would otherwise jump to the new
    // target too early.
    if (_fadeTimer && !_fadeTimer->IsDeleted())
        _fadeTimer->Delete();
    _fadeTimer = NewTimer(Settings::AlphaAnimationTimeMs);
    _fadeTimer->Tick.Add(this, [this] {
        if (!_fadeTimer)
            return;
        // Each tick covers a growing share of what is left, starting from the last result: going
        // from 0 to 1, a tick at 100 ms gives 0.25, and one at 200 ms gives 0.25 + 0.75 * 0.5 =
        // 0.625.
        const float a = Alpha();
        ApplyAlpha(a + (_targetAlpha - a) *
                           std::clamp(_fadeTimer->ElapsedMS / Settings::AlphaAnimationTimeMs, 0.0f, 1.0f));
    });
    _fadeTimer->Elapsed.Add(this, [this] { ApplyAlpha(_targetAlpha); });
}

// Punches the background and not the parent rectangle, so the tile's place in the grid and the
// position reported by a tap do not move.
void Tile::Shake() {
    auto* background = _layout ? _layout->BackgroundRect.Get() : nullptr;
    if (!background)
        return;
    Engine::TweenOptions options;
    options.Time = Settings::PunchPositionAnimationTimeSeconds;
    Engine::Tweener::PunchPosition(
        background->Owner(), {Settings::PunchAnimationAmount, Settings::PunchAnimationAmount, 0}, options);
}

// Sends the word with the tile's position in the scene, where the activity puts the rising marker.
// An empty tile sends nothing.
void Tile::TileClicked() {
    if (!Data || !_layout || !_layout->ParentRect)
        return;
    ButtonClicked.Raise(Data, _layout->ParentRect->Owner().GetTransform().Position());
}

// A score.

ScoreUI::ScoreUI(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ScoreUI::ScoreUI(const ScoreUI& other) = default;
ScoreUI::~ScoreUI() = default;
std::optional<AssetKey> ScoreUI::MouldKey() const { return AssetKey(Keys::ScoreUI); }

void ScoreUI::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::ScoreUI::ScoreUILayout>(SceneNode());
    Score = 0;
    if (auto* text = _layout->ScoreText.Get())
        text->SetText("0");
}

// Keeps the number shown during the race; the results are counted from the recorded answers
// instead.
void ScoreUI::IncrementScore() {
    ++Score;
    if (auto* text = _layout ? _layout->ScoreText.Get() : nullptr)
        text->SetText(std::to_string(Score));
}

// An empty label hides the text's object, which is how a single player's score goes without one.
void ScoreUI::SetPlayerLabel(const std::string& label) {
    if (auto* text = _layout ? _layout->PlayerLabel.Get() : nullptr) {
        text->SetText(label);
        text->Owner().SetActive(!label.empty());
    }
}

// The rising star.

ScoreObject::ScoreObject(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ScoreObject::ScoreObject(const ScoreObject& other) = default;
ScoreObject::~ScoreObject() = default;
std::optional<AssetKey> ScoreObject::MouldKey() const { return AssetKey(Keys::ScoreObject); }

void ScoreObject::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::ScoreObject::ScoreObjectLayout>(SceneNode());
}

// Starts the marker's short life: for 700 ms it rises by one unit and fades, then it deletes
// itself. Nobody else has to clear it up.
void ScoreObject::Initialize(glm::vec3 position) {
    SceneNode().GetTransform().SetPosition(position);
    Engine::TweenOptions options;
    options.Time = Settings::ScoreObjectAliveTimeMilliseconds / 1000.0f;
    // Held weakly, as the marker may already be gone when the tween completes.
    options.OnComplete = [self = Engine::Weak<ScoreObject>(this)] {
        if (auto* own = self.Get(); own && !own->IsDeleted())
            own->Delete();
    };
    Engine::Tweener::MoveBy(SceneNode(), {0, Settings::ScoreObjectMoveAmount, 0}, options);
    auto timer = NewTimer(Settings::ScoreObjectAliveTimeMilliseconds);
    // The timer is captured weakly because this handler belongs to the timer itself; an owning
    // reference would make it keep itself alive.
    timer->Tick.Add(this, [this, timer = Engine::Weak<Tech::Flow::Timer>(timer.Get())] {
        auto* image = _layout ? _layout->Image.Get() : nullptr;
        if (!image || !timer.Get())
            return;
        // The fade is linear: at 350 of 700 ms the alpha is 0.5.
        image->SetColor({1, 1, 1,
                         1 - std::clamp(timer.Get()->ElapsedMS / Settings::ScoreObjectAliveTimeMilliseconds,
                                        0.0f, 1.0f)});
    });
}

// A player's grid.

PlayerSpace::PlayerSpace(Tech::Vexel::Scope& scope, RaceToFindActivity& activity,
                         Engine::Ref<Tile> tileMaster, Engine::Ref<ScoreUI> scoreMaster)
    : CloneableWrapper(scope), _activity(&activity), _tileMaster(std::move(tileMaster)),
      _scoreMaster(std::move(scoreMaster)) {}
// A copy shares the activity and the masters but starts with no score, tiles or layout of its own;
// PostInstantiate and ConfigureGrid fill those in.
PlayerSpace::PlayerSpace(const PlayerSpace& other)
    : CloneableWrapper(other), _activity(other._activity), _tileMaster(other._tileMaster),
      _scoreMaster(other._scoreMaster), _scoreUI(), _tiles(), _player(0), _spaces(0), _layout() {}
PlayerSpace::~PlayerSpace() = default;
std::optional<AssetKey> PlayerSpace::MouldKey() const { return AssetKey(Keys::PlayerSpace); }

// The score display is made here, before ConfigureGrid, which sets its label. It sits under the
// activity's scores parent if the scene has one, not under the grid.
void PlayerSpace::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::PlayerSpace::PlayerSpaceLayout>(SceneNode());
    // Its score shows with the others and goes with the grid.
    _scoreUI = _scoreMaster->CloneInstantiate<ScoreUI>();
    _scoreUI->DependsOn(this);
    if (auto* activity = _activity.Get(); activity && activity->ScoresParent())
        _scoreUI->SetParentAndReset(*activity->ScoresParent());
}

void PlayerSpace::Initialise(int32_t player) { _player = player; }

// Fills the rectangle with empty tiles and sets the number of spaces the activity reads. Call it
// once for a grid, as the tiles are appended, and after all grids have been made, as the label
// depends on how many there are. Without a rectangle the grid keeps zero spaces.
void PlayerSpace::ConfigureGrid() {
    auto* rect = _layout ? _layout->ParentRect.Get() : nullptr;
    if (!rect)
        return;
    const auto size = rect->Size();
    const auto grid = GridLayout::For(size.x, size.y);
    _spaces = grid.Spaces();
    for (int32_t i = 0; i < grid.Columns; ++i)
        for (int32_t j = 0; j < grid.Rows; ++j) {
            auto tile = _tileMaster->CloneInstantiate<Tile>();
            tile->DependsOn(this);
            tile->SetSceneNodeName(Engine::Format("Tile {0},{1}", j, i));
            tile->SetParentAndReset(rect->Owner());
            // The word is taken by value: a right tap clears the tile's own Data while the
            // activity is still using the reference it was given to clear the other grids.
            tile->ButtonClicked.Add(this, [this](Engine::Ref<TileData> data, glm::vec3 position) {
                TileSelected(data, position);
            });
            const auto [x, y] = grid.Position(i, j);
            tile->Place(grid.TileSize, x, y);
            _tiles.push_back(std::move(tile));
        }
    // Players count from 0 in the code and from 1 on the screen; a lone player gets no label.
    auto* activity = _activity.Get();
    _scoreUI->SetPlayerLabel(activity && activity->MultiplePlayers()
                                 ? Engine::Format(Texts::PlayerLabel(), _player + 1)
                                 : std::string());
}

bool PlayerSpace::HaveSpaceAvailable() const {
    return std::any_of(_tiles.begin(), _tiles.end(), [](const auto& tile) { return !tile->Data; });
}

// Picks a free tile at random, separately for each grid, which is why the same word lies in
// different places for two players. A full grid leaves the word out.
void PlayerSpace::ShowTile(const Engine::Ref<TileData>& data) {
    std::vector<Tile*> free;
    for (const auto& tile : _tiles)
        if (!tile->Data)
            free.push_back(tile.Get());
    if (free.empty())
        return;
    free[static_cast<size_t>(Tech::General::Rand::NextInt(0, static_cast<int32_t>(free.size())))]->SetData(
        data);
}

// Finds the tile that holds the word, or null if the grid does not show it. A null word would
// match an empty tile, so callers pass a real one. The grid goes on owning the tile returned.
Tile* PlayerSpace::TileOf(const Engine::Ref<TileData>& data) const {
    for (const auto& tile : _tiles)
        if (tile->Data == data)
            return tile.Get();
    return nullptr;
}

void PlayerSpace::RemoveTile(const Engine::Ref<TileData>& data) {
    if (auto* tile = TileOf(data))
        tile->SetData(nullptr);
}

void PlayerSpace::ShakeTile(const Engine::Ref<TileData>& data) {
    if (auto* tile = TileOf(data))
        tile->Shake();
}

// Adds the player's index, which the tile does not know, and drops the tap if the activity is
// gone.
void PlayerSpace::TileSelected(const Engine::Ref<TileData>& data, glm::vec3 position) {
    if (auto* activity = _activity.Get())
        activity->TileSelected(_player, data, position);
}

// The choice of players.

ReadyScreen::ReadyScreen(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ReadyScreen::ReadyScreen(const ReadyScreen& other) = default;
ReadyScreen::~ReadyScreen() = default;
std::optional<AssetKey> ReadyScreen::MouldKey() const { return AssetKey(Keys::ReadyScreen); }

// The future is made here, so ShowReady can wait on it as soon as the screen is cloned. One player
// is chosen from the start, so pressing ready straight away gives a valid answer.
void ReadyScreen::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::ReadyScreen::ReadyScreenLayout>(SceneNode());
    PlayersSelected = NewFuture<int32_t>();
    _layout->Player1Button->OnClick.Add(this, [this] { PlayerButtonPressed(true); });
    _layout->Player2Button->OnClick.Add(this, [this] { PlayerButtonPressed(false); });
    _layout->ReadyButton->OnClick.Add(this, [this] { ClosePopup(); });
    PlayerButtonPressed(true);
}

// Just notes the choice and moves the outline; it can be changed until the ready button hands it
// over.
void ReadyScreen::PlayerButtonPressed(bool isPlayer1) {
    _choice = isPlayer1 ? 1 : 2;
    if (auto* outline = _layout ? _layout->Player1Outline.Get() : nullptr)
        outline->Owner().SetActive(isPlayer1);
    if (auto* outline = _layout ? _layout->Player2Outline.Get() : nullptr)
        outline->Owner().SetActive(!isPlayer1);
}

// The value is set before the screen is deleted; the other way round ShowReady could find no value
// and fall back to one player.
void ReadyScreen::ClosePopup() {
    if (PlayersSelected && !PlayersSelected->IsDeleted())
        PlayersSelected->SetValue(_choice);
    Delete();
}

// The results.

Results::Results(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
Results::Results(const Results& other) = default;
Results::~Results() = default;
std::optional<AssetKey> Results::MouldKey() const { return AssetKey(Keys::Results); }

void Results::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::Results::ResultsLayout>(SceneNode());
    // Presses during the first 1500 ms are ignored, so a last hurried tap from the race does not
    // close the results unseen.
    _canClose = false;
    NewScheduleOnce(Settings::ResultsMinAliveTime, [this] { _canClose = true; });
    _layout->ProgressButton->OnClick.Add(this, [this] {
        if (_canClose)
            Delete();
    });
}

// Expects the highest score first, as OrderScores gives it. A single player gets one score line
// and no winner; an empty list leaves just the game over text.
void Results::ShowScores(const std::vector<std::pair<int32_t, int32_t>>& scores) {
    std::string banner = Texts::GameOver();
    std::string names, values;
    if (scores.size() > 1) {
        banner += "\n";
        // Comparing the first two is enough in an ordered list. For (1, 6), (0, 4) the banner
        // names player 2 as the winner; two equal scores, zeros included, are a draw.
        banner += scores[0].second == scores[1].second ? Texts::Draw()
                                                       : Engine::Format(Texts::Wins(), scores[0].first + 1);
        // Names and values are separate texts read side by side, so both get a line break at the
        // same places.
        for (size_t i = 0; i < scores.size(); ++i) {
            if (i > 0) {
                names += "\n";
                values += "\n";
            }
            names += Engine::Format(Texts::PlayerScore(), scores[i].first + 1);
            values += std::to_string(scores[i].second);
        }
    } else if (!scores.empty()) {
        names = Texts::Score();
        values = std::to_string(scores[0].second);
    }
    _layout->BannerText->SetText(banner);
    _layout->Names->SetText(names);
    _layout->Scores->SetText(values);
}

std::string Results::Banner() const { return _layout ? _layout->BannerText->GetText() : std::string(); }
std::string Results::Names() const { return _layout ? _layout->Names->GetText() : std::string(); }

} // namespace Physicals

namespace Screens {

IntroCountdown::IntroCountdown(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
IntroCountdown::IntroCountdown(const IntroCountdown& other) = default;
IntroCountdown::~IntroCountdown() = default;
std::optional<AssetKey> IntroCountdown::MouldKey() const { return AssetKey(Keys::IntroCountdown); }

// The count runs as a coroutine of its own, while BeginPlay waits for this screen to go.
void IntroCountdown::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::IntroCountdown::IntroCountdownLayout>(SceneNode());
    NewCoroutine(&IntroCountdown::Count, this);
}

std::string IntroCountdown::Text() const { return _layout ? _layout->Text->GetText() : std::string(); }

// Shows 1, 2, 3 and the go text for 1000 ms each, about four seconds in all.
Tech::Flow::Routine IntroCountdown::Count() {
    // Sets a text before the first yield, so the layout's own text is not left showing until the
    // count starts.
    _layout->Text->SetText("1");
    co_yield nullptr;
    for (const std::string& step : {std::string("1"), std::string("2"), std::string("3"), Texts::Go()}) {
        _layout->Text->SetText(step);
        co_yield 1000;
    }
    // Deleting the screen is the signal that ends the wait in BeginPlay and lets the race start.
    Delete();
}

} // namespace Screens

} // namespace Client::Activities::Activities2D::RaceToFind
