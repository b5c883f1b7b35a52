/*
 * Drives the flow scheduler through whole frames and checks which services step, in which frame,
 * and what happens when a step deletes, throws or suspends. Most tests build their objects, let
 * Frame run the pass and the freeing after it, and then compare counts. Time moves on by
 * Transient::DeltaTimeMS in a frame, which the fixture sets again before each test, so a test may
 * change it. The last test works on RealTime instead, a list that is updated by hand and must be
 * emptied at the end.
 */
#include "FlowTestSupport.h"

using namespace Tech::Flow;
using Engine::New;
using FlowTest::Frame;

namespace {

class SchedulerTest : public FlowTest::FlowTest {};

// The step is counted before the hook runs, so a hook that throws or deletes something still
// leaves it counted.
struct Counter : Service {
    Counter() : Service("counter") {}
    int Steps = 0;
    std::function<void()> OnStep;
    void Step() override {
        ++Steps;
        if (OnStep)
            OnStep();
    }
};

TEST_F(SchedulerTest, ServicesMadeInAPassStepFromTheNextFrame) {
    auto first = New<Counter>();
    Ref<Counter> late;
    first->OnStep = [&] {
        if (!late)
            late = New<Counter>();
    };
    Frame();
    EXPECT_EQ(first->Steps, 1);
    EXPECT_EQ(late->Steps, 0);
    Frame();
    EXPECT_EQ(late->Steps, 1);
}

TEST_F(SchedulerTest, AServiceDeletedEarlierInThePassIsSkipped) {
    auto first = New<Counter>();
    auto second = New<Counter>();
    // first was made earlier and steps earlier, so second is deleted while its turn in the same
    // pass is still to come.
    first->OnStep = [&] { second->Delete(); };
    Frame();
    EXPECT_EQ(second->Steps, 0);
}

TEST_F(SchedulerTest, AThrowingStepDoesNotMakeTheNextPassStepTwice) {
    auto thrower = New<Counter>();
    auto after = New<Counter>();
    bool fail = true;
    thrower->OnStep = [&] {
        // std::exchange hands back true once and leaves false behind, so only the first step
        // throws.
        if (std::exchange(fail, false))
            throw Engine::Error("step failed");
    };
    EXPECT_THROW(Transient::StepAll(), Engine::Error);
    // The throw ends the pass before after gets its turn. The next pass starts from the beginning
    // and brings thrower to 2 and after to 1; a leftover from the broken pass would show as a
    // higher count.
    EXPECT_EQ(after->Steps, 0);
    Frame();
    EXPECT_EQ(thrower->Steps, 2);
    EXPECT_EQ(after->Steps, 1);
}

TEST_F(SchedulerTest, SuspendReachesRunningServicesBelowAndResumeUndoesOnlyThat) {
    auto owner = New<Service>("O");
    auto a = owner->SetDependant(New<Counter>());
    auto b = a->SetDependant(New<Counter>());
    auto c = owner->SetDependant(New<Counter>());
    // c is suspended on its own first, so the owner's Suspend finds only a and b running. Resume
    // wakes those two, b through a, and leaves c as it was.
    c->Suspend();
    owner->Suspend();
    Frame();
    EXPECT_EQ(a->Steps + b->Steps + c->Steps, 0);
    owner->Resume();
    Frame();
    EXPECT_EQ(a->Steps, 1);
    EXPECT_EQ(b->Steps, 1);
    EXPECT_EQ(c->Steps, 0);
    EXPECT_EQ(c->State(), Service::EServiceState::Suspended);
}

/// A service below its owner that holds the owner, as a sound that holds its scope does.
struct HoldsItsOwner : Service {
    // A strong reference: the owner lives at least as long as this object holds it.
    Ref<Service> Owner;
};

TEST_F(SchedulerTest, AServiceDeletedWhileSuspendedLetsGoOfWhatItSuspended) {
    auto owner = New<Service>("O");
    Engine::Weak<Service> watched(owner.Get());
    auto below = owner->SetDependant(New<HoldsItsOwner>());
    below->Owner = owner;
    owner->Suspend();
    owner->Delete();
    EXPECT_EQ(below->State(), Service::EServiceState::Suspended);
    // Both local references are dropped before the frame boundary, so afterwards the weak one can
    // find the owner only if the flow objects themselves still hold it.
    below = nullptr;
    owner = nullptr;
    Frame();
    EXPECT_EQ(watched.Get(), nullptr) << "the suspended record kept the deleted owner alive";
}

TEST_F(SchedulerTest, TimerFiresAtTheSeventhStepAndLandsOnItsDuration) {
    auto owner = New<Transient>("owner");
    auto timer = owner->NewTimer(100);
    int fired = 0;
    bool deletedFirst = false;
    timer->Elapsed.Add([&] {
        ++fired;
        // Read inside the handler because the order matters: the timer is already deleted when
        // Elapsed is raised.
        deletedFirst = timer->IsDeleted();
    });
    // Six frames of 16.666666 ms add up to just under 100, so the timer needs a seventh.
    Frame(6);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(timer->ElapsedMS, 99.99999f);
    Frame();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(deletedFirst);
    // Seven frames would add up to about 116.67 ms, but the elapsed time ends on the duration
    // itself, hence the exact comparison.
    EXPECT_EQ(timer->ElapsedMS, 100.0f);
    EXPECT_TRUE(timer->TimedOut);
}

TEST_F(SchedulerTest, OngoingTimerDropsTheExcess) {
    Transient::DeltaTimeMS = 40;
    auto timer = New<Timer>(50, true);
    int fired = 0;
    timer->Elapsed.Add([&] { ++fired; });
    // The time runs 40, 80, and the timer fires at 80. The 30 ms over are dropped, so the next
    // frames give 40 and 80 again and it fires on the fourth. Had the 30 been kept, the third
    // frame would have reached 70 and fired.
    Frame(2);
    EXPECT_EQ(fired, 1);
    Frame();
    EXPECT_EQ(fired, 1);
    Frame();
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, TimerEdgesAndPercentage) {
    EXPECT_THROW(New<Transient>("o")->NewTimerf(-0.5f), Engine::InvalidArgumentError);
    auto zero = New<Timer>(0);
    // With a duration of zero there is nothing to divide by, so the timer counts as complete.
    EXPECT_EQ(zero->PercentageComplete(), 1.0f);
    auto timer = New<Timer>(200);
    Frame(3);
    // Three frames make 50 of 200 ms.
    EXPECT_FLOAT_EQ(timer->PercentageComplete(), 0.25f);
    int suspended = 0;
    timer->Suspended.Add([&] { ++suspended; });
    timer->Suspend();
    timer->Suspend();
    EXPECT_EQ(suspended, 2);
}

TEST_F(SchedulerTest, SentryAndSequencer) {
    bool ready = true;
    auto sentry = New<Sentry>([&] { return ready; });
    // The condition already holds when the sentry is made, so it is deleted without a frame having
    // run.
    EXPECT_TRUE(sentry->IsDeleted());

    std::vector<Ref<Transient>> steps;
    int made = 0;
    auto make = [&]() -> Ref<Transient> {
        ++made;
        steps.push_back(New<Transient>("step"));
        return steps.back();
    };
    auto sequencer = New<Sequencer>(std::vector<Sequencer::StepFactory>{make, make});
    // The first factory runs during construction. The second waits until a pass finds the first
    // step deleted.
    EXPECT_EQ(made, 1);
    Frame(2);
    EXPECT_EQ(made, 1);
    steps[0]->Delete();
    Frame();
    EXPECT_EQ(made, 2);
    steps[1]->Delete();
    // The end is noticed in a pass too, so the sequencer outlives its last step until the next
    // frame.
    EXPECT_FALSE(sequencer->IsDeleted());
    Frame();
    EXPECT_TRUE(sequencer->IsDeleted());
    EXPECT_THROW(sequencer->Add(make), Engine::Error);
}

struct Updatable : IRealTime {
    Updatable(std::vector<std::string>* log, std::string name) : Log(log), Name(std::move(name)) {}
    std::vector<std::string>* Log;
    std::string Name;
    std::function<void()> OnUpdate;
    void Update(float) override {
        Log->push_back(Name);
        if (OnUpdate)
            OnUpdate();
    }
};

TEST_F(SchedulerTest, RealTimeSurvivesRemovalsDuringThePass) {
    std::vector<std::string> log;
    Updatable a(&log, "A"), b(&log, "B"), c(&log, "C");
    a.OnUpdate = [&] {
        // a takes out itself and b, which is still to come, while the list is being walked. b must
        // not run, and c must not be skipped because the list got shorter.
        RealTime::Remove(&a);
        RealTime::Remove(&b);
    };
    RealTime::Add(&a);
    RealTime::Add(&b);
    RealTime::Add(&c);
    RealTime::UpdateAll(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));
    // The list was given pointers to objects on the stack, so it is emptied before they go out of
    // scope.
    RealTime::Clear();
}

} // namespace
