#pragma once

#include "activities/ActivityBeat.h"
#include "activities/GameConfiguration.h"
#include "activities/PhonicsWordListActivityData.h"
#include "activities/PhonicsWordListAssetLoader.h"
#include "activities/activities2d/ActivityScene2D.h"
#include "activities/digital/RoundGame.h"
#include "activities/wordtwister/WordTwisterActivitySettings.h"
#include "activities/wordtwister/WordTwisterPhysicals.h"

#include "engine/core/Enum.h"

#include <functional>
#include <memory>
#include <vector>

namespace Client::Layouts::Activities::DigitalActivities::WordTwister::WordTwisterScene {
class WordTwisterSceneLayout;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
} // namespace Client::Activities::DigitalActivities::Common::UIs
namespace Tech::Vexel {
class PhysicalGeneric;
}

namespace Client::Activities::DigitalActivities::WordTwister {

/// The board of word twister: a background and the place of the puzzles and the review.
class WordTwisterScene : public Activities2D::ActivityScene2D {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::WordTwister::WordTwisterScene::WordTwisterSceneLayout;

    WordTwisterScene();
    ~WordTwisterScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();
    /// The scene's canvas takes presses through the camera the scene is seen through.
    void EnablePointer();

private:
    std::unique_ptr<Layout> _layout;
};

/// The rounds: one puzzle a word, solved by turning its pieces upright. Each puzzle is a
/// question of the run, answered right once it is solved.
class PuzzleBeat : public TypedActivityBeat<WordTwisterActivity> {
public:
    explicit PuzzleBeat(WordTwisterActivity& activity);
    ~PuzzleBeat() override;

    Tech::Flow::Routine Load();
    /// One round: the word's puzzle, until it is solved.
    Tech::Flow::Routine PlayPuzzle(std::shared_ptr<const RoundData> round);
    /// The puzzle of the round being played; none between rounds.
    Puzzle* Current() const { return _current.Get(); }

private:
    Engine::Ref<PuzzlePiece> _pieceMaster;
    Engine::Ref<Puzzle> _puzzleMaster;
    Engine::Weak<Puzzle> _current;
};

/// The end of a run: every word shown, coloured and said in turn, then faded out together.
class ReviewBeat : public TypedActivityBeat<WordTwisterActivity> {
public:
    explicit ReviewBeat(WordTwisterActivity& activity);
    ~ReviewBeat() override;

    Tech::Flow::Routine Load();
    Tech::Flow::Routine RunBeat(std::vector<std::shared_ptr<const RoundData>> rounds);
    const std::vector<Engine::Ref<ReviewItem>>& Items() const noexcept { return _items; }

private:
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _container;
    Engine::Ref<ReviewItem> _itemMaster;
    std::vector<Engine::Ref<ReviewItem>> _items;
};

/// Word twister: the pictures of up to four words of a phonics list, each cut into four
/// pieces turned a quarter or a half. Every tap turns a piece a quarter and plays the word's
/// sound; once all stand upright the word is said and the next picture comes. A review shows
/// and says every word with its grapheme coloured. Nothing is scored: the run marks itself
/// completed, and the classroom's edition offers another go. A round game of a round a word,
/// whose review follows the last round.
class WordTwisterActivity
    : public Common::RoundGame<WordTwisterScene, PhonicsWordListAssetLoader, PhonicsWordListActivityData> {
public:
    using Settings = WordTwisterActivitySettings;
    static constexpr const char* Title = "Word Twister";

    explicit WordTwisterActivity(const ActivityBlueprint& blueprint);
    ~WordTwisterActivity() override;

    bool CreateActivityCameraAtStart() const override { return false; }

    /// Tweens a value from 1 to 0 (`finalValue` 0) or from 0 to 1 over the fade time, handing
    /// each value to `update`; ends with the tween.
    Engine::Ref<Tech::Flow::Transient> FadeValue(float finalValue, std::function<void(float)> update);
    /// Plays a sound event of the game once.
    void PlaySound(const Engine::EnumKey& key);

    /// A solved picture, and a turn that leaves it unsolved.
    const Engine::EnumKey CorrectSfx;
    const Engine::EnumKey ShowSfx;

    // What a script and the tests read.
    const std::vector<std::shared_ptr<const RoundData>>& Rounds() const noexcept { return _roundData; }
    Common::UIs::TopUI* TopBar() const { return _topUI.Get(); }
    PuzzleBeat* Puzzles() const { return _puzzleBeat.Get(); }
    ReviewBeat* Review() const { return _reviewBeat.Get(); }
    /// The run is in its review.
    bool Reviewing() const noexcept { return _reviewing; }

protected:
    void CreatePhysicals() override;
    std::string GameTitle() const override { return Title; }
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    RoundPlan DeclarePlan() const override;
    /// The top bar stands behind the ready screen.
    Tech::Flow::Routine ShowReady() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// A pause after each round, and after the last the review.
    Tech::Flow::Routine AfterRound(int32_t round) override;
    Tech::Flow::Routine EndPlay() override;

private:
    Tech::Flow::Routine LoadBackground();

    Engine::Ref<Common::UIs::TopUI> _topUI;
    Engine::Ref<PuzzleBeat> _puzzleBeat;
    Engine::Ref<ReviewBeat> _reviewBeat;
    std::vector<std::shared_ptr<const RoundData>> _roundData;
    Engine::EnumKey _activityOverSfx;
    bool _reviewing = false;
};

/// Word twister as the registry knows it: one word or more that can be read; a lesson gives
/// its own phonics word list.
struct WordTwisterGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::WordTwister;
    static constexpr int32_t MinimumLearningElements = 1;
    using MainLoop = WordTwisterActivity;
    using Data = PhonicsWordListActivityData;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

} // namespace Client::Activities::DigitalActivities::WordTwister
