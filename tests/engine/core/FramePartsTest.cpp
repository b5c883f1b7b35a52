#include "engine/core/FrameParts.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::Clock;
using Engine::FrameParts;

namespace {
/// A clock the test moves by hand, in seconds.
struct HandClock {
    static double& Now() {
        static double now = 0;
        return now;
    }
    HandClock() {
        Now() = 100;
        Clock::SetSources([] { return Now(); }, nullptr);
        FrameParts::EndFrame();
    }
    ~HandClock() { Clock::ResetSources(); }
};
} // namespace

TEST(FrameParts, AddsAPartsTimesInTheOrderFirstGivenAndStartsEachFrameEmpty) {
    HandClock clock;
    FrameParts::Time("update", [] { HandClock::Now() += 0.002; });
    FrameParts::Time("camera Main", [] { HandClock::Now() += 0.005; });
    FrameParts::Add("update", 1.5);
    EXPECT_TRUE(FrameParts::Last().empty()) << "the frame under way is not the last one";
    FrameParts::EndFrame();
    ASSERT_EQ(FrameParts::Last().size(), 2u);
    EXPECT_EQ(FrameParts::Last()[0].first, "update");
    EXPECT_NEAR(FrameParts::Last()[0].second, 3.5, 1e-6);
    EXPECT_EQ(FrameParts::Last()[1].first, "camera Main");
    EXPECT_NEAR(FrameParts::Last()[1].second, 5.0, 1e-6);

    FrameParts::Add("present", 0.25);
    FrameParts::EndFrame();
    ASSERT_EQ(FrameParts::Last().size(), 1u);
    EXPECT_EQ(FrameParts::Last()[0].first, "present");
    EXPECT_DOUBLE_EQ(FrameParts::Last()[0].second, 0.25);
    FrameParts::EndFrame();
    EXPECT_TRUE(FrameParts::Last().empty());
}

TEST(FrameParts, CountsAPartThatThrows) {
    HandClock clock;
    EXPECT_THROW(FrameParts::Time("load",
                                  [] {
                                      HandClock::Now() += 0.004;
                                      throw std::runtime_error("broken");
                                  }),
                 std::runtime_error);
    FrameParts::EndFrame();
    ASSERT_EQ(FrameParts::Last().size(), 1u);
    EXPECT_NEAR(FrameParts::Last()[0].second, 4.0, 1e-6);
}
