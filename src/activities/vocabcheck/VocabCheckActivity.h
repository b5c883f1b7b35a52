#pragma once

#include "activities/GameConfiguration.h"
#include "activities/WordListActivityAssetLoader.h"
#include "activities/WordListActivityData.h"
#include "activities/activities2d/ActivityScene2D.h"
#include "activities/digital/RoundGame.h"
#include "activities/vocabcheck/VocabCheckPhysicals.h"

#include "framework/scene/Scope.h"

#include "engine/core/Color.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Client::Layouts::Activities::DigitalActivities::VocabCheck::VocabCheckScene {
class VocabCheckSceneLayout;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class ReadyScreen;
class TopUI;
} // namespace Client::Activities::DigitalActivities::Common::UIs

namespace Client::Activities::DigitalActivities::VocabCheck {

/// How many words each round shows: full rounds of four, at most five rounds, then the rest
/// when there is room for one more round. Words beyond five rounds are not shown.
std::vector<int32_t> RoundSizes(int32_t words);

/// The sockets above, the cards' row below and the background of the vocab check.
class VocabCheckScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::DigitalActivities::VocabCheck::VocabCheckScene::VocabCheckSceneLayout;

    VocabCheckScene();
    ~VocabCheckScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();
    /// The scene's canvas takes presses through the camera the scene is seen through.
    void EnablePointer();

private:
    std::unique_ptr<Layout> _layout;
};

/// What a round shows of one word.
class WordData {
public:
    Engine::Ref<GameWorld::Learning::Assets::WordAssets> WordAssets;
    Engine::Ref<Engine::Sprite> WordSprite;
    float OriginalRotation = 0;
};

class VocabCheckActivity;

/// One round: a socket for each word and, below, the cards in an order where none stands under
/// its own socket. It owns its sockets and cards and deletes itself once every card is in.
class Round : public Tech::Vexel::Scope {
public:
    Round(VocabCheckActivity& activity, std::vector<WordData> data);
    ~Round() override;

    const std::vector<Engine::Ref<Physicals::Socket>>& Sockets() const noexcept { return _sockets; }
    const std::vector<Engine::Ref<Physicals::Card>>& Cards() const noexcept { return _cards; }
    /// The cards on their words: the round's right answers.
    int32_t NumberOfCorrect() const;
    /// Whether the round is built and taking cards.
    bool Playing() const noexcept { return _playing; }

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override {}
    void PostLoad() override;

private:
    Tech::Flow::Routine Run();
    void Build();
    void ApplyAlpha(float alpha);
    void OnDragStarted(Physicals::Card& card);
    void OnReleased(Engine::Weak<Physicals::Card> card);

    Engine::Weak<VocabCheckActivity> _activity;
    std::vector<WordData> _data;
    std::vector<Engine::Ref<Physicals::Socket>> _sockets;
    std::vector<Engine::Ref<Physicals::Card>> _cards;
    bool _playing = false;
};

/// The vocab check: rounds of up to four pictures, each dragged onto the socket of its word.
/// Nothing is scored; it marks itself completed at the end and, where the edition asks for it,
/// offers to practise again.
class VocabCheckActivity
    : public Common::RoundGame<VocabCheckScene, WordListActivityAssetLoader, WordListActivityData> {
public:
    /// "Vocab Check" in the interface language: the top bar's and the ready screen's title.
    static std::string Title();
    std::string GameTitle() const override { return Title(); }
    static constexpr const char* LogPrefix = "#VocabCheckActivity#[VocabCheckActivity]";

    explicit VocabCheckActivity(const ActivityBlueprint& blueprint);
    ~VocabCheckActivity() override;

    bool CreateActivityCameraAtStart() const override { return false; }

    Engine::Ref<Physicals::Socket> SocketMaster;
    Engine::Ref<Physicals::Card> CardMaster;

    const std::vector<std::vector<WordData>>& Data() const noexcept { return _data; }
    Round* CurrentRound() const { return _round.Get(); }
    Common::UIs::TopUI* TopBar() const { return _topUI.Get(); }
    /// A tween of the scene from 0 to 1 (final value 1) or back (0) over the fade time, each
    /// value handed to `update`; it ends with the tween.
    Engine::Ref<Tech::Flow::Transient> FadeValue(float finalValue, std::function<void(float)> update);

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    /// Without a word there is nothing to check.
    std::string Refusal() const override;
    /// A round for each group of words.
    RoundPlan DeclarePlan() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The round's tick, and the pause before the next.
    Tech::Flow::Routine AfterRound(int32_t round) override;
    /// The final reveal's sound.
    Tech::Flow::Routine EndPlay() override;

private:
    Engine::Ref<Common::UIs::TopUI> _topUI;
    std::vector<std::vector<WordData>> _data;
    Engine::Ref<Round> _round;
};

/// The words of one vocab check.
class VocabCheckActivityData : public WordListActivityData {
public:
    explicit VocabCheckActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Vocab Check") {}
};

/// The vocab check as the registry knows it: three heard words or more.
struct VocabCheckGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::VocabCheck;
    static constexpr int32_t MinimumLearningElements = 3;
    using MainLoop = VocabCheckActivity;
    using Data = VocabCheckActivityData;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

} // namespace Client::Activities::DigitalActivities::VocabCheck
