/*
 * These tests check that the effect and music switches of AudioSetting are stored and reach the
 * sound system, whether they change before or after it is ready. The fixture opens fresh storage
 * but leaves starting the sound to the test. A switch set early is held until StartSound and
 * applied then; a later one acts at once.
 */
#include "app/services/AudioSetting.h"
#include "app/services/StorageFixture.h"

#include "audio/AudioFixture.h"
#include "engine/core/StaticReset.h"
#include "services/accounts/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace {

using Client::AudioSetting;
using Client::Testing::FreshStorage;

/// The sound system is started only when the test says so, so that switches can be changed
/// before it is ready.
class SoundSwitches : public AudioTests::AudioTest {
protected:
    void SetUp() override { _storage.Use(); }
    // Runs the base fixture's set-up, which SetUp above leaves out on purpose; calling it there
    // would make the sound system ready before a test could change a switch.
    void StartSound() { AudioTests::AudioTest::SetUp(); }
    void TearDown() override {
        AudioTests::AudioTest::TearDown();
        _storage.Release();
    }
    FreshStorage _storage;
};

TEST_F(SoundSwitches, WithNothingStoredBothAreOnAndNothingIsMuted) {
    AudioSetting::Create();
    StartSound();
    EXPECT_TRUE(AudioSetting::Instance().SFXEnabled());
    EXPECT_TRUE(AudioSetting::Instance().BGMEnabled());
    EXPECT_FALSE(Controller().IsSfxMuted);
    EXPECT_FALSE(Controller().IsMusicMuted);
}

TEST_F(SoundSwitches, SoundSwitchedOffBeforeTheSoundSystemIsReadyIsMutedOnceItIsAndAfterARelaunch) {
    AudioSetting::Create();
    AudioSetting::Instance().SetSFXEnabled(false);
    StartSound();
    EXPECT_TRUE(Controller().IsSfxMuted);
    EXPECT_FALSE(Controller().IsMusicMuted);
    // Ended by hand, since the relaunch below resets static state. StartSound then starts it anew,
    // so the fixture's own TearDown again has one running system to end.
    AudioTests::AudioTest::TearDown();

    _storage.Relaunch();
    AudioSetting::Create();
    EXPECT_FALSE(AudioSetting::Instance().SFXEnabled()) << "the switch was stored";
    StartSound();
    EXPECT_TRUE(Controller().IsSfxMuted);
}

TEST_F(SoundSwitches, OffAndOnAgainBeforeTheSoundSystemIsReadyLeavesItUnmuted) {
    AudioSetting::Create();
    // Two changes while nothing is ready: were the first one replayed, or the second ignored, the
    // music would start muted.
    AudioSetting::Instance().SetBGMEnabled(false);
    AudioSetting::Instance().SetBGMEnabled(true);
    StartSound();
    EXPECT_FALSE(Controller().IsMusicMuted) << "the latest value wins";
    AudioSetting::Instance().SetBGMEnabled(false);
    EXPECT_TRUE(Controller().IsMusicMuted) << "once ready a change applies at once";
}

TEST_F(SoundSwitches, AStoredTwoReadsAsOff) {
    // Written straight to the preferences, past the setter, to get a value the switch itself would
    // not store. Only the music key is touched, so effects keep their default of on.
    Tech::Fernwick::PlayerPrefs::SetInt(AudioSetting::MusicKey, 2);
    AudioSetting::Create();
    EXPECT_FALSE(AudioSetting::Instance().BGMEnabled());
    EXPECT_TRUE(AudioSetting::Instance().SFXEnabled());
}

} // namespace
