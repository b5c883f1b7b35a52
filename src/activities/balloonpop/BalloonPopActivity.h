#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/WordListActivityData.h"
#include "activities/balloonpop/BalloonPopScene.h"
#include "activities/digital/RoundGame.h"

#include "engine/core/Color.h"

#include <vector>

namespace Client::Activities::DigitalActivities::Common::Physicals {
class VocabPhysical;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
}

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
    : public DigitalActivities::Common::RoundGame<BalloonPopScene, WordListActivityAssetLoader,
                                                  WordListActivityData> {
public:
    explicit BalloonPopActivity(const ActivityBlueprint& blueprint);
    ~BalloonPopActivity() override;

    std::string GameTitle() const override;
    int32_t Score() const { return AnswerCounts().Right; }
    int32_t FailedAttempts() const { return AnswerCounts().Wrong; }
    /// Every balloon made, popped and gone ones too, until the sky is cleared.
    const std::vector<Engine::Ref<Physicals::BalloonPhysical>>& Balloons() const noexcept {
        return _balloons;
    }
    const std::vector<Engine::Color>& PossibleColours() const noexcept { return _possibleColours; }
    DigitalActivities::Common::UIs::TopUI* TopBar() const noexcept { return _topUI.Get(); }
    Engine::Camera* ViewCamera() const;

    /// The colour of the word at `index` of the word list: words keep theirs all game.
    static Engine::Color ColourOfWord(const std::vector<Engine::Color>& palette, size_t index);

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    std::string Refusal() const override;
    /// One round of a minute, cut short by the third tap on the sky.
    RoundPlan DeclarePlan() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    Tech::Flow::Routine BeginPlay() override;
    /// A balloon every second until the time or the hearts run out.
    Tech::Flow::Routine PlayRound(int32_t round) override;
    Tech::Flow::Routine EndPlay() override;
    std::string DebriefMessage() const override;

private:
    Engine::Ref<Physicals::BalloonPhysical> CreateBalloon();
    void BackgroundTapped();
    void ClearBalloons();

    Engine::Ref<Physicals::BalloonPhysical> _balloonMaster;
    Engine::Ref<DigitalActivities::Common::Physicals::VocabPhysical> _pictureMaster;
    Engine::Ref<Physicals::ClickableBackgroundPhysical> _background;
    Engine::Ref<DigitalActivities::Common::UIs::TopUI> _topUI;
    std::vector<Engine::Ref<Physicals::BalloonPhysical>> _balloons;
    std::vector<Engine::Color> _possibleColours;
    Engine::Subscription _backgroundTap;
    /// When the last balloon rose, in seconds of play.
    float _lastBalloonAt = 0;
};

} // namespace Client::Activities::Activities2D::BalloonPop
