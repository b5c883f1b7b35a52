/*
 * Starts the sound controller on a small project built in memory, so audio tests need no bank
 * files. SetUp registers the event keys, builds the banks, installs a source that serves them and
 * then steps frames until the controller is ready. Tests advance time with Frame or Run and read
 * back the samples the mixer rendered. Much of this state is static, so SetUp clears the event
 * table and TearDown removes the hooks.
 */
#pragma once

#include "audio/FMODBank.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "audio/FMODSoundBanks.h"
#include "engine/core/Diagnostics.h"
#include "framework/flow/Coroutine.h"
#include "support/sound/BankBuilder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace AudioTests {

// The enumerator names are also the keys of Banks, so the two must match. MasterBankStrings and
// Missing have no entry there, so the source gives no data for them.
enum class TestBanks { MasterBank, MasterBankStrings, Effects, Broken, Missing };
BOOST_DESCRIBE_ENUM(TestBanks, MasterBank, MasterBankStrings, Effects, Broken, Missing)
enum class TestKeys { sfxMute, bgmMute, MuteAll, voProgrammerSound, Beep, Song, Loop, Bad, Gone };
// The list must be kept in step with the enum above, since the names are taken from it.
BOOST_DESCRIBE_ENUM(TestKeys, sfxMute, bgmMute, MuteAll, voProgrammerSound, Beep, Song, Loop, Bad, Gone)

using namespace Tech::FMOD;
using Engine::Sound::Testing::BankBuilder;
using Engine::Sound::Testing::Tone;

// Writes the number as twelve hex digits, so Id(10) ends in 00000000000a. The leading 2 keeps
// these ids apart from those of the buses.
inline std::string Id(int n) { return fmt::format("20000000-0000-0000-0000-{:012x}", n); }
inline constexpr const char* Master = "00000000-0000-0000-0000-000000000001";
inline constexpr const char* SfxBus = "00000000-0000-0000-0000-000000000002";
inline constexpr const char* MusicBus = "00000000-0000-0000-0000-000000000003";

/// A started sound system rendering offline, with a small sound project of its own.
class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        using Client::FMOD::FMODSoundBanks;
        FMODSoundBanks::FMODEvents().clear();
        FMODSoundBanks::MainBusGUID = *Engine::Sound::Guid::Parse(Master);
        // The id given here must be the one used for the event in its bank below, as it is the
        // only link between key and event.
        auto add = [](TestKeys key, int id, TestBanks bank) { FMODSoundBanks::Add(key, Id(id), bank); };
        add(TestKeys::sfxMute, 1, TestBanks::MasterBank);
        add(TestKeys::bgmMute, 2, TestBanks::MasterBank);
        add(TestKeys::MuteAll, 3, TestBanks::MasterBank);
        add(TestKeys::voProgrammerSound, 4, TestBanks::MasterBank);
        add(TestKeys::Beep, 5, TestBanks::Effects);
        add(TestKeys::Song, 6, TestBanks::Effects);
        add(TestKeys::Loop, 7, TestBanks::Effects);
        add(TestKeys::Bad, 8, TestBanks::Broken);
        add(TestKeys::Gone, 9, TestBanks::Missing);

        BankBuilder master("Master Bank");
        // Both other buses hang under the master bus, so the third snapshot, which sets the master
        // to 0, silences them too.
        master.Bus(Master, "bus:/").Bus(SfxBus, "bus:/sfx", Master).Bus(MusicBus, "bus:/bgm", Master);
        master.Event({{"id", Id(1)}, {"snapshot", {{{"bus", SfxBus}, {"volume", 0}}}}});
        master.Event({{"id", Id(2)}, {"snapshot", {{{"bus", MusicBus}, {"volume", 0}}}}});
        master.Event({{"id", Id(3)}, {"snapshot", {{{"bus", Master}, {"volume", 0}}}}});
        // Names no sound of its own, as a programmer instrument is given its sound at run time.
        master.Event({{"id", Id(4)}, {"bus", Master}, {"instruments", {{{"programmer", true}}}}});
        BankBuilder effects("Effects");
        effects.Sound("beep", Tone(440, 0.25)).Sound("song", Tone(660, 1.0));
        effects.Event(
            {{"id", Id(5)}, {"bus", SfxBus}, {"length", 250}, {"instruments", {{{"sounds", {"beep"}}}}}});
        // The loop covers the whole length, from 0 to 1000, so the event repeats until it is
        // stopped, unlike the beep, which ends after 250 ms.
        effects.Event({{"id", Id(6)},
                       {"bus", MusicBus},
                       {"length", 1000},
                       {"loops", {{{"start", 0}, {"end", 1000}}}},
                       {"instruments", {{{"sounds", {"song"}}}}}});
        effects.Event({{"id", Id(7)},
                       {"bus", SfxBus},
                       {"length", 1000},
                       {"loops", {{{"start", 0}, {"end", 1000}}}},
                       {"instruments", {{{"sounds", {"song"}}}}}});
        Banks["MasterBank"] = master.Build();
        Banks["Effects"] = effects.Build();
        // Served like a good bank, so a problem with it appears only when its bytes are read.
        Banks["Broken"] = {'W', 'F', 'S', 'B', 9, 9, 9, 9};
        FMODBank::Source = [this](const Engine::EnumKey& key, Scope* scope) {
            auto future = Engine::New<Tech::Flow::Future<Ref<BankAsset>>>("bank");
            // Ties the request to the caller's scope, if there is one, so that it does not outlive
            // it.
            if (scope)
                future->DependsOn(scope);
            auto it = Banks.find(key.ToString());
            if (it == Banks.end()) {
                // An unknown bank is answered with a deleted future that never gets a value. It
                // returns before the bank is noted, so Requests lists only banks that were served.
                future->Delete();
                return future;
            }
            auto asset = Engine::New<BankAsset>();
            asset->Bytes = it->second;
            Requests.push_back(key.ToString());
            future->SetValue(asset);
            return future;
        };
        // Has to be set before the controller starts, because the output is chosen then.
        FMODController::OutputOverride = Engine::Sound::OutputType::Loopback;
        auto start = Engine::New<Tech::Flow::Coroutine>([] {
            return FMODController::InitialiseAndLoad(TestBanks::MasterBankStrings, TestKeys::sfxMute,
                                                     TestKeys::bgmMute, TestKeys::MuteAll,
                                                     TestKeys::voProgrammerSound);
        });
        // The limit of ten frames turns a start that never completes into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 10 && !FMODController::IsInitialised(); ++i)
            Frame();
        ASSERT_TRUE(FMODController::IsInitialised());
        // Throws away what was rendered during the start, so that the first Run returns only its
        // own samples.
        Controller().StudioSystem().TakeRendered();
    }

    void TearDown() override {
        // The check is needed because TearDown also runs when SetUp failed before there was a
        // controller.
        if (FMODController::Instance())
            FMODController::Instance()->Delete();
        FMODController::OutputOverride.reset();
        // The source and the error sink capture the fixture, so they must be gone before it is
        // destroyed.
        FMODBank::Source = nullptr;
        Engine::Diagnostics::SetSink(nullptr);
    }

    static FMODController& Controller() { return *FMODController::Instance(); }

    /// One frame; decoding that is under way finishes first, so that a test does not depend on
    /// how fast the machine decodes.
    void Frame() {
        if (FMODController::Instance())
            FMODBank::WaitForAllLoads();
        Tech::Flow::Transient::DeltaTimeMS = 1000.0f / 60;
        Tech::Flow::Transient::StepAll();
        Engine::Object::FreePending();
    }
    /// Runs frames for `seconds` and returns what the mixer rendered meanwhile.
    std::vector<float> Run(double seconds) {
        std::vector<float> out;
        // Rounds to whole frames at 60 a second: 0.33 s gives 19.8 + 0.5, cut to 20.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            Frame();
            // Samples are collected after every frame, so out holds them in the order they were
            // rendered.
            auto block = Controller().StudioSystem().TakeRendered();
            out.insert(out.end(), block.begin(), block.end());
        }
        return out;
    }

    /// Gathers the errors logged from now on into Errors, until the sink is set again.
    void CollectErrors() {
        Engine::Diagnostics::SetSink(
            [this](Engine::Severity severity, std::string_view, std::string_view text) {
                if (severity == Engine::Severity::Error)
                    Errors.emplace_back(text);
            });
    }

    std::map<std::string, std::vector<uint8_t>> Banks;
    // Holds names in the order served and keeps repeats, so a test can see whether a bank was
    // fetched twice.
    std::vector<std::string> Requests;
    std::vector<std::string> Errors;
};

} // namespace AudioTests
