#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/digital/RoundGame.h"
#include "activities/scoremore/ScoreMoreScene.h"

#include <string>
#include <vector>

namespace Tech::Flow {
class Timer;
}
namespace Client::Activities::Common {
class TimedPhysicalGeneric;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class ScoreTimeCrossUI;
}

namespace Client::Activities::DigitalActivities::ScoreMore {

namespace Physicals {
class ScoreMoreChoice;
}

/// Score more: for thirty seconds a word is said and its picture tapped among two to six; a
/// right tap scores as many points as the round had pictures and makes the next round one
/// picture harder, a wrong one one easier. "Time's Up!" shows the score. It registers no
/// learning result: a run played to the end of its time is completed.
class ScoreMoreActivity
    : public Common::RoundGame<ScoreMoreScene, WordListActivityAssetLoader, WordListActivityData> {
public:
    /// "Score More" in the interface language: the top bar's and the ready screen's title.
    static std::string Title();
    std::string GameTitle() const override { return Title(); }

    explicit ScoreMoreActivity(const ActivityBlueprint& blueprint);
    ~ScoreMoreActivity() override;

    /// Kept within the fewest and the most choices.
    int32_t CurrentChoiceCount() const noexcept { return _currentChoiceCount; }
    void SetCurrentChoiceCount(int32_t count);
    const std::vector<Engine::Ref<Physicals::ScoreMoreChoice>>& SpawnedChoices() const noexcept {
        return _spawnedChoices;
    }
    int32_t Score() const;
    Common::UIs::ScoreTimeCrossUI* TopBar() const noexcept { return _topUI.Get(); }

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    /// Without a word there is no target to say: nothing to play.
    std::string Refusal() const override;
    /// Rounds until the time is up.
    RoundPlan DeclarePlan() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    Tech::Flow::Routine BeginPlay() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The last pictures go, and "Time's Up!" shows the score.
    Tech::Flow::Routine EndPlay() override;

private:
    void GetResult(Physicals::ScoreMoreChoice& choice);
    Engine::Ref<Tech::Flow::Transient> ShowChoices(bool show);
    void CleanUpRound();

    Engine::EnumKey _correctSound, _wrongSound;
    std::vector<Engine::Ref<Physicals::ScoreMoreChoice>> _spawnedChoices;
    Engine::Ref<Common::UIs::ScoreTimeCrossUI> _topUI;
    Engine::Ref<Tech::Flow::Transient> _gotResult;
    Engine::Ref<Physicals::ScoreMoreChoice> _masterChoice;
    Engine::Ref<Tech::Flow::Timer> _timer;
    Engine::Ref<Activities::Common::TimedPhysicalGeneric> _masterStarburst;
    int32_t _currentChoiceCount;
};

} // namespace Client::Activities::DigitalActivities::ScoreMore
