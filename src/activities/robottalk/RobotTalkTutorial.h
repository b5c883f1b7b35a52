#pragma once

#include "activities/UITutorialSpots.h"
#include "activities/robottalk/RobotTalkActivity.h"
#include "activities/tutorial/MonkeyAsks.h"
#include "activities/tutorial/MonkeyScriptData.h"
#include "activities/tutorial/TutorialMonkeySequence.h"

#include "engine/core/Event.h"

namespace Client::Activities::RobotTalk {

/// The monkey's help in the robot game: a first-time player is walked through the first
/// round; a player who has been through it, or struggled last time, is offered it again.
class RobotTalkTutorial : public UITutorialSpots {
public:
    explicit RobotTalkTutorial(RobotTalkActivity& activity);
    ~RobotTalkTutorial() override;

    RobotTalkActivity* Activity() const { return _activity.Get(); }

private:
    Engine::Weak<RobotTalkActivity> _activity;
};

namespace Tutorials {

/// What the robot game's monkey sequences share: waits on the round's step.
struct RobotTalkSteps {
    static Tech::Flow::Routine WaitUntil(Engine::Weak<RobotTalkActivity> activity,
                                         RobotTalkActivity::RobotTalkFlowState state);
    static Tech::Flow::Routine WaitWhile(Engine::Weak<RobotTalkActivity> activity,
                                         RobotTalkActivity::RobotTalkFlowState state);
};

/// The first round with the monkey: the game holds at each turn while the monkey says whose it
/// is, and after the round it praises or encourages the child by the robot's answer.
class MonkeyTeachesHowToPlay : public Tutorial::MonkeyAsks {
public:
    static constexpr int32_t IntroLine1 = 1, IntroLine2 = 2, ClassmateLine = 3, PlayerLine = 4,
                             WellDoneLine = 5, TryAgainLine = 6;

    MonkeyTeachesHowToPlay(UITutorial& tutorial, RobotTalkActivity& activity);

    static bool IsEligible();
    static bool TryAdd(UITutorial& tutorial, RobotTalkActivity& activity);

    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    bool HideCommonUI() const override { return false; }
    /// A sequence ended early (the run quit) leaves nobody held.
    void Cleanup() override;

private:
    Tech::Flow::Routine Say(std::vector<int32_t> ids);
    void Hold(bool hold);

    Engine::Weak<RobotTalkActivity> _activity;
    std::shared_ptr<Tutorial::MonkeyScriptData::Lines> _script;
    bool _holding = false;
};

/// Offers the first round with the monkey again; a yes queues it, a no gets a cheerful word.
class MonkeyOffersTutorial : public Tutorial::TutorialMonkeySequence {
public:
    MonkeyOffersTutorial(UITutorial& tutorial, RobotTalkActivity& activity);

    static bool TryAdd(UITutorial& tutorial, RobotTalkActivity& activity);
    static void MarkPlayerAsStruggle() { MarkPlayerAsStruggleInternal(true); }
    static void MarkPlayerAsStruggleInternal(bool struggle);

    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    bool HideCommonUI() const override { return false; }
    void Cleanup() override { ResumeActivity(); }

private:
    Engine::Weak<RobotTalkActivity> _activity;
};

} // namespace Tutorials
} // namespace Client::Activities::RobotTalk
