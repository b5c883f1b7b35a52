/*
 * Checks how Automatable plays a game's moves by itself: RequiresAction takes one action, or
 * several marked right or wrong, and hands back a transient that lasts until the chosen action has
 * run. The switch and the chance of a right answer are static and shared by all hooks, so each
 * test that changes them sets them back.
 */
#include "activities/Automatable.h"

#include "framework/scene/FrameSteps.h"

#include <gtest/gtest.h>

using Client::Activities::Automatable;
using Client::Activities::AutomationAction;
using Tech::Vexel::Testing::Frame;

namespace {

/// The developer menu's switch, on for one test.
struct AutoplayOn {
    AutoplayOn() { Automatable::AutomationEnabled() = true; }
    // Switches autoplay off whatever it was before, so guards must not be nested: the inner one's
    // end would also end the outer one's effect.
    ~AutoplayOn() { Automatable::AutomationEnabled() = false; }
};

void Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

} // namespace

TEST(Automatable, WithAutoplayOffEveryRequestHasEndedAndNothingRuns) {
    Automatable hook;
    int ran = 0;
    // Even with autoplay off the caller gets a transient, already deleted, so it can wait on the
    // result without asking about the switch.
    EXPECT_TRUE(hook.RequiresAction([&ran] { ++ran; })->IsDeleted());
    EXPECT_TRUE(hook.RequiresAction(std::vector<AutomationAction>{{[&ran] { ++ran; }, true}})->IsDeleted());
    Frames(120);
    EXPECT_EQ(ran, 0);
}

TEST(Automatable, AnActionRunsAfterTheDelayAndItsTransientEndsWithIt) {
    AutoplayOn on;
    Automatable hook;
    hook.PerActionDelay = 0.5f;
    int ran = 0;
    auto waiting = hook.RequiresAction([&ran] { ++ran; });
    // At 60 frames a second a delay of 0.5 is 30 frames: 20 are too few, 40 are enough.
    Frames(20);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(waiting->IsDeleted());
    Frames(20);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(waiting->IsDeleted());
}

TEST(Automatable, AnActionStillWaitingWhenItsGameGoesNeverRuns) {
    AutoplayOn on;
    int ran = 0;
    // Declared outside the block so that the transient can still be asked after its hook is gone.
    Engine::Ref<Tech::Flow::Transient> waiting;
    {
        Automatable hook;
        waiting = hook.RequiresAction([&ran] { ++ran; });
        Automatable copy = hook;
        EXPECT_FALSE(waiting->IsDeleted()) << "a copy takes none of the waiting actions";
    }
    EXPECT_TRUE(waiting->IsDeleted());
    Frames(120);
    EXPECT_EQ(ran, 0) << "the move of a game that was quit is not made";
}

TEST(Automatable, ItPicksARightAnswerAsOftenAsItsChanceSays) {
    AutoplayOn on;
    // Of one right and three wrong actions: at chance 1 always the right one; at chance 0 a
    // random one of the four, the right one among them.
    for (float chance : {1.0f, 0.0f}) {
        Automatable::RightAnswerChance() = chance;
        int right = 0, wrong = 0;
        for (int i = 0; i < 40; ++i) {
            Automatable hook;
            // With no delay three frames are enough. An action still waiting when the hook goes
            // out of scope would be dropped, and the sum below would miss 40.
            hook.PerActionDelay = 0.0f;
            hook.RequiresAction(std::vector<AutomationAction>{{[&wrong] { ++wrong; }, false},
                                                              {[&right] { ++right; }, true},
                                                              {[&wrong] { ++wrong; }, false},
                                                              {[&wrong] { ++wrong; }, false}});
            Frames(3);
        }
        EXPECT_EQ(right + wrong, 40);
        if (chance == 1.0f)
            EXPECT_EQ(wrong, 0);
        else
            EXPECT_GT(wrong, 15) << "about three in four are wrong";
    }
    Automatable::RightAnswerChance() = Automatable::CorrectChance;
}
