// The live-update port: held by the first system that asks for it, reported as taken to the next.

#include "engine/sound/Studio.h"

#include <gtest/gtest.h>

namespace Engine::Sound::Testing {
namespace {

/// A silent system; with live update it listens on `port`.
StudioSystem Start(uint32_t flags, int port) {
    StudioSystem system;
    StudioSystem::Create(&system);
    CoreSystem core;
    system.GetCoreSystem(&core);
    core.SetOutput(OutputType::NoSound);
    EXPECT_EQ(core.SetProfilePort(port), Result::Ok);
    EXPECT_EQ(system.Initialize(8, flags), Result::Ok);
    return system;
}

TEST(LiveUpdatePort, ASecondSystemIsToldThePortIsTakenUntilTheFirstLetsItGo) {
    // A port nobody else on the machine listens on: the first that a live system can hold.
    int port = 0;
    StudioSystem first;
    for (int candidate = 47310; candidate < 47330 && !port; ++candidate) {
        first = Start(StudioFlags::LiveUpdate, candidate);
        if (first.Update(0) == Result::Ok)
            port = candidate;
        else
            first.Release();
    }
    ASSERT_NE(port, 0) << "no free port to try on";

    auto second = Start(StudioFlags::LiveUpdate, port);
    EXPECT_EQ(second.Update(0), Result::ErrNetSocketError);
    EXPECT_EQ(second.Update(1.0 / 60), Result::ErrNetSocketError) << "the port stays taken for that system";
    auto quiet = Start(StudioFlags::DeferredCallbacks, port);
    EXPECT_EQ(quiet.Update(0), Result::Ok) << "without live update the port is never asked for";
    second.Release();
    quiet.Release();

    first.Release();
    auto third = Start(StudioFlags::LiveUpdate, port);
    EXPECT_EQ(third.Update(0), Result::Ok) << "a released system gives the port back";
    third.Release();
}

TEST(LiveUpdatePort, OnlyARealPortCanBeSetAndOnlyBeforeStarting) {
    StudioSystem system;
    StudioSystem::Create(&system);
    CoreSystem core;
    system.GetCoreSystem(&core);
    core.SetOutput(OutputType::NoSound);
    EXPECT_EQ(core.SetProfilePort(0), Result::ErrInvalidParam);
    EXPECT_EQ(core.SetProfilePort(70000), Result::ErrInvalidParam);
    ASSERT_EQ(system.Initialize(8, StudioFlags::Normal), Result::Ok);
    EXPECT_EQ(core.SetProfilePort(9264), Result::ErrInitialized);
    system.Release();
}

} // namespace
} // namespace Engine::Sound::Testing
