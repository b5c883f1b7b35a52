/*
 * Tests the connection checker against a scripted network, then a few small components and data
 * assets. The fake replaces the static ping source, so the checker's own timing runs on simulated
 * frames while the test decides what each host answers. The checker and the ping source are both
 * static state, so the fixture stops one and uninstalls the other after each test.
 */
#include "app/widgets/ConnectionChecker.h"
#include "app/widgets/DataAssets.h"
#include "app/widgets/SmallComponents.h"
#include "app/widgets/TimeStampDisplay.h"
#include "app/widgets/WidgetScene.h"

#include "engine/core/StaticReset.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIText.h"

#include <nlohmann/json.hpp>

#include <map>
#include <system_error>

namespace {

using Client::ConnectionChecker;
using Client::Testing::WidgetScene;

/// Pings whose answers the test decides: a host is unknown, answers, or stays silent.
struct FakeNetwork {
    std::map<std::string, std::string> Hosts; // host -> "ok", "silent" or "unknown"
    struct Ping : ConnectionChecker::IPing {
        bool Done;
        std::string Host;
        bool IsDone() const override { return Done; }
        std::string Address() const override { return Host; }
    };
    struct Pings : Client::ConnectionPings {
        FakeNetwork* network = nullptr;
        std::unique_ptr<ConnectionChecker::IPing> Start(const std::string& host) override {
            // The answer is read once, when the ping starts, and fixed in Done. Changing Hosts
            // later affects only pings started afterwards.
            const std::string& answer = network->Hosts[host];
            // An unknown host throws out of Start, so the checker gets no ping to poll and has to
            // record the failure right away.
            if (answer == "unknown")
                throw std::system_error(std::make_error_code(std::errc::host_unreachable));
            auto ping = std::make_unique<Ping>();
            ping->Done = answer == "ok";
            ping->Host = host;
            return ping;
        }
    };
    void Install() {
        auto pings = std::make_shared<Pings>();
        // This is a raw pointer to the fixture's member, so the pings must be uninstalled before
        // the fixture goes away; TearDown does that.
        pings->network = this;
        Client::ConnectionPings::Install(pings);
    }
};

class Checker : public WidgetScene {
protected:
    void TearDown() override {
        // The checker is killed first, so that it drops its pings and starts no more before the
        // source behind them is removed and the scene is torn down.
        ConnectionChecker::Kill();
        Client::ConnectionPings::Install(nullptr);
        WidgetScene::TearDown();
    }
    static void Seconds(float seconds) {
        // Adding 0.1f repeatedly is inexact, so the frame count can be one off. The tests
        // therefore stay clear of the 5 s marks, checking at about 4.8 s and 5.2 s.
        for (float t = 0; t < seconds; t += 0.1f)
            Frame(0.1f);
    }
    static bool Is(Engine::Color a, Engine::Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
    FakeNetwork Network;
};

// Column 1 belongs to the first host and column 2 to the second. Row 1 holds the latest outcome,
// and row 0 turns to the failed colour once and keeps it.
TEST_F(Checker, EachHostsColumnShowsItsLatestOutcomeAndWhetherItEverFailed) {
    Network.Hosts[ConnectionChecker::FirstProbeHost] = "unknown";
    Network.Hosts[ConnectionChecker::SecondProbeHost] = "ok";
    Network.Install();
    ConnectionChecker::Start();
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 2; ++row)
            EXPECT_TRUE(Is(ConnectionChecker::Pixel(column, row), ConnectionChecker::InitialColor));
    Seconds(4.8f);
    EXPECT_TRUE(Is(ConnectionChecker::Pixel(1, 1), ConnectionChecker::InitialColor)) << "nothing before 5 s";
    Seconds(0.4f);
    // An unknown name fails both pixels at once; the answered ping succeeds on the next frame.
    EXPECT_TRUE(Is(ConnectionChecker::Pixel(1, 0), ConnectionChecker::FailedColor));
    EXPECT_TRUE(Is(ConnectionChecker::Pixel(1, 1), ConnectionChecker::FailedColor));
    Frame(0.1f);
    EXPECT_TRUE(Is(ConnectionChecker::Pixel(2, 1), ConnectionChecker::SuccessColor));
    // The second host has not failed, so its row 0 pixel still has the initial colour even after a
    // success.
    EXPECT_TRUE(Is(ConnectionChecker::Pixel(2, 0), ConnectionChecker::InitialColor));

    // The first host comes back: its latest pixel turns green, the record of failure stays.
    Network.Hosts[ConnectionChecker::FirstProbeHost] = "ok";
    // This brings the clock to about 10.4 s, past the second round at 10 s and the extra frame its
    // answer needs.
    Seconds(5.1f);
    EXPECT_TRUE(Is(ConnectionChecker::Pixel(1, 1), ConnectionChecker::SuccessColor));
    EXPECT_TRUE(Is(ConnectionChecker::Pixel(1, 0), ConnectionChecker::FailedColor));
}

TEST_F(Checker, ASilentPingWaitsAndPingsPileUpUntilKilled) {
    Network.Hosts[ConnectionChecker::FirstProbeHost] = "silent";
    Network.Hosts[ConnectionChecker::SecondProbeHost] = "silent";
    Network.Install();
    ConnectionChecker::Start();
    // Rounds start at 5, 10 and 15 s with two pings each, which makes the six in flight.
    Seconds(15.2f);
    EXPECT_EQ(ConnectionChecker::PingsInFlight(), 6u) << "a new pair every 5 s, none timed out";
    // Silence counts as neither success nor failure, so the pixel is left untouched.
    EXPECT_TRUE(Is(ConnectionChecker::Pixel(1, 1), ConnectionChecker::InitialColor));
    ConnectionChecker::Kill();
    EXPECT_FALSE(ConnectionChecker::Running());
    EXPECT_EQ(ConnectionChecker::PingsInFlight(), 0u);
}

class Components : public WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        Engine::UI::RegisterComponents();
    }
};

TEST_F(Components, AMutedSoundStaysSilentAndTurningOffNeverPlays) {
    auto object = Engine::UI::CreateUIObject("Toggle", Canvas.Get());
    auto& sound = object->AddComponent<Client::UiExtensions::WorldUISound>();
    sound.Mute = true;
    sound.Play(true);
    EXPECT_EQ(sound.Played(), 0);
    sound.Mute = false;
    // The sound is no longer muted here, so the count stays at 0 only because the argument is
    // false.
    sound.Play(false);
    EXPECT_EQ(sound.Played(), 0);
    sound.Play(true);
    EXPECT_EQ(sound.Played(), 1);
}

TEST_F(Components, TheTimeStampShowsItsPlaceholderUntilItRuns) {
    auto object = Engine::UI::CreateUIObject("Stamp", Canvas.Get());
    auto& text = object->AddComponent<Engine::UI::UIText>();
    auto& stamp = object->AddComponent<Assets::TimeStampDisplay>();
    Frames(2);
    EXPECT_EQ(text.GetText(), "1234567890");
    EXPECT_FLOAT_EQ(text.GetColor().a, 0.2f);
    stamp.StartRunning();
    Frame();
    const std::string first = text.GetText();
    EXPECT_NE(first, "1234567890");
    // Seconds since the Unix epoch would have only ten digits, so this bound also proves that the
    // stamp counts in milliseconds or finer.
    EXPECT_GT(std::stoll(first), 1'600'000'000'000LL);
}

TEST(DataAssets, TheProgressPageTakesTheFirstPictureOfALevel) {
    auto assets =
        Client::ScriptableObjects::Data::LearningProgressPageAssets::FromJson(nlohmann::json::parse(R"({
        "ProgressionButtonAssets": [
            {"SpriteAssetReference": "Levels/One", "DocumentID": "level-1"},
            {"SpriteAssetReference": "Levels/OneAgain", "DocumentID": "level-1"},
            {"SpriteAssetReference": "Levels/Two", "DocumentID": "level-2"}]})"));
    ASSERT_NE(assets.For("level-1"), nullptr);
    // Two entries share the id level-1, and the earlier one in the array wins; an id without an
    // entry gives null.
    EXPECT_EQ(assets.For("level-1")->SpriteAssetReference, "Levels/One");
    EXPECT_EQ(assets.For("level-3"), nullptr);
    auto student = Client::ScriptableObjects::StudentCustomSO::FromJson(
        nlohmann::json::parse(R"({"Select": 2, "Props": ["Hat"], "PropBones": ["Head"]})"));
    // The JSON holds the mode as a number: 2 selects JsonFile, while 7 below is outside the enum
    // and must throw instead of being cast.
    EXPECT_EQ(student.Select, Client::ScriptableObjects::StudentCustomSO::SelectMode::JsonFile);
    EXPECT_EQ(student.PropBones, std::vector<std::string>{"Head"});
    EXPECT_THROW(
        Client::ScriptableObjects::StudentCustomSO::FromJson(nlohmann::json::parse(R"({"Select": 7})")),
        std::out_of_range);
}

} // namespace
