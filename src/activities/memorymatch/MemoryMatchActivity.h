#pragma once

#include "activities/Automatable.h"
#include "activities/WordListActivityAssetLoader.h"
#include "activities/WordListActivityData.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/memorymatch/MemoryMatchGrid.h"
#include "activities/memorymatch/MemoryMatchLevel.h"
#include "activities/memorymatch/MemoryMatchScene.h"

#include "services/models/Enums.h"

#include <boost/describe/enum.hpp>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace Engine {
class Sprite;
}
namespace Engine::Sound {
class AudioClip;
}
namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Activities::Activities2D::MemoryMatch {

namespace Physicals {
class Card;
class MemoryMatchRestartButton;
class MemoryMatchShuffleButton;
class PreviewButton;
class MemoryMatchActivitySettings;
} // namespace Physicals
class MemoryMatchClassroom;

/// Memory match: the start page chooses how pairs look, the run's words become pairs of
/// face-down cards dealt on the board, all show for a moment, and the child turns two at a
/// time until the board is empty and the hidden picture shows. At home the run reports one
/// result, whose coins the finish step gives; in the classroom the teacher taps to judge
/// each pair and has restart, reshuffle and peek buttons.
class MemoryMatchActivity
    : public ActivityMainLoop2D<MemoryMatchScene, WordListActivityAssetLoader, WordListActivityData> {
public:
    enum class MemoryMatchGameMode : int32_t { PictureToPicture = 0, PictureToWord = 1, WordToWord = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(MemoryMatchGameMode, PictureToPicture, PictureToWord, WordToWord)
    enum class PlayerActionResult : int32_t {
        Unknown = 0,
        PairFound = 1,
        IncorrectPair = 2,
        ReshuffleCards = 3
    };
    using PlayerAction = std::pair<PlayerActionResult, bool>;
    using Card = Physicals::Card;

    struct CardData {
        Engine::Ref<Engine::Sprite> CardBackIconA, CardBackIconB, CardBackBg, Sprite;
        std::string Name;
        Engine::Ref<Engine::Sound::AudioClip> Audio;
    };

    static constexpr const char* LogPrefix = "#MemoryMatchActivity#[MemoryMatchActivity]";
    /// The start preview of a class of an age group; 5 s for the youngest, for none and for
    /// any group the table lacks (all groups at once, or several).
    static float PreviewTimeFor(Orvane::Wrenfold::Shared::AgeGroup group);
    /// The cards still in the deck lie on one another in the middle of the board: only the top
    /// one, and any card not exactly under it, is drawn, so a frame of the deal fills one card
    /// where it filled the whole deck. The deck's edge is the top card's alone.
    static void ShowTopOfDeck(const std::vector<Engine::Ref<Card>>& deck);

    explicit MemoryMatchActivity(const ActivityBlueprint& blueprint);
    ~MemoryMatchActivity() override;

    bool InFocus() const noexcept { return _inFocus; }
    bool IsSuspended() const noexcept { return _isSuspended; }
    void Suspend() override;
    void Resume() override;
    using Scope::Suspend;

    /// Shows all cards one after the other for the preview time (the developer menu's cheat).
    void PreviewCheat();
    MemoryMatchGameMode GameMode() const noexcept { return _gameMode; }
    const std::optional<MemoryMatchGrid>& Grid() const noexcept { return _grid; }
    /// The pairs turned over that did not match, from the run's answers.
    int32_t WrongPairs() const { return AnswerCounts().Wrong; }
    /// The run's board; none when its words cannot fill the smallest one.
    std::optional<MemoryMatchLevel::LevelData> Level() const { return _level.Data(); }
    const MemoryMatchLevel& Board() const noexcept { return _level; }
    Physicals::MemoryMatchActivitySettings* SettingsPage() const { return _settingsPage.Get(); }
    /// The start page shows its choices and waits for the continue button.
    bool IsChoosingSettings() const noexcept { return _choosingSettings; }
    bool IsPreviewing() const noexcept { return _previewInProcess; }
    /// The teacher's three buttons.
    Physicals::MemoryMatchRestartButton* RestartButton() const { return _goBackButton.Get(); }
    Physicals::MemoryMatchShuffleButton* ShuffleButton() const { return _shuffleButton.Get(); }
    Physicals::PreviewButton* PreviewToggle() const { return _previewButton.Get(); }

    // What the turn sequences read and write.
    Engine::Ref<Card> _firstSelectedCard;
    Engine::Ref<Card> _secondSelectedCard;
    bool _cardInteractionInProgress = false;
    bool _audioEnabled = true;
    Engine::Event<PlayerAction> _playerAction;
    Engine::Ref<Tech::FMOD::FMODEvent> _cardCorrectSound;
    Engine::Ref<Tech::FMOD::FMODEvent> _cardIncorrectSound;
    std::optional<MemoryMatchGrid> _grid;
    bool& AllowInput() noexcept { return _allowInput; }

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    Tech::Flow::Routine GetUserSettings();
    Tech::Flow::Routine Deal();
    Tech::Flow::Routine AssignCardData(std::vector<WordElement> words);
    std::vector<Engine::Ref<Card>> GenerateCards(int32_t count);
    /// The cards of the level, shuffled onto a new board as high as the view.
    void PrepareCards(const MemoryMatchLevel::LevelData& level);
    float FindTheBestFontSize();
    Tech::Flow::Routine PositionCards();
    Engine::Ref<Tech::Flow::Timer> PreviewAllCards(float duration, bool quickPreview);
    Tech::Flow::Routine PreviewAllCardsRoutine(Engine::Ref<Tech::Flow::Transient> transient,
                                               bool quickPreview);
    float PreviewDuration() const;
    Engine::Ref<Tech::Flow::Future<PlayerAction>> WaitForPlayerAction();
    Tech::Flow::Routine ClearCurrentSelection();
    Tech::Flow::Routine RevealBG();
    void SpawnDeathEffect(Card& card);
    Tech::Flow::Routine RunAutomation();
    std::vector<AutomationAction> GetActions();
    AutomationAction ClickCard(Engine::Ref<Card> card);
    void SetupCard(Card& card);

    // The classroom controls.
    void SetupInGameMenu();
    void DisplayInGameMenu(bool show);
    void EnableInGameMenu();
    void ResetPreviewState();
    void RestartButtonPressed();
    void ReshuffleCards();
    void OnPreviewButtonClicked();
    void HoldForPopup();
    void ReleaseAfterPopup(bool restoreInput);

    Automatable _automation;
    Engine::Ref<Tech::FMOD::FMODEvent> _cardDealSound, _peakOnSound, _peakOffSound, _finalRevealSound;
    Engine::Ref<MemoryMatchClassroom> _sequence;
    bool _isSuspended = false;
    bool _inFocus = false;
    MemoryMatchLevel _level;
    Engine::Ref<Card> _cardMaster;
    Engine::Ref<Physicals::MemoryMatchRestartButton> _goBackButton;
    Engine::Ref<Physicals::MemoryMatchShuffleButton> _shuffleButton;
    Engine::Ref<Physicals::PreviewButton> _previewButton;
    MemoryMatchGameMode _gameMode = MemoryMatchGameMode::PictureToPicture;
    Engine::Ref<Engine::Sprite> _openEye, _closedEye;
    std::vector<CardData> _dataList;
    Engine::Ref<Physicals::MemoryMatchActivitySettings> _settingsPage;
    Engine::Ref<Tech::Flow::Coroutine> _flipCardRoutine;
    Engine::Ref<Tech::Flow::Coroutine> _previewCoro;
    Engine::Ref<Tech::Flow::Transient> _previewingCards;
    bool _previewInProcess = false;
    bool _choosingSettings = false;
    bool _inputBeforePopup = true;
    Engine::Ref<Tech::Flow::Timer> _focusTimer;
    Engine::Ref<Engine::Object> _effects;
};

} // namespace Client::Activities::Activities2D::MemoryMatch
