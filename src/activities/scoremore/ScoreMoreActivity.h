#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/scoremore/ScoreMoreScene.h"

#include "engine/core/Enum.h"

#include <boost/describe/enum.hpp>

#include <string>
#include <vector>

namespace Tech::Flow {
class Timer;
}
namespace Client::Activities::Common {
class TimedPhysicalGeneric;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class ReadyScreen;
class ScoreTimeCrossUI;
} // namespace Client::Activities::DigitalActivities::Common::UIs

namespace Client::Activities::DigitalActivities::ScoreMore {

namespace Physicals {
class ScoreMoreChoice;
}

/// Score more: for thirty seconds a word is said and its picture tapped among two to six; a
/// right tap scores as many points as the round had pictures and makes the next round one
/// picture harder, a wrong one one easier. "Time's Up!" shows the score. It registers no
/// learning result: a run played to the end of its time is completed.
class ScoreMoreActivity : public Activities2D::ActivityMainLoop2D<ScoreMoreScene, WordListActivityAssetLoader,
                                                                  WordListActivityData> {
public:
    /// "Score More" in the interface language: the top bar's and the ready screen's title.
    static std::string Title();
    static constexpr const char* LogPrefix = "#ScoreMoreActivity#[ScoreMoreActivity]";

    /// Where a run is, for whoever watches it.
    enum class Phase { Loading, Ready, Choosing, Answered, Clearing, TimesUp, Debrief, Ended };
    BOOST_DESCRIBE_NESTED_ENUM(Phase, Loading, Ready, Choosing, Answered, Clearing, TimesUp, Debrief, Ended)

    explicit ScoreMoreActivity(const ActivityBlueprint& blueprint);
    ~ScoreMoreActivity() override;

    /// Kept within the fewest and the most choices.
    int32_t CurrentChoiceCount() const noexcept { return _currentChoiceCount; }
    void SetCurrentChoiceCount(int32_t count);
    Phase CurrentPhase() const noexcept { return _phase; }
    const std::vector<Engine::Ref<Physicals::ScoreMoreChoice>>& SpawnedChoices() const noexcept {
        return _spawnedChoices;
    }
    int32_t Score() const;
    Common::UIs::ScoreTimeCrossUI* TopBar() const noexcept { return _topUI.Get(); }
    Common::UIs::ReadyScreen* ReadyPrompt() const noexcept { return _readyScreen.Get(); }

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    /// Until the child presses the ready screen's button.
    Tech::Flow::Routine DisplaySplashScreen();
    Tech::Flow::Routine PlayRound();
    void GetResult(Physicals::ScoreMoreChoice& choice);
    Engine::Ref<Tech::Flow::Transient> ShowChoices(bool show);
    void CleanUpRound();
    bool TimeIsUp() const;

    Engine::EnumKey _correctSound, _wrongSound;
    std::vector<Engine::Ref<Physicals::ScoreMoreChoice>> _spawnedChoices;
    Engine::Ref<Common::UIs::ReadyScreen> _readyScreen;
    Engine::Ref<Common::UIs::ScoreTimeCrossUI> _topUI;
    Engine::Ref<Tech::Flow::Transient> _gotResult;
    Engine::Ref<Physicals::ScoreMoreChoice> _masterChoice;
    Engine::Ref<Tech::Flow::Timer> _timer;
    Engine::Ref<Activities::Common::TimedPhysicalGeneric> _masterStarburst;
    int32_t _currentChoiceCount;
    Phase _phase = Phase::Loading;
};

} // namespace Client::Activities::DigitalActivities::ScoreMore
