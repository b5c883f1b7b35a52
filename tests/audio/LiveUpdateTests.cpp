// Live update asked for while another run holds its port: the controller says so and starts
// without it, with its sound intact.

#include "AudioFixture.h"
#include "audio/TestScope.h"
#include "engine/core/Diagnostics.h"

namespace AudioTests {
namespace {

using Engine::Sound::Testing::Rms;

constexpr const char* PortTaken =
    "FMOD Studio: Cannot open network port for Live Update (in-use), restarting with Live Update disabled.";

/// A silent system that asks for the live-update port; whether it got it is its first update.
Engine::Sound::StudioSystem HoldPort() {
    Engine::Sound::StudioSystem system;
    Engine::Sound::StudioSystem::Create(&system);
    Engine::Sound::CoreSystem core;
    system.GetCoreSystem(&core);
    core.SetOutput(Engine::Sound::OutputType::NoSound);
    core.SetProfilePort(FMODController::LiveUpdatePort);
    system.Initialize(8, Engine::Sound::StudioFlags::LiveUpdate);
    return system;
}

class LiveUpdateTest : public AudioTest {
protected:
    void SetUp() override {
        Engine::Diagnostics::SetSink(
            [this](Engine::Severity severity, std::string_view, std::string_view text) {
                if (severity == Engine::Severity::Warning)
                    Warnings.emplace_back(text);
            });
        FMODController::LiveUpdateEnabled = true;
    }
    void Start() { AudioTest::SetUp(); }
    void TearDown() override {
        AudioTest::TearDown();
        FMODController::LiveUpdateEnabled = false;
        Engine::Diagnostics::SetSink(nullptr);
    }
    std::vector<std::string> Warnings;
};

TEST_F(LiveUpdateTest, ATakenPortIsWarnedOfAndTheSoundStartsWithoutIt) {
    auto other = HoldPort(); // another run of the program, or whoever else has the port
    Start();
    EXPECT_EQ(Warnings, std::vector<std::string>{PortTaken});
    auto scope = Tech::FMOD::Testing::NewScope("screen");
    Engine::New<FMODEvent>(TestKeys::Beep, scope.Get(), false, true, false);
    EXPECT_GT(Rms(Run(0.2), 0, 4800), 0.01) << "the restarted system plays";
    scope->Delete();
    other.Release();
}

TEST_F(LiveUpdateTest, AFreePortIsHeldWithoutAWarning) {
    auto probe = HoldPort();
    bool free = probe.Update(0) == Engine::Sound::Result::Ok;
    probe.Release();
    if (!free)
        GTEST_SKIP() << "another program holds the live-update port";
    Start();
    if (Warnings == std::vector<std::string>{PortTaken})
        GTEST_SKIP() << "another program took the live-update port meanwhile";
    EXPECT_TRUE(Warnings.empty());
    auto second = HoldPort();
    EXPECT_EQ(second.Update(0), Engine::Sound::Result::ErrNetSocketError) << "the controller holds the port";
    second.Release();
}

} // namespace
} // namespace AudioTests
