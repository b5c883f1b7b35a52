// Instance states, callbacks, banks and user sounds.

#include "Fixture.h"

namespace Engine::Sound::Testing {
namespace {

using nlohmann::json;

// Loads one bank with three events: 1 plays a clip for 500 ms and fades out over 200 ms, 2 asks
// the program for its sound, and 3 holds its timeline at 200 ms of 400.
class LifecycleTest : public SoundTest {
protected:
    void SetUp() override {
        // Must come first, because it creates the system that the bank is loaded into.
        SoundTest::SetUp();
        BankBuilder bank("Bank");
        bank.Sound("clip", Tone(500, 0.5));
        bank.Event(
            {{"id", Id(1)}, {"length", 500}, {"fade_out", 200}, {"instruments", {{{"sounds", {"clip"}}}}}});
        bank.Event({{"id", Id(2)},
                    {"path", "event:/vo/voProgrammerSound"},
                    {"instruments", {{{"programmer", true}}}}});
        bank.Event(
            {{"id", Id(3)}, {"length", 400}, {"sustains", {200}}, {"instruments", {{{"sounds", {"clip"}}}}}});
        Load(bank);
    }
    PlaybackState State(const EventInstance& i) {
        PlaybackState s = PlaybackState::Stopped;
        i.GetPlaybackState(&s);
        return s;
    }
};

TEST_F(LifecycleTest, StatesFollowStartStopAndTheTimeline) {
    auto e = Make(1);
    EXPECT_EQ(State(e), PlaybackState::Stopped);
    e.Start();
    // Start by itself only requests playback; the instance begins to play during the following
    // updates.
    EXPECT_EQ(State(e), PlaybackState::Starting);
    Run(0.1);
    EXPECT_EQ(State(e), PlaybackState::Playing);
    int ms = 0;
    e.GetTimelinePosition(&ms);
    EXPECT_NEAR(ms, 100, 2);

    e.SetPaused(true);
    Run(0.2);
    e.GetTimelinePosition(&ms);
    EXPECT_NEAR(ms, 100, 2) << "a paused instance does not advance";
    e.SetPaused(false);

    e.Stop(StopMode::AllowFadeOut);
    EXPECT_EQ(State(e), PlaybackState::Stopping);
    auto fading = Run(0.1);
    // Halfway through the 200 ms fade the sound must still be audible. A stop that cut it off at
    // once would fail here.
    EXPECT_GT(Rms(fading, 0, 2400), 0.05);
    Run(0.15);
    EXPECT_EQ(State(e), PlaybackState::Stopped) << "after the 200 ms fade";

    // A stopped instance can be started again. Running 0.6 s goes past its 500 ms length.
    e.Start();
    Run(0.6);
    EXPECT_EQ(State(e), PlaybackState::Stopped) << "stops by itself at the end of its timeline";

    auto held = Make(3);
    held.Start();
    // 0.3 s is longer than the way to the sustain point, so the timeline is held at 200 ms and
    // does not reach 300.
    Run(0.3);
    EXPECT_EQ(State(held), PlaybackState::Sustaining);
    held.GetTimelinePosition(&ms);
    EXPECT_NEAR(ms, 200, 2);
    // Releases the hold; the remaining 200 ms then fit into the next 0.3 s.
    held.KeyOff();
    Run(0.3);
    EXPECT_EQ(State(held), PlaybackState::Stopped);
}

TEST_F(LifecycleTest, CallbacksComeInsideUpdateWithoutAnOutputDevice) {
    // A system of its own, because the fixture's one renders to loopback. The local core below
    // hides the fixture's member of the same name.
    StudioSystem silent;
    StudioSystem::Create(&silent);
    CoreSystem core;
    silent.GetCoreSystem(&core);
    core.SetOutput(OutputType::NoSound);
    ASSERT_EQ(silent.Initialize(32, StudioFlags::DeferredCallbacks), Result::Ok);
    BankBuilder bank("Bank");
    bank.Sound("clip", Tone(500, 0.5));
    bank.Event({{"id", Id(1)}, {"length", 500}, {"instruments", {{{"sounds", {"clip"}}}}}});
    Bank b;
    ASSERT_EQ(silent.LoadBankMemory(bank.Build(), BankFlags::NonBlocking, &b), Result::Ok);
    // A non-blocking load returns before the bank is ready, so the loading is finished here before
    // the state is checked.
    silent.FlushSampleLoading();
    LoadingState loading;
    b.GetLoadingState(&loading);
    ASSERT_EQ(loading, LoadingState::Loaded);
    EventDescription d;
    silent.GetEventByID(*Guid::Parse(Id(1)), &d);
    EventInstance i;
    d.CreateInstance(&i);
    std::vector<uint32_t> seen;
    bool insideUpdate = false;
    i.SetCallback([&](uint32_t type, EventInstance, void*) {
        // The top bit marks a callback that arrived while Update was running. One sent straight
        // from Start would lack it and fail the comparison at the end.
        seen.push_back(type | (insideUpdate ? 0x80000000u : 0));
    });
    i.Start();
    // 40 frames are about 667 ms, enough for the 500 ms event to end by itself and report that it
    // stopped.
    for (int f = 0; f < 40; ++f) {
        insideUpdate = true;
        silent.Update(1.0 / 60);
        insideUpdate = false;
    }
    EXPECT_NEAR(silent.Time(), 40.0 / 60, 1e-3);
    std::vector<uint32_t> expected{CallbackType::Started, CallbackType::SoundPlayed,
                                   CallbackType::SoundStopped, CallbackType::Stopped};
    for (auto& e : expected)
        e |= 0x80000000u;
    EXPECT_EQ(seen, expected);
    // The callback refers to locals of this test, so the system is released while they still
    // exist.
    silent.Release();
}

TEST_F(LifecycleTest, ProgrammerSoundPlaysTheGivenSamplesAndFallsSilentOnceReleased) {
    Sound sound;
    // The length is in bytes: 48000 samples of 4 bytes make 192000, which is reported below as
    // 1000 ms.
    CreateSoundInfo info{uint32_t(48000 * 4), 1, 48000, 5};
    ASSERT_EQ(core.CreateSound("", SoundMode::OpenUser, info, &sound), Result::Ok);
    void *p1, *p2;
    uint32_t l1, l2;
    // Lock returns two pointer and length pairs. Only the first is written here, and both are
    // handed back to Unlock.
    ASSERT_EQ(sound.Lock(0, info.Length, &p1, &p2, &l1, &l2), Result::Ok);
    auto tone = Tone(700, 1.0);
    std::memcpy(p1, tone.Samples.data(), l1);
    sound.Unlock(p1, p2, l1, l2);
    uint32_t ms = 0;
    sound.GetLength(&ms);
    EXPECT_EQ(ms, 1000u);

    auto e = Make(2);
    int asked = 0;
    e.SetCallback(
        [&](uint32_t, EventInstance, void* p) {
            ++asked;
            // The untyped pointer has this type for the one callback kind that the mask below lets
            // through. It stores the address of the local sound, which therefore has to outlive
            // the playback.
            static_cast<ProgrammerSoundProperties*>(p)->SoundHandle = &sound;
        },
        CallbackType::CreateProgrammerSound);
    e.Start();
    auto heard = Run(0.3);
    EXPECT_EQ(asked, 1);
    EXPECT_NEAR(LevelAt(heard, 0, 700, 4800, 9600), 0.5, 0.05);
    // Released while the event is still playing: the output must fall silent and the instance must
    // stop, without touching the freed samples.
    sound.Release();
    auto after = Run(0.2);
    EXPECT_LT(Rms(after, 0, 9600), 1e-6);
    EXPECT_EQ(State(e), PlaybackState::Stopped);
}

TEST_F(LifecycleTest, BanksRefuseDamagedDataAndDuplicates) {
    Bank bank;
    std::vector<uint8_t> junk{'n', 'o', 't', ' ', 'a', ' ', 'b', 'a', 'n', 'k', 0, 0, 0};
    // Data without a valid header is refused by the load call itself, even though the load is
    // non-blocking.
    EXPECT_EQ(system.LoadBankMemory(junk, BankFlags::NonBlocking, &bank), Result::ErrFormat);
    // A sound whose data lies past the end of the file.
    BankBuilder outside("Outside");
    auto good = outside.Sound("s", Tone(100, 0.1)).Build();
    // Cuts off the tail, so the sound's stated range reaches past the end while the header stays
    // intact. Such damage is reported only through the loading state.
    good.resize(good.size() - 100);
    ASSERT_EQ(system.LoadBankMemory(good, BankFlags::NonBlocking, &bank), Result::Ok);
    system.FlushSampleLoading();
    LoadingState state;
    EXPECT_EQ(bank.GetLoadingState(&state), Result::ErrFormat);
    EXPECT_EQ(state, LoadingState::Error);
    // A sound whose offset and size add up past the largest size and wrap round to a small sum:
    // its data would be read from before the bank.
    const std::string json =
        R"({"name":"Wrapped","sounds":{"s":{"offset":18446744073709550616,"size":1001}}})";
    // The offset is 2^64 - 1000, so adding the size of 1001 wraps round to 1. The JSON length is
    // written as a single low byte, so the text must stay shorter than 256 characters.
    std::vector<uint8_t> wrapped{'W', 'F', 'S', 'B', 1, 0, 0, 0, uint8_t(json.size()), 0, 0, 0};
    wrapped.insert(wrapped.end(), json.begin(), json.end());
    // Sixteen bytes of sound data, so the wrapped sum of 1 would pass a plain comparison with the
    // end of the file.
    wrapped.insert(wrapped.end(), 16, 0);
    Bank third;
    ASSERT_EQ(system.LoadBankMemory(wrapped, BankFlags::NonBlocking, &third), Result::Ok);
    system.FlushSampleLoading();
    EXPECT_EQ(third.GetLoadingState(&state), Result::ErrFormat);

    // Contains no events and shares only its name with the bank the fixture loaded, which is
    // enough to be refused.
    BankBuilder again("Bank");
    Bank second;
    EXPECT_EQ(system.LoadBankMemory(again.Build(), BankFlags::NonBlocking, &second),
              Result::ErrEventAlreadyLoaded);

    auto e = Make(1);
    // The fixture did not keep its bank handle, so the bank is looked up by name in the list.
    std::vector<Bank> banks;
    system.GetBankList(&banks);
    for (auto& b : banks) {
        std::string name;
        b.GetName(&name);
        if (name == "Bank")
            b.Unload();
    }
    EXPECT_FALSE(e.IsValid()) << "an unloaded bank takes its instances with it";
    EventDescription gone;
    EXPECT_EQ(system.GetEventByID(*Guid::Parse(Id(1)), &gone), Result::ErrEventNotFound);
}

TEST_F(LifecycleTest, EventsAndBusesAreFoundByPath) {
    BankBuilder buses("Buses");
    // The second bus names the first as its parent, and both live in a bank of their own beside
    // the events.
    buses.Bus(Master, "bus:/").Bus(SfxBus, "bus:/sfx", Master);
    Load(buses);
    struct Case {
        std::string path;
        // Each path is tried as an event and as a bus, since a path of one sort must not be found
        // as the other. "event:/vo" is only the beginning of a real path and matches nothing.
        Result event, bus;
    };
    for (const auto& c : std::vector<Case>{
             {"event:/vo/voProgrammerSound", Result::Ok, Result::ErrBusNotFound},
             {"bus:/sfx", Result::ErrEventNotFound, Result::Ok},
             {"event:/vo", Result::ErrEventNotFound, Result::ErrBusNotFound},
         }) {
        EventDescription d;
        Bus b;
        EXPECT_EQ(system.GetEvent(c.path, &d), c.event) << c.path;
        EXPECT_EQ(system.GetBus(c.path, &b), c.bus) << c.path;
        std::string found;
        if (c.event == Result::Ok) {
            d.GetPath(&found);
            EXPECT_EQ(found, c.path);
        }
        if (c.bus == Result::Ok) {
            b.GetPath(&found);
            EXPECT_EQ(found, c.path);
        }
    }
    // This handle was never passed to Create, so a lookup through it reports an invalid handle
    // instead of a missing event.
    StudioSystem released;
    EventDescription d;
    EXPECT_EQ(released.GetEvent("event:/vo/voProgrammerSound", &d), Result::ErrInvalidHandle);
}

TEST_F(LifecycleTest, ListenersAreAtMostEight) {
    EXPECT_EQ(system.SetNumListeners(8), Result::Ok);
    EXPECT_EQ(system.SetNumListeners(9), Result::ErrInvalidParam);
    // The count runs from 1 to 8; zero listeners are refused just like nine.
    EXPECT_EQ(system.SetNumListeners(0), Result::ErrInvalidParam);
    EXPECT_EQ(system.SetListenerAttributes(-1, {}), Result::ErrInvalidParam);
    Guid id;
    // Braces around the id are accepted when parsing, but they are not written back by ToString.
    EXPECT_EQ(ParseID("{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}", &id), Result::Ok);
    EXPECT_EQ(id.ToString(), "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    // The bytes follow the order of the text: the first pair of digits comes first and the last
    // pair last.
    EXPECT_EQ(id.Bytes()[0], 0x0a);
    EXPECT_EQ(id.Bytes()[15], 0xf9);
    // The last group is one digit short, and an incomplete id is refused rather than padded.
    EXPECT_EQ(ParseID("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f", &id), Result::ErrInvalidParam);
}

} // namespace
} // namespace Engine::Sound::Testing
namespace Engine::Sound::Testing {
namespace {
TEST_F(LifecycleTest, AStoppedInstanceStartsWhereItsTimelineWasPut) {
    auto e = Make(1);
    // Set while the instance is stopped. Start keeps this position instead of going back to 0, so
    // 100 ms later the timeline stands near 300.
    e.SetTimelinePosition(200);
    e.Start();
    Run(0.1);
    PlaybackState s;
    e.GetPlaybackState(&s);
    EXPECT_EQ(s, PlaybackState::Playing);
    int ms = 0;
    e.GetTimelinePosition(&ms);
    EXPECT_NEAR(ms, 300, 2);
}
} // namespace
} // namespace Engine::Sound::Testing
