#pragma once

#include "activities/RequirementCollection.h"
#include "activities/WordListActivityAssetLoader.h"
#include "activities/activities2d/ActivityScene2D.h"
#include "activities/digital/RoundGame.h"
#include "activities/digital/VocabPhysicals.h"
#include "activities/finishpattern/FinishThePatternActivityData.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
class Transform;
} // namespace Engine
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Activities::DigitalActivities::Common::Physicals {
class RectTransformSprite;
class VocabPhysical;
} // namespace Client::Activities::DigitalActivities::Common::Physicals
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
} // namespace Client::Activities::DigitalActivities::Common::UIs
namespace Client::Layouts::Activities::DigitalActivities::FinishThePattern {
class FinishThePatternLayout;
}

namespace Client::Activities::DigitalActivities::FinishThePattern {

/// The pattern board: the instructions at the top, the row of the pattern's squares and the four
/// answer slots below.
class FinishThePatternScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::DigitalActivities::FinishThePattern::FinishThePatternLayout;

    FinishThePatternScene();
    ~FinishThePatternScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

namespace Physicals {
/// A picture the child drags from an answer slot into the pattern.
class AnswerTile : public Tech::Vexel::CloneableWrapper<AnswerTile, Common::Physicals::VocabPhysical> {
public:
    explicit AnswerTile(Tech::Vexel::Scope& scope);
    AnswerTile(const AnswerTile& other);
    ~AnswerTile() override;
};
} // namespace Physicals

/// Finish the pattern: a row of pictures repeats a pattern (A B A B A ?); its last place, or
/// its last two in the difficult mode, shows a question mark, and the child drags the right
/// pictures into them from four answer slots. Three rounds; no answer is registered.
class FinishThePattern : public Common::RoundGame<FinishThePatternScene, WordListActivityAssetLoader,
                                                  FinishThePatternActivityData> {
    using Base =
        Common::RoundGame<FinishThePatternScene, WordListActivityAssetLoader, FinishThePatternActivityData>;

public:
    using VocabPhysical = Common::Physicals::VocabPhysical;
    static constexpr int32_t Rounds = 3;
    static constexpr int32_t MaxAnswers = 4;
    static constexpr float TileSize = 1.8f;
    static constexpr float TileSpacing = 0.2f;
    static constexpr float RoundPause = 1.0f;
    static constexpr const char* LogPrefix = "[FinishThePattern]";

    explicit FinishThePattern(const ActivityBlueprint& blueprint);
    ~FinishThePattern() override;

    bool CreateActivityCameraAtStart() const override { return false; }

    /// The classroom activity's name: the ready screen's title and the instructions.
    std::string GameTitle() const override;
    /// For the driver and tests.
    Common::UIs::TopUI* TopBar() const { return _topUI.Get(); }
    Engine::Camera* BoardCamera() const { return ActivityScene ? ActivityScene->ViewCamera() : nullptr; }
    /// The round's draggable pictures, in their slots' order; empty between rounds.
    const std::vector<Engine::Ref<VocabPhysical>>& AnswerPictures() const noexcept { return _answerTiles; }
    /// The squares that show a question mark.
    const std::vector<Engine::Ref<Common::Physicals::RectTransformSprite>>& TargetTiles() const noexcept {
        return _targetTiles;
    }
    /// The word of each answer picture, as its identity; and of each hidden place.
    const std::vector<std::string>& AnswerPictureWords() const noexcept { return _answerTileWords; }
    const std::vector<std::string>& HiddenWords() const noexcept { return _answers; }
    /// The blanks filled right this round.
    int32_t CorrectAnswers() const noexcept { return RightInQuestion(); }
    /// The answer pictures of a round: the smaller of 4 and the run's word count.
    int32_t AnswersLength = 0;
    /// The pattern shapes of the run's mode, one drawn for each round.
    const std::vector<std::vector<int>>& GetPotentialPatterns() const;
    bool RoundShown() const noexcept { return _roundShown; }
    bool Difficult() const noexcept { return _difficult; }
    /// A pattern's shape repeats up to three different words: with fewer there is no pattern to
    /// finish, so the run ends instead of failing in the middle of a round.
    std::string Refusal() const override;

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    RoundPlan DeclarePlan() const override { return {Rounds, 0, 0}; }
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    /// The top bar and the pattern's squares.
    Tech::Flow::Routine BeginPlay() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The round's tick and its sound, a pause, and the round's pictures go.
    Tech::Flow::Routine AfterRound(int32_t round) override;

private:
    std::vector<Engine::Ref<Common::Physicals::RectTransformSprite>> CreateTiles(Engine::SceneObject& parent);
    Engine::Ref<VocabPhysical> CreateVocabPhysical(const WordElement& word, Engine::SceneObject& parent,
                                                   bool draggable);
    std::vector<Engine::Transform*> GetAnswerPositions() const;
    void OnStartDragVocabItem(Engine::Weak<VocabPhysical> picture, std::string word);
    void OnVocabItemDropped(Engine::Weak<VocabPhysical> picture, std::string word);
    /// Back in the slot it came from, upright as the slot stands.
    void PutBack(VocabPhysical& picture);
    std::string TitleOfClassroomActivity() const;

    Engine::Ref<Common::UIs::TopUI> _topUI;
    Engine::Ref<VocabPhysical> _vocabPhysicalMaster;
    Engine::Ref<Physicals::AnswerTile> _answerTileMaster;
    Engine::Ref<Common::Physicals::RectTransformSprite> _genericSpriteMaster;
    Engine::Ref<Tech::FMOD::FMODEvent> _incorrectEvent;
    Engine::Ref<Tech::FMOD::FMODEvent> _correctEvent;
    Engine::Ref<Tech::FMOD::FMODEvent> _endActivityEvent;
    Engine::Ref<Engine::Sprite> _tileSprite;
    Engine::Ref<Engine::Sprite> _questionMarkTileSprite;
    std::vector<std::string> _answers;
    std::vector<Engine::Ref<Common::Physicals::RectTransformSprite>> _tiles;
    std::vector<Engine::Ref<Common::Physicals::RectTransformSprite>> _targetTiles;
    std::vector<Engine::Ref<VocabPhysical>> _answerTiles;
    std::vector<std::string> _answerTileWords;
    std::vector<Engine::Ref<VocabPhysical>> _fixedTiles;
    Engine::Ref<Tech::Flow::Transient> _answerBlocker;
    /// The identity of each of the run's words, in their order.
    std::vector<std::string> _ids;
    bool _canDrag = true;
    bool _difficult = false;
    bool _roundShown = false;
    int32_t _patternLength = 6;
    int32_t _targetTilesToShow = 1;
};

/// Finish the pattern as the registry knows it: four words or more, read, that the world does
/// not leave out; a lesson gives it a pattern data source.
struct FinishThePatternGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::FinishThePattern;
    static constexpr int32_t MinimumLearningElements = 4;
    using MainLoop = FinishThePattern;
    using Data = FinishThePatternActivityData;
    using LessonData = FinishThePatternActivityData;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    static void RegisterDataMakers();
};

} // namespace Client::Activities::DigitalActivities::FinishThePattern
