#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/digital/RoundGame.h"
#include "activities/minimemory/MiniMemoryScene.h"

#include <vector>

namespace Engine {
class Sprite;
}
namespace Engine::Sound {
class AudioClip;
}
namespace Client::Activities::Common {
class TickStarburst;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
} // namespace Client::Activities::DigitalActivities::Common::UIs

namespace Client::Activities::DigitalActivities::MiniMemory {

namespace Physicals {
class MiniMemoryCard;
}

/// Mini memory: three rounds of up to six picture cards, dealt face down, turned up one by one
/// while each word is said, and turned down again when the child is ready. The word bar then
/// says one of the words and the child taps cards until the one that hides it turns up. It
/// registers no learning result: a run of its three rounds is completed, and the classroom's
/// edition then offers another go. A round is shown while its cards are dealt, turned up and
/// turned down again, answered while the child looks for the card, and its cards fly off
/// between rounds.
class MiniMemoryMainLoop
    : public Common::RoundGame<MiniMemoryScene, WordListActivityAssetLoader, WordListActivityData> {
public:
    static constexpr const char* Title = "Mini Memory";
    static constexpr const char* LogPrefix = "#MiniMemoryMainLoop#[MiniMemoryMainLoop]";

    explicit MiniMemoryMainLoop(const ActivityBlueprint& blueprint);
    ~MiniMemoryMainLoop() override;

    /// Cards of the round being dealt or played.
    int32_t NumCards() const noexcept { return _numCards; }
    /// The round's cards in deal order.
    const std::vector<Engine::Ref<Physicals::MiniMemoryCard>>& Cards() const noexcept { return _allCards; }
    Physicals::MiniMemoryCard* CorrectCard() const noexcept { return _correctCard.Get(); }
    const WordElement& ChosenWord() const noexcept { return _chosenData; }
    Common::UIs::TopUI* TopBar() const noexcept { return _topUI.Get(); }
    /// Every card of the round has been shown and said: a tap on one says its word again.
    bool DoneRevealingCards() const noexcept { return _doneRevealingCards; }
    /// Times this round's word has been said for the search, by the bar's arrival or a press.
    int32_t ChosenWordSpoken() const noexcept { return _chosenWordSpoken; }
    /// The scene's layout; none before the scene has loaded.
    MiniMemoryScene::Layout* SceneLayout() const;

    /// Taps reach every card of the round only while set.
    void SetCardListeningForCollisions(bool listen);
    /// Says a card's word once, after the cards have all been shown; nothing before.
    void PlayCardSound(Engine::Ref<Engine::Sound::AudioClip> clip);
    void PlayChosenWordAudio();

protected:
    void CreatePhysicals() override;
    std::string GameTitle() const override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    std::string Refusal() const override;
    RoundPlan DeclarePlan() const override;
    Tech::Flow::Routine BeginPlay() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    Tech::Flow::Routine AfterRound(int32_t round) override;

private:
    Tech::Flow::Routine InitializeRound();
    Tech::Flow::Routine ReadyButton();
    Tech::Flow::Routine CorrectButtonClick(Engine::Ref<Physicals::MiniMemoryCard> card);
    Tech::Flow::Routine IncorrectButtonClick(Engine::Ref<Physicals::MiniMemoryCard> card);
    Tech::Flow::Routine ClearRound();
    /// The word's picture and spoken word, none for a word the loader found nothing for.
    Engine::Ref<GameWorld::Learning::Assets::WordAssets> AssetsOf(const WordElement& word) const;
    /// Moves a canvas object of the scene to a marker of it.
    static Engine::Ref<Tech::Flow::Transient> MoveToMarker(Engine::SceneObject& object,
                                                           const Engine::SceneObject& marker, float seconds);
    /// Says the clip; what to wait on until it has been said, none without a clip.
    Engine::Ref<Tech::Flow::Transient> Say(const Engine::Ref<Engine::Sound::AudioClip>& clip);
    Tech::Flow::Routine Cheer();

    Engine::Ref<Physicals::MiniMemoryCard> _cardMaster;
    Engine::Ref<Activities::Common::TickStarburst> _starburstMaster;
    Engine::Ref<Common::UIs::TopUI> _topUI;
    Engine::Ref<Tech::Flow::Transient> _waitForPlayer;
    std::vector<Engine::Ref<Physicals::MiniMemoryCard>> _allCards;
    WordElement _chosenData;
    Engine::Ref<Physicals::MiniMemoryCard> _correctCard;
    Engine::Ref<Engine::Sound::AudioClip> _correctSound;
    Engine::Ref<Engine::Sound::AudioClip> _yaySound;
    bool _doneRevealingCards = false;
    bool _wordBarListening = false;
    int32_t _numCards;
    int32_t _chosenWordSpoken = 0;
};

} // namespace Client::Activities::DigitalActivities::MiniMemory
