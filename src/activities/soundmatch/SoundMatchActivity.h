#pragma once

#include "activities/GameConfiguration.h"
#include "activities/PhonicsWordListActivityData.h"
#include "activities/PhonicsWordListAssetLoader.h"
#include "activities/activities2d/ActivityScene2D.h"
#include "activities/digital/RoundGame.h"
#include "activities/soundmatch/SoundMatchPhysicals.h"
#include "activities/soundmatch/SoundMatchRules.h"

#include <memory>
#include <string>
#include <vector>

namespace Client::Layouts::Activities::DigitalActivities::SoundMatch::SoundMatchScene {
class SoundMatchSceneLayout;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
} // namespace Client::Activities::DigitalActivities::Common::UIs

namespace Client::Activities::DigitalActivities::SoundMatch {

/// The board of sound match: its grid of cards, the fade behind a found pair and the place of
/// the card that shows the pair's word.
class SoundMatchActivityScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::DigitalActivities::SoundMatch::SoundMatchScene::SoundMatchSceneLayout;

    SoundMatchActivityScene();
    ~SoundMatchActivityScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();
    /// The scene's canvas takes presses through the camera the scene is seen through.
    void EnablePointer();

private:
    std::unique_ptr<Layout> _layout;
};

/// Sound match: six words of the list give two grapheme cards each; the twelve cards are shown
/// for a moment, turned down, and the child turns two at a time to find the same grapheme,
/// hearing each card's sound. A pair brings a card with a word of that grapheme; after six
/// pairs the board's words are shown and said one by one. Nothing is scored: it marks itself
/// completed, and the classroom's edition offers another go. The board is its one round.
class SoundMatchActivity : public Common::RoundGame<SoundMatchActivityScene, PhonicsWordListAssetLoader,
                                                    PhonicsWordListActivityData> {
public:
    using Word = PhonicsWordListActivityData::WordWithPhonic;
    using Card = Physicals::SoundMatchCard;

    static constexpr int32_t RequiredElements = 6;
    static constexpr float ResultsDelay = 2.0f;
    static constexpr float FinalWordDelay = 0.5f;
    static constexpr float FinalDelay = 2.0f;
    static constexpr float RevealTime = 5.0f;
    static constexpr float DealTime = 0.15f;
    static constexpr float FadeTime = 0.5f;
    static constexpr float FadeValue = 0.35f;
    /// "Sound Match" in the interface language: the top bar's and the ready screen's title.
    static std::string Title();
    std::string GameTitle() const override { return Title(); }
    static constexpr const char* EmphasisColour = "#49A5FD";
    static constexpr const char* LogPrefix = "#SoundMatchActivity#[SoundMatchActivity]";

    explicit SoundMatchActivity(const ActivityBlueprint& blueprint);
    ~SoundMatchActivity() override;

    bool CreateActivityCameraAtStart() const override { return false; }
    /// The pair being shown ends with the play: its card hangs on the board that the base takes
    /// down, so it is not spun in or out once the board is gone.
    Tech::Flow::Routine Cleanup() override;

    /// No match or mismatch is being shown.
    bool AllowInteraction() const;
    /// The word's text with its grapheme coloured; a word that lacks it is logged and left plain.
    std::string CreateEmphasisString(const Word& word) const;

    // What a script and the tests read.
    const std::vector<Engine::Ref<Card>>& Cards() const noexcept { return _cards; }
    const std::vector<Word>& AllowedWords() const noexcept { return _allowedWords; }
    const std::vector<Word>& SelectedWords() const noexcept { return _selectedWords; }
    Card* SelectedCard() const { return _selectedCard.Get(); }
    Physicals::ResultsCard* Results() const { return _resultsCard.Get(); }
    Common::UIs::TopUI* TopBar() const { return _topUI.Get(); }
    /// The pairs matched and cleared away: the right answers, but for a match still being shown.
    int32_t PairsCleared() const;
    /// The cards are dealt and face down, and take taps.
    bool Dealt() const noexcept { return _dealt; }
    /// The board is cleared and the words are shown.
    bool ShowingFinalGrid() const noexcept { return _finalGrid; }
    /// The grid's shape for the cards on it now.
    GridShape Shape() const noexcept { return _shape; }

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    /// A lesson's list may hold no word with a phonic: there is no board to play.
    std::string Refusal() const override;
    RoundPlan DeclarePlan() const override { return {1, 0, 0}; }
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    /// The top bar and the card that shows a pair's word.
    Tech::Flow::Routine BeginPlay() override;
    /// The board dealt, until every pair is cleared.
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The board goes and its words are shown and said.
    Tech::Flow::Routine AfterRound(int32_t round) override;
    Tech::Flow::Routine EndPlay() override;

private:
    bool FilterGraphemePhonemePairs();
    void GenerateBoard();
    void SetGridSize(int32_t cards);
    Tech::Flow::Routine DealCards();
    void CardClicked(Card& card);
    Tech::Flow::Routine IncorrectResult(Engine::Ref<Card> first, Engine::Ref<Card> second);
    Tech::Flow::Routine CorrectResult(Engine::Ref<Card> first, Engine::Ref<Card> second);
    Tech::Flow::Routine ShowFinalGrid();
    Engine::Ref<Tech::Flow::Transient> Fade(float from, float to);
    void SetFader(float alpha);

    std::vector<Word> _allowedWords;
    std::vector<Word> _usedWords;
    std::vector<Engine::Ref<Card>> _cards;
    std::vector<Word> _selectedWords;
    Engine::Ref<Common::UIs::TopUI> _topUI;
    Engine::Ref<Tech::Flow::Transient> _resultsSequence;
    Engine::Ref<Card> _masterCard;
    Engine::Weak<Card> _selectedCard;
    Engine::Ref<Physicals::ResultsCard> _resultsCard;
    GridShape _shape;
    bool _dealt = false;
    bool _finalGrid = false;
    /// Whether the list kept enough words with a phonic to fill the board.
    bool _playable = false;
};

/// Sound match as the registry knows it: six words or more with phonics; a lesson gives its own
/// phonics word list.
struct SoundMatchGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::SoundMatch;
    static constexpr int32_t MinimumLearningElements = SoundMatchActivity::RequiredElements;
    using MainLoop = SoundMatchActivity;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    using Data = PhonicsWordListActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

} // namespace Client::Activities::DigitalActivities::SoundMatch
