#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/common/ActivityEffectData.h"
#include "activities/digital/RoundGame.h"
#include "activities/trickycards/TrickyCardsScene.h"

#include "curriculum/DocumentID.h"

#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Engine::Sound {
class AudioClip;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
}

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
    : public Common::RoundGame<TrickyCardsScene, WordListActivityAssetLoader, WordListActivityData> {
public:
    /// "Tricky Cards" in the interface language: the top bar's and the ready screen's title.
    static std::string Title();
    std::string GameTitle() const override { return Title(); }
    static constexpr const char* LogPrefix = "#TrickyCardsActivity#[TrickyCardsActivity]";

    explicit TrickyCardsActivity(const ActivityBlueprint& blueprint);
    ~TrickyCardsActivity() override;

    Activities::Common::ActivityEffectData EffectData;
    /// The three cards in the grid's order; the rounds dress them with their words.
    std::vector<Engine::Ref<Physicals::FlippableCard>> Cards;

    /// The words of every round, three a round, chosen while loading.
    const std::vector<std::vector<CardData>>& RoundData() const noexcept { return _roundData; }
    Round* CurrentRound() const noexcept { return _round.Get(); }
    int32_t CorrectRounds() const { return AnswerCounts().Right; }
    Common::UIs::TopUI* TopBar() const noexcept { return _topUI.Get(); }

    /// The scene's layout; none before the scene has loaded.
    TrickyCardsScene::Layout* SceneLayout() const;

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    /// A round for each three words, none for fewer.
    RoundPlan DeclarePlan() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    /// The cards are dealt under the ready screen.
    Tech::Flow::Routine ShowReady() override;
    Tech::Flow::Routine BeginPlay() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    Tech::Flow::Routine AfterRound(int32_t round) override;
    Tech::Flow::Routine EndPlay() override;
    /// Praise when any round was right, encouragement otherwise.
    Tech::Flow::Routine Debrief() override;

private:
    void CreateCards();
    /// The grid puts the cards back into their slots after a round's swaps.
    Tech::Flow::Routine ReOrderCards();

    Engine::Ref<Common::UIs::TopUI> _topUI;
    Engine::Ref<Physicals::FlippableCard> _cardMaster;
    Engine::Ref<Round> _round;
    std::vector<std::vector<CardData>> _roundData;
    Engine::EnumKey _activityOverSfx;
};

} // namespace Client::Activities::DigitalActivities::TrickyCards
