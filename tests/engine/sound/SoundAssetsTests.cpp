#include "engine/sound/SoundAssets.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/MainThread.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/Pcm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class SoundAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("wf-sound-assets-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root / "Words");
        Sound::Pcm tone;
        tone.SampleRate = 22050;
        tone.Samples.assign(22050 / 2, 0.25f);
        ASSERT_TRUE(Sound::WriteWav((_root / "Words" / "Cat.wav").string(), tone));
        std::ofstream(_root / "Words" / "broken.ogg") << "OggS but not really";
        AssetStore::Mount(_root);
        Sound::SoundAssets::Register();
    }
    void TearDown() override {
        AssetStore::WaitIdle();
        MainThread::Drain();
        AssetStore::Reset();
        fs::remove_all(_root);
    }
    fs::path _root;
};

TEST_F(SoundAssetsTest, AnAudioFileLoadsAsAClipNamedAfterIt) {
    auto clip = AssetStore::Load<Sound::AudioClip>("words/cat.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name, "cat"); // addresses are lower case
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3f);
    AssetStore::Release("words/cat.wav");
}

TEST_F(SoundAssetsTest, ADamagedFileIsAnErrorNamingItsAddress) {
    try {
        AssetStore::Load<Sound::AudioClip>("words/broken.ogg");
        FAIL() << "a damaged clip loaded";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.Address(), "words/broken.ogg");
    }
}

} // namespace
