/*
 * Gives the sound tests a studio system without real audio hardware, and helpers to load banks,
 * create instances and collect the rendered samples. Time passes only when Run or Update is
 * called, so results do not depend on the wall clock.
 */
#pragma once

#include "engine/sound/Studio.h"
#include "support/sound/BankBuilder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Engine::Sound::Testing {

inline constexpr const char* Master = "00000000-0000-0000-0000-000000000001";
inline constexpr const char* SfxBus = "00000000-0000-0000-0000-000000000002";
inline constexpr const char* MusicBus = "00000000-0000-0000-0000-000000000003";

// Writes n as the last twelve hexadecimal digits, so Id(10) ends in 00000000000a.
inline std::string Id(int n) { return fmt::format("10000000-0000-0000-0000-{:012x}", n); }

/// A system rendering through the offline loopback device.
class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(StudioSystem::Create(&system), Result::Ok);
        system.GetCoreSystem(&core);
        // The output is chosen between Create and Initialize, so that the system already starts on
        // the loopback device.
        core.SetOutput(OutputType::Loopback);
        ASSERT_EQ(system.Initialize(64, StudioFlags::DeferredCallbacks), Result::Ok);
    }
    void TearDown() override { system.Release(); }

    Bank Load(const BankBuilder& builder) {
        Bank bank;
        EXPECT_EQ(system.LoadBankMemory(builder.Build(), BankFlags::Normal, &bank), Result::Ok);
        return bank;
    }
    EventInstance Make(int id) {
        EventDescription d;
        EXPECT_EQ(system.GetEventByID(*Guid::Parse(Id(id)), &d), Result::Ok);
        EventInstance i;
        d.CreateInstance(&i);
        return i;
    }
    /// Advances in 1/60 s frames and returns what was rendered.
    std::vector<float> Run(double seconds) {
        std::vector<float> out;
        // The margin keeps rounding in t from adding a frame: 0.1 s gives exactly six steps.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            system.Update(1.0 / 60);
            // Taken after each step, so the returned samples are in playing order.
            auto block = system.TakeRendered();
            out.insert(out.end(), block.begin(), block.end());
        }
        return out;
    }

    StudioSystem system;
    CoreSystem core;
};

} // namespace Engine::Sound::Testing
