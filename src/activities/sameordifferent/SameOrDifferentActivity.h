#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/WordListActivityData.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/sameordifferent/SameOrDifferentScene.h"
#include "activities/sameordifferent/WordPairs.h"

#include <boost/describe/enum.hpp>

#include <vector>

namespace Engine {
class Tween;
}
namespace Client::Activities::DigitalActivities::Common::Physicals {
class VocabElementFlippablePhysical;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class ReadyScreen;
class TopUI;
} // namespace Client::Activities::DigitalActivities::Common::UIs

namespace Client::Activities::Activities2D::SameOrDifferent {

/// Same or different: five rounds of two picture cards turning over; the child presses "Same"
/// when both show one word and "Different" otherwise. A wrong press shrinks that button away,
/// so only the right one is left; a right press ticks the round and the cards turn back down.
/// It registers no results and completes when the last round is done; the classroom's edition
/// then offers another go.
class SameOrDifferentActivity
    : public ActivityMainLoop2D<SameOrDifferentScene, WordListActivityAssetLoader, WordListActivityData> {
public:
    static constexpr const char* LogPrefix = "#SameOrDifferentActivity#[SameOrDifferentActivity]";
    static constexpr int32_t Rounds = 5;
    /// Seconds of every scaling of the buttons.
    static constexpr float ButtonScalingDuration = 0.5f;

    /// Where a run is, for whoever watches it.
    enum class Phase { Loading, Ready, Turning, Answering, Ending, Debrief, Ended };
    BOOST_DESCRIBE_NESTED_ENUM(Phase, Loading, Ready, Turning, Answering, Ending, Debrief, Ended)

    explicit SameOrDifferentActivity(const ActivityBlueprint& blueprint);
    ~SameOrDifferentActivity() override;

    Phase CurrentPhase() const noexcept { return _phase; }
    const std::vector<WordPair>& WordPairs() const noexcept { return _wordPairs; }
    /// The round under way, from 0.
    int32_t Round() const noexcept { return _round; }
    bool IsTheSame() const noexcept { return _isTheSame; }
    DigitalActivities::Common::UIs::TopUI* TopBar() const noexcept { return _topUI.Get(); }
    DigitalActivities::Common::UIs::ReadyScreen* ReadyPrompt() const noexcept { return _readyScreen.Get(); }
    const std::vector<Engine::Ref<DigitalActivities::Common::Physicals::VocabElementFlippablePhysical>>&
    Cards() const noexcept {
        return _targetElements;
    }

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;
    Tech::Flow::Routine RunActivityInternal() override;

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
    Engine::Ref<DigitalActivities::Common::UIs::ReadyScreen> _readyScreen;
    Engine::Ref<Tech::Flow::Transient> _clickTransient;
    std::vector<WordPair> _wordPairs;
    std::vector<std::string> _wordIds;
    bool _isTheSame = false;
    int32_t _round = -1;
    Phase _phase = Phase::Loading;
};

} // namespace Client::Activities::Activities2D::SameOrDifferent
