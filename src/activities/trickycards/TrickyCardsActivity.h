#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/common/ActivityEffectData.h"
#include "activities/trickycards/TrickyCardsScene.h"

#include "curriculum/DocumentID.h"

#include <boost/describe/enum.hpp>

#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Engine::Sound {
class AudioClip;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class ReadyScreen;
class TopUI;
} // namespace Client::Activities::DigitalActivities::Common::UIs

namespace Client::Activities::DigitalActivities::TrickyCards {

namespace Physicals {
class FlippableCard;
}
class Round;

/// One dealt word: its document, spoken word and picture.
struct CardData {
    Orvane::Curriculum::Data::DocumentID Id;
    Engine::Ref<Engine::Sound::AudioClip> Audio;
    Engine::Ref<Engine::Sprite> Sprite;
};

/// Tricky cards: up to five rounds of three cards, each dealt face up with its word, turned
/// down, one word said and the cards swapped about; the child taps the card that hides the word.
/// The top bar ticks or crosses each round. It registers no learning result: a run played to its
/// end is completed, and the classroom's edition then offers another go.
class TrickyCardsActivity
    : public Activities2D::ActivityMainLoop2D<TrickyCardsScene, WordListActivityAssetLoader,
                                              WordListActivityData> {
public:
    /// "Tricky Cards" in the interface language: the top bar's and the ready screen's title.
    static std::string Title();
    static constexpr const char* LogPrefix = "#TrickyCardsActivity#[TrickyCardsActivity]";

    /// Where a run is, for whoever watches it.
    enum class Phase { Loading, Ready, Dealing, Choosing, Judging, BetweenRounds, Ending, Debrief, Ended };
    BOOST_DESCRIBE_NESTED_ENUM(Phase, Loading, Ready, Dealing, Choosing, Judging, BetweenRounds, Ending,
                               Debrief, Ended)

    explicit TrickyCardsActivity(const ActivityBlueprint& blueprint);
    ~TrickyCardsActivity() override;

    Activities::Common::ActivityEffectData EffectData;
    /// The three cards in the grid's order; the rounds dress them with their words.
    std::vector<Engine::Ref<Physicals::FlippableCard>> Cards;

    /// The words of every round, three a round, chosen while loading.
    const std::vector<std::vector<CardData>>& RoundData() const noexcept { return _roundData; }
    Phase CurrentPhase() const noexcept { return _phase; }
    void SetPhase(Phase phase) noexcept { _phase = phase; }
    /// The round being played, from 0; -1 before the first.
    int32_t RoundIndex() const noexcept { return _roundIndex; }
    Round* CurrentRound() const noexcept { return _round.Get(); }
    int32_t CorrectRounds() const { return AnswerCounts().Right; }
    Common::UIs::TopUI* TopBar() const noexcept { return _topUI.Get(); }
    Common::UIs::ReadyScreen* ReadyPrompt() const noexcept { return _readyScreen.Get(); }

    /// The scene's layout; none before the scene has loaded.
    TrickyCardsScene::Layout* SceneLayout() const;

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    void CreateCards();
    /// The grid puts the cards back into their slots after a round's swaps.
    Tech::Flow::Routine ReOrderCards();

    Engine::Ref<Common::UIs::TopUI> _topUI;
    Engine::Ref<Common::UIs::ReadyScreen> _readyScreen;
    Engine::Ref<Physicals::FlippableCard> _cardMaster;
    Engine::Ref<Round> _round;
    std::vector<std::vector<CardData>> _roundData;
    Engine::EnumKey _activityOverSfx;
    int32_t _roundIndex = -1;
    Phase _phase = Phase::Loading;
};

} // namespace Client::Activities::DigitalActivities::TrickyCards
