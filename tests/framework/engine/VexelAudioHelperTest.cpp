/*
 * Checks how an audio key becomes a file path and a length in milliseconds, with real files in a
 * temporary folder. SetUp writes the files, mounts the folder and maps the keys; lengths arrive
 * asynchronously, so a test asks first, then runs Frames and only then reads the future.
 */
#include "framework/engine/VexelAudioHelper.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Transient.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/MainThread.h"
#include "engine/sound/Pcm.h"
#include "engine/sound/SoundAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Client::Assets::AudioHelperTest {
enum class Sounds { Chime = 0, Broken = 1, Picture = 2, Unmapped = 3 };
BOOST_DESCRIBE_ENUM(Sounds, Chime, Broken, Picture, Unmapped)
} // namespace Client::Assets::AudioHelperTest

namespace {

namespace fs = std::filesystem;
using Client::Assets::AudioHelperTest::Sounds;
using Tech::Vexel::Audio::VexelAudioHelper;

class AudioHelperTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _root = fs::temp_directory_path() / ("wf-audio-helper-" + std::to_string(::getpid()));
        fs::create_directories(_root / "Assets" / "Sounds");
        Engine::Sound::Pcm chime;
        chime.SampleRate = 22050;
        // 22050 + 11025 = 33075 samples at 22050 per second last 1.5 s, the 1500 ms expected
        // below.
        chime.Samples.assign(22050 + 22050 / 2, 0.1f); // 1.5 s
        ASSERT_TRUE(Engine::Sound::WriteWav((_root / "Assets/Sounds/Chime.wav").string(), chime));
        // The file exists but cannot be decoded. The temporary stream closes at the end of this
        // statement, so the text is on disk before the folder is mounted.
        std::ofstream(_root / "Assets/Sounds/Broken.ogg") << "not audio";
        Engine::AssetStore::Mount(_root);
        Engine::Sound::SoundAssets::Register();
        Tech::Vexel::Assets::Asset::Mappings mappings;
        mappings.Set(Sounds::Chime, {"Assets/Sounds/Chime.wav"});
        mappings.Set(Sounds::Broken, {"Assets/Sounds/Broken.ogg"});
        // This key has a path, but not to an audio file. Unmapped gets no entry at all, and its
        // look-up therefore throws instead of returning an empty path.
        mappings.Set(Sounds::Picture, {"Assets/Sounds/Chime.png"});
        Tech::Vexel::Assets::Asset::SetAssetMappings(std::move(mappings), "en-uk");
    }
    void TearDown() override {
        // Loads still under way are finished and their queued callbacks run before the store is
        // reset and the files are removed.
        Engine::AssetStore::WaitIdle();
        Engine::MainThread::Drain();
        Engine::AssetStore::Reset();
        fs::remove_all(_root);
    }
    static void Frames(int count) {
        // Each round lets the loads finish, delivers their results, steps the transients and frees
        // deleted objects last, so what ends during a step lasts until that round is over.
        for (int i = 0; i < count; ++i) {
            Engine::AssetStore::WaitIdle();
            Engine::MainThread::Drain();
            Tech::Flow::Transient::StepAll();
            Engine::Object::FreePending();
        }
    }
    fs::path _root;
};

TEST_F(AudioHelperTest, AKeyGivesItsFileAndItsLengthInMilliseconds) {
    fs::path file = VexelAudioHelper::GetAudioPath(Engine::EnumKey(Sounds::Chime));
    EXPECT_TRUE(fs::equivalent(file, _root / "Assets/Sounds/Chime.wav")) << file;
    auto length = VexelAudioHelper::GetDurationForAudioClip(Engine::EnumKey(Sounds::Chime));
    Frames(5);
    ASSERT_TRUE(length->Available());
    EXPECT_EQ(length->Value(), 1500);
}

TEST_F(AudioHelperTest, WhatIsNoAudioGivesNothingAndNeverLeavesAWaiterHanging) {
    EXPECT_EQ(VexelAudioHelper::GetAudioPath(std::nullopt), "");
    EXPECT_EQ(VexelAudioHelper::GetAudioPath(Engine::EnumKey(Sounds::Picture)), "") << "no audio path";
    EXPECT_THROW(VexelAudioHelper::GetAudioPath(Engine::EnumKey(Sounds::Unmapped)),
                 Engine::InvalidArgumentError);
    auto broken = VexelAudioHelper::GetDurationForAudioClip(Engine::EnumKey(Sounds::Broken));
    Frames(5);
    // A failed load ends the future without a value, so waiters go on but must check Available
    // before reading Value.
    EXPECT_TRUE(broken->IsDeleted());
    EXPECT_FALSE(broken->Available());
}

} // namespace
