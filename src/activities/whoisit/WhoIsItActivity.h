#pragma once

#include "activities/digital/RoundGame.h"
#include "activities/whoisit/WhoIsItAssetLoader.h"
#include "activities/whoisit/WhoIsItBoard.h"
#include "activities/whoisit/WhoIsItScene.h"

#include <boost/describe/enum.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
}

namespace Client::Activities::Activities2D::WhoIsIt {

class ClueButton;
class WhoIsItActivityData;
class WhoIsItOption;

/// One clue of the game: the hint it shows, the sentence it says and its button.
struct Clue {
    int32_t Position = 0;
    std::string Text;
    GameWorld::Learning::Assets::SpokenAudio Prompt;
    Engine::Ref<ClueButton> PromptButton;
    Engine::Ref<Engine::Sprite> DefaultSprite, CorrectSprite, WrongSprite;

    void SetButtonInteractable(bool interactable) const;
    /// The clips' lengths added up, in seconds.
    float GetPromptLength() const;
    void SetButtonCorrect() const;
    void SetButtonIncorrect() const;
    void SetButtonDefault() const;
};

/// The game's own copy of the loaded clues and characters: it shuffles the characters.
struct RuntimeWhoIsItData {
    using Clue = GameWorld::Learning::Assets::WhoIsItAssets::Clue;
    using Option = GameWorld::Learning::Assets::WhoIsItAssets::Option;
    std::vector<Clue> Clues;
    std::vector<Option> Options;
};

/// Who is it: characters stand in two rows and clues about their clothes come one at a time,
/// spoken, written and pictured on a button. The child crosses out whoever does not fit; the
/// next clue takes the crossed out away for good. With one left after the last clue the child
/// finishes, the choice steps forward under a thumbs up or down, and a review goes through the
/// clues again, each button green where the choice fits it and red where it does not. A popup
/// then offers another go. The clues are its one round, without a ready screen, and the choice
/// its one answer; it registers nothing, and its run ends neither completed nor with a result.
class WhoIsItActivity
    : public DigitalActivities::Common::RoundGame<WhoIsItScene, WhoIsItAssetLoader, WhoIsItActivityData> {
public:
    static constexpr const char* LogPrefix = "#WhoIsItActivity#[WhoIsItActivity]";
    static constexpr float ShowResultDurationSeconds = 3.0f;
    static constexpr int32_t FrontRowSize = WhoIsItBoard::FrontRowSize;

    /// Where the game is within its round and its end: option presses count only while
    /// `Playing`, the review's finish only in `Review`.
    enum class GameState { None, Playing, Result, Review, Finished };
    BOOST_DESCRIBE_NESTED_ENUM(GameState, None, Playing, Result, Review, Finished)

    explicit WhoIsItActivity(const ActivityBlueprint& blueprint);
    ~WhoIsItActivity() override;

    GameState CurrentState() const noexcept { return _state; }
    bool HasMaxCrosses() const noexcept { return _board && _board->HasMaxCrosses(); }
    /// The board once the game has set it up.
    const WhoIsItBoard* Board() const noexcept { return _board ? &*_board : nullptr; }
    /// The characters in the order they stand: the front row's first.
    const std::vector<Engine::Ref<WhoIsItOption>>& Options() const noexcept { return _options; }
    const std::vector<Clue>& Clues() const noexcept { return _clues; }
    int32_t ClueStep() const noexcept { return _board ? _board->ClueStep() : -1; }
    int32_t ReviewStep() const noexcept { return _reviewStep; }
    int32_t SelectedOption() const noexcept { return _selectedOption; }
    int32_t CorrectOption() const noexcept { return _board ? _board->CorrectOption() : -1; }
    /// Whether the game had nothing to play and ended at once.
    bool Empty() const { return !Refusal().empty(); }
    /// Whether a spoken clue is playing now.
    bool PlayingPrompt() const noexcept { return _playingClip; }

    std::string GameTitle() const override;

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override { return {}; }
    /// A data asset without clues or characters leaves nothing to play.
    std::string Refusal() const override;
    RoundPlan DeclarePlan() const override { return {1, 0, 0}; }
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    /// The bar, the clue buttons and the shuffled characters.
    Tech::Flow::Routine BeginPlay() override;
    /// The clues until the child finishes with one character left: the answer.
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The choice steps forward, then the review until its finish is pressed.
    Tech::Flow::Routine EndPlay() override;
    /// "Practice Again?" is offered in every edition, and restarts the game.
    bool OffersDebrief() const override { return true; }
    Tech::Flow::Routine Debrief() override;

private:
    Tech::Flow::Routine LoadData();
    void NextClue();
    void OptionPressed(int32_t option);
    /// A character crossed out, or brought back, by a press.
    void OptionDeactivated(int32_t option);
    void OptionReactivated(int32_t option);
    void UpdateFinishButton();
    void FindSelectedOptionAndFinish();
    Tech::Flow::Routine ResultSequence();
    Tech::Flow::Routine PlayPrompt(GameWorld::Learning::Assets::SpokenAudio clips);
    Tech::Flow::Routine IncreaseReviewStep();
    void DecreaseReviewStep();
    void UpdateReviewButtons();
    Tech::Flow::Routine ReplayClue();
    void FinishGame();
    void ShowThumbs(std::optional<bool> correct);

    Engine::Ref<WhoIsItOption> _baseOption;
    Engine::Ref<ClueButton> _baseClueButton;
    Engine::Ref<DigitalActivities::Common::UIs::TopUI> _topUI;
    std::vector<Engine::Ref<WhoIsItOption>> _options;
    std::vector<Clue> _clues;
    std::vector<Engine::Ref<ClueButton>> _clueButtons;
    Engine::Ref<WhoIsItOption> _spacer;
    Engine::Ref<Engine::Sprite> _defaultButtonSprite, _correctButtonSprite, _wrongButtonSprite;
    RuntimeWhoIsItData _data;
    std::optional<WhoIsItBoard> _board;
    GameState _state = GameState::None;
    int32_t _reviewStep = 0;
    int32_t _selectedOption = -1;
    bool _playingClip = false;
};

} // namespace Client::Activities::Activities2D::WhoIsIt
