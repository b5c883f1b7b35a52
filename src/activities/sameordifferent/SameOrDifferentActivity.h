#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/WordListActivityData.h"
#include "activities/digital/RoundGame.h"
#include "activities/sameordifferent/SameOrDifferentScene.h"
#include "activities/sameordifferent/WordPairs.h"

#include <vector>

namespace Engine {
class Tween;
}
namespace Client::Activities::DigitalActivities::Common::Physicals {
class VocabElementFlippablePhysical;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
}

namespace Client::Activities::Activities2D::SameOrDifferent {

/// Same or different: five rounds of two picture cards turning over; the child presses "Same"
/// when both show one word and "Different" otherwise. A wrong press shrinks that button away,
/// so only the right one is left; a right press ticks the round and the cards turn back down.
/// It registers no results and completes when the last round is done; the classroom's edition
/// then offers another go.
class SameOrDifferentActivity
    : public DigitalActivities::Common::RoundGame<SameOrDifferentScene, WordListActivityAssetLoader,
                                                  WordListActivityData> {
public:
    /// The pairs a run plays at most.
    static constexpr int32_t RoundsToPlay = 5;
    /// Seconds of every scaling of the buttons.
    static constexpr float ButtonScalingDuration = 0.5f;

    explicit SameOrDifferentActivity(const ActivityBlueprint& blueprint);
    ~SameOrDifferentActivity() override;

    std::string GameTitle() const override;
    const std::vector<WordPair>& WordPairs() const noexcept { return _wordPairs; }
    bool IsTheSame() const noexcept { return _isTheSame; }
    DigitalActivities::Common::UIs::TopUI* TopBar() const noexcept { return _topUI.Get(); }
    const std::vector<Engine::Ref<DigitalActivities::Common::Physicals::VocabElementFlippablePhysical>>&
    Cards() const noexcept {
        return _targetElements;
    }

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    /// A lesson may give no word: there is nothing to compare.
    std::string Refusal() const override;
    /// A round for each pair: a short lesson list plays the pairs it has.
    RoundPlan DeclarePlan() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    Tech::Flow::Routine BeginPlay() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    Tech::Flow::Routine EndPlay() override;

private:
    void SameClicked() { Answered(_isTheSame, true); }
    void DifferentClicked() { Answered(!_isTheSame, false); }
    void Answered(bool right, bool pressedSame);
    void SetButtonsInteractable(bool interactable);
    /// Scales a button to the size over ButtonScalingDuration; what to wait on.
    Engine::Ref<Tech::Flow::Transient> ScaleButton(bool same, float size);
    Engine::Ref<Tech::Flow::Transient> ScaleButtons(float size);
    Tech::Flow::Routine TurnCards(bool over, float between);
    Tech::Flow::Routine WrongAnswer(bool pressedSame);
    void ShowWords(const WordPair& pair);

    Engine::Ref<DigitalActivities::Common::Physicals::VocabElementFlippablePhysical> _vocabPhysicalMaster;
    std::vector<Engine::Ref<DigitalActivities::Common::Physicals::VocabElementFlippablePhysical>>
        _targetElements;
    Engine::Ref<DigitalActivities::Common::UIs::TopUI> _topUI;
    Engine::Ref<Tech::Flow::Transient> _clickTransient;
    std::vector<WordPair> _wordPairs;
    std::vector<std::string> _wordIds;
    bool _isTheSame = false;
};

} // namespace Client::Activities::Activities2D::SameOrDifferent
