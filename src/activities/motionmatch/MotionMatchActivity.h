#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/digital/RoundGame.h"
#include "activities/motionmatch/MotionMatchPhysicals.h"
#include "activities/motionmatch/MotionMatchScene.h"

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
    : public Common::RoundGame<MotionMatchScene, WordListActivityAssetLoader, WordListActivityData> {
public:
    /// "Motion Match" in the interface language: the top bar's and the ready screen's title.
    static std::string Title();
    std::string GameTitle() const override { return Title(); }
    static constexpr const char* LogPrefix = "#MotionMatchActivity#[MotionMatchActivity]";

    using Row = Physicals::MotionElement::Row;

    explicit MotionMatchActivity(const ActivityBlueprint& blueprint);
    ~MotionMatchActivity() override;

    /// Play goes on while the clock runs and a life is left.
    bool GameRunning() const;
    const std::map<int32_t, Row>* Rows() const noexcept {
        return _motionElements ? &*_motionElements : nullptr;
    }
    const std::vector<Engine::Ref<Physicals::MotionElement>>& Selected() const noexcept {
        return _selectedElements;
    }
    Common::UIs::ScoreTimeCrossUI* TopBar() const noexcept { return _topUI.Get(); }
    int32_t Score() const;
    /// A word for a picture that none of its row shows, else any of the run's.
    WordElement GetNewElement(const Physicals::MotionElement& element) const;

    void Step() override;

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    /// The deal needs a word; a run without one has nothing to show.
    std::string Refusal() const override;
    /// One round of a minute, cut short by the third life lost.
    RoundPlan DeclarePlan() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    /// The frame is emptied under the ready screen.
    Tech::Flow::Routine ShowReady() override;
    Tech::Flow::Routine BeginPlay() override;
    /// The rows glide (in Step) until the time or the lives run out.
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The frame shrinks away and the thumbs up shows.
    Tech::Flow::Routine EndPlay() override;
    /// The score popup, at home too; the classroom's offers another go.
    bool OffersDebrief() const override { return true; }
    Tech::Flow::Routine Debrief() override;
    Tech::Flow::Routine Cleanup() override;

private:
    void InitialiseScene();
    void InitialiseTopUI();
    void CreateMotionElements();
    void HandleMotionElementClicked(Physicals::MotionElement& element);
    void Replace(Physicals::MotionElement& element);

    Engine::EnumKey _selectSfxKey, _dismissSfxKey, _correctSfxKey, _activityOverSfxKey;
    Engine::Ref<Common::UIs::ScoreTimeCrossUI> _topUI;
    Engine::Ref<Physicals::MotionElement> _motionElementMaster;
    Engine::Ref<Physicals::ScoreEffect> _scoreEffectMaster;
    Engine::Ref<Client::Physicals::PhysicalGeneric2D> _starburstMaster;
    std::optional<std::map<int32_t, Row>> _motionElements;
    std::vector<Engine::Ref<Physicals::MotionElement>> _selectedElements;
    Engine::Ref<Tech::Flow::Timer> _timer;
};

} // namespace Client::Activities::DigitalActivities::MotionMatch
