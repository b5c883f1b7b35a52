#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/motionmatch/MotionMatchPhysicals.h"
#include "activities/motionmatch/MotionMatchScene.h"

#include "engine/core/Enum.h"

#include <boost/describe/enum.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tech::Flow {
class Timer;
}
namespace Client::Physicals {
class PhysicalGeneric2D;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class ScoreTimeCrossUI;
}

namespace Client::Activities::DigitalActivities::MotionMatch {

/// Motion match: three rows of eight pictures glide across a frame, alternate rows in opposite
/// directions, dealt in pairs of one word. Two taps on pictures of one word score a point and
/// bring both back at the end of their rows with new words; two of different words cost a
/// life. A minute, or the third life lost, ends play: the frame shrinks away, a thumbs-up shows
/// and a popup gives the score. It registers no learning result: a run played to its end is
/// completed.
class MotionMatchActivity
    : public Activities2D::ActivityMainLoop2D<MotionMatchScene, WordListActivityAssetLoader,
                                              WordListActivityData> {
public:
    /// "Motion Match" in the interface language: the top bar's and the ready screen's title.
    static std::string Title();
    static constexpr const char* LogPrefix = "#MotionMatchActivity#[MotionMatchActivity]";

    /// Where a run is, for whoever watches it.
    enum class Phase { Loading, Splash, Playing, Hiding, Congratulating, Debrief, Ended };
    BOOST_DESCRIBE_NESTED_ENUM(Phase, Loading, Splash, Playing, Hiding, Congratulating, Debrief, Ended)

    using Row = Physicals::MotionElement::Row;

    explicit MotionMatchActivity(const ActivityBlueprint& blueprint);
    ~MotionMatchActivity() override;

    /// Play goes on while the clock runs and a life is left.
    bool GameRunning() const;
    Phase CurrentPhase() const noexcept { return _phase; }
    const std::map<int32_t, Row>* Rows() const noexcept {
        return _motionElements ? &*_motionElements : nullptr;
    }
    const std::vector<Engine::Ref<Physicals::MotionElement>>& Selected() const noexcept {
        return _selectedElements;
    }
    Common::UIs::ScoreTimeCrossUI* TopBar() const noexcept { return _topUI.Get(); }
    Physicals::SplashScreen* Splash() const noexcept { return _splashScreen.Get(); }
    int32_t Score() const;
    /// A word for a picture that none of its row shows, else any of the run's.
    WordElement GetNewElement(const Physicals::MotionElement& element) const;

    void Step() override;

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;
    Tech::Flow::Routine RunActivityInternal() override;
    Tech::Flow::Routine Cleanup() override;

private:
    void InitialiseScene();
    void InitialiseTopUI();
    /// Until the clock ends or the last life is lost.
    Tech::Flow::Routine RunGameLoop();
    Tech::Flow::Routine HideGame();
    Tech::Flow::Routine DisplayCongratsScreen();
    void CreateMotionElements();
    void HandleMotionElementClicked(Physicals::MotionElement& element);
    void Replace(Physicals::MotionElement& element);

    Engine::EnumKey _selectSfxKey, _dismissSfxKey, _correctSfxKey, _activityOverSfxKey;
    Engine::Ref<Physicals::SplashScreen> _splashScreen;
    Engine::Ref<Common::UIs::ScoreTimeCrossUI> _topUI;
    Engine::Ref<Physicals::MotionElement> _motionElementMaster;
    Engine::Ref<Physicals::ScoreEffect> _scoreEffectMaster;
    Engine::Ref<Client::Physicals::PhysicalGeneric2D> _starburstMaster;
    std::optional<std::map<int32_t, Row>> _motionElements;
    std::vector<Engine::Ref<Physicals::MotionElement>> _selectedElements;
    Engine::Ref<Tech::Flow::Timer> _timer;
    Phase _phase = Phase::Loading;
};

} // namespace Client::Activities::DigitalActivities::MotionMatch
