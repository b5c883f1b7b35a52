#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/ActivityBeat.h"
#include "activities/digital/RoundGame.h"
#include "activities/thatsodd/ThatsOddActivityData.h"

#include "engine/core/Enum.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Engine::Sound {
class AudioClip;
}
namespace GameWorld::Learning::Assets {
class WordAssets;
}
namespace Client::Layouts::Activities::DigitalActivities::ThatsOdd::ThatsOddScene {
class ThatsOddSceneLayout;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
}

namespace Client::Activities::DigitalActivities::ThatsOdd {

namespace Physicals {
class DraggableAnswer;
class RoundResult;
} // namespace Physicals

/// One round as played: its words in the order shown (a shuffled copy of the data source's),
/// where the odd one now stands, and each word's picture and spoken word.
struct RoundAssetData {
    RoundAssetData(bool willHaveVocabAudio, const Orvane::Curriculum::Data::DocumentID& oddWord,
                   std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>> words);

    bool WillHaveVocabAudio;
    int32_t OddIndex = 0;
    std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>> Words;
    std::vector<Engine::Ref<Engine::Sprite>> Sprites;
    std::vector<Engine::Ref<Engine::Sound::AudioClip>> AudioClips;
};

/// Loads the pictures and words of every round of the data, then picks the rounds to play: at
/// most four, drawn at random when there are more.
class ThatsOddAssetLoader : public TypedActivityAssetLoader<ThatsOddActivityData> {
public:
    std::vector<RoundAssetData> RoundAssets;

    Tech::Flow::Routine Load();
    static std::vector<RoundAssetData>
    CreateRoundAssetData(const std::vector<Engine::Ref<GameWorld::Learning::Assets::WordAssets>>& assets,
                         const std::vector<ThatsOddActivityData::Round>& rounds);
};

/// The scene: the socket, the holders of a round's pictures, the row of previous rounds.
class ThatsOddScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::DigitalActivities::ThatsOdd::ThatsOddScene::ThatsOddSceneLayout;
    ThatsOddScene();
    ~ThatsOddScene() override;
    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

class ThatsOddActivity;

/// One round: the pictures dealt into the holders, dragged until the odd one is dropped on the
/// socket, then faded away. The round deletes itself at the end of its play.
class Round : public ActivityBeat {
public:
    Round(ThatsOddActivity& activity, Engine::Ref<Physicals::DraggableAnswer> answerMaster,
          const RoundAssetData& data);
    ~Round() override;

    void Initialize();
    Tech::Flow::Routine PlayRound();
    const std::vector<Engine::Ref<Physicals::DraggableAnswer>>& Answers() const noexcept { return _answers; }
    bool Answered() const noexcept { return _answerSelected && _answerSelected->IsDeleted(); }

private:
    void Drag(Physicals::DraggableAnswer& answer);
    void Released(Engine::Weak<Physicals::DraggableAnswer> answer);

    Engine::Weak<ThatsOddActivity> _activity;
    const RoundAssetData& _data;
    Engine::Ref<Physicals::DraggableAnswer> _answerMaster;
    std::vector<Engine::Ref<Physicals::DraggableAnswer>> _answers;
    Engine::Ref<Tech::Flow::Transient> _answerSelected;
};

/// That's odd: up to four rounds of a lesson's that's-odd data source; each shows its pictures,
/// and the child drags the one that does not belong onto the socket. Wrong pictures, and the
/// odd one dropped away from the socket, glide back. Each round leaves a small copy of its
/// pictures, the odd one ringed. It registers no result and is never marked completed.
class ThatsOddActivity : public Common::RoundGame<ThatsOddScene, ThatsOddAssetLoader, ThatsOddActivityData> {
public:
    static constexpr const char* LogPrefix = "#ThatsOddActivity#[ThatsOddActivity]";

    explicit ThatsOddActivity(const ActivityBlueprint& blueprint);
    ~ThatsOddActivity() override;

    /// "That's Odd" in the interface language: the top bar's and the ready screen's title.
    static std::string Title();
    std::string GameTitle() const override { return Title(); }
    Common::UIs::TopUI* TopBar() const noexcept { return _topUI.Get(); }
    Engine::SceneObject* GetAnswerHolder(size_t index) const;
    size_t HolderCount() const noexcept { return _holders.size(); }
    Round* CurrentRound() const noexcept { return _round.Get(); }
    const std::vector<Engine::Ref<Physicals::RoundResult>>& Results() const noexcept { return _results; }
    ThatsOddScene::Layout* SceneLayout() const;

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    std::string Refusal() const override { return _refusal; }
    /// A round for each round the loader chose.
    RoundPlan DeclarePlan() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The round's record fades in below the board.
    Tech::Flow::Routine AfterRound(int32_t round) override;
    Tech::Flow::Routine EndPlay() override;

private:
    Engine::Ref<Common::UIs::TopUI> _topUI;
    Engine::Ref<Physicals::DraggableAnswer> _draggableAnswerMaster;
    Engine::Ref<Physicals::RoundResult> _roundResultsMaster;
    Engine::EnumKey _activityOverSFX;
    std::vector<Engine::Weak<Engine::SceneObject>> _holders;
    std::vector<Engine::Ref<Physicals::RoundResult>> _results;
    Engine::Ref<Round> _round;
    /// Why the data cannot be played; empty when it can.
    std::string _refusal;
};

} // namespace Client::Activities::DigitalActivities::ThatsOdd
