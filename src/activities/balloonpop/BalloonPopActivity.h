#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/WordListActivityData.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/balloonpop/BalloonPopScene.h"

#include "engine/core/Color.h"

#include <boost/describe/enum.hpp>

#include <vector>

namespace Client::Activities::DigitalActivities::Common::Physicals {
class VocabPhysical;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class ReadyScreen;
class TopUI;
} // namespace Client::Activities::DigitalActivities::Common::UIs

namespace Client::Activities::Activities2D::BalloonPop {

namespace Physicals {
class BalloonPhysical;
class ClickableBackgroundPhysical;
} // namespace Physicals

/// Balloon pop: for a minute a balloon with a word's picture rises every second; a tap pops it,
/// says the word and scores, a tap on the sky costs one of three hearts and clears the sky. The
/// game ends after the minute or with the last heart, and the classroom's edition shows the
/// score in a practise-again popup. It registers no learning result.
class BalloonPopActivity
    : public ActivityMainLoop2D<BalloonPopScene, WordListActivityAssetLoader, WordListActivityData> {
public:
    static constexpr const char* LogPrefix = "#BalloonPop#[BalloonPopActivity]";

    enum class Phase { Loading, Ready, Playing, Ending, Debrief, Ended };
    BOOST_DESCRIBE_NESTED_ENUM(Phase, Loading, Ready, Playing, Ending, Debrief, Ended)

    explicit BalloonPopActivity(const ActivityBlueprint& blueprint);
    ~BalloonPopActivity() override;

    Phase CurrentPhase() const noexcept { return _phase; }
    int32_t Score() const { return AnswerCounts().Right; }
    int32_t FailedAttempts() const { return AnswerCounts().Wrong; }
    float RunTime() const noexcept { return _runTime; }
    /// Every balloon made, popped and gone ones too, until the sky is cleared.
    const std::vector<Engine::Ref<Physicals::BalloonPhysical>>& Balloons() const noexcept {
        return _balloons;
    }
    const std::vector<Engine::Color>& PossibleColours() const noexcept { return _possibleColours; }
    DigitalActivities::Common::UIs::TopUI* TopBar() const noexcept { return _topUI.Get(); }
    DigitalActivities::Common::UIs::ReadyScreen* ReadyPrompt() const noexcept { return _readyScreen.Get(); }
    Engine::Camera* ViewCamera() const;

    /// The colour of the word at `index` of the word list: words keep theirs all game.
    static Engine::Color ColourOfWord(const std::vector<Engine::Color>& palette, size_t index);

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    Engine::Ref<Physicals::BalloonPhysical> CreateBalloon();
    void BackgroundTapped();
    void ClearBalloons();

    Engine::Ref<Physicals::BalloonPhysical> _balloonMaster;
    Engine::Ref<DigitalActivities::Common::Physicals::VocabPhysical> _pictureMaster;
    Engine::Ref<Physicals::ClickableBackgroundPhysical> _background;
    Engine::Ref<DigitalActivities::Common::UIs::TopUI> _topUI;
    Engine::Ref<DigitalActivities::Common::UIs::ReadyScreen> _readyScreen;
    std::vector<Engine::Ref<Physicals::BalloonPhysical>> _balloons;
    std::vector<Engine::Color> _possibleColours;
    Engine::Subscription _backgroundTap;
    float _runTime = 0;
    float _sinceLastBalloon = 0;
    Phase _phase = Phase::Loading;
};

} // namespace Client::Activities::Activities2D::BalloonPop
