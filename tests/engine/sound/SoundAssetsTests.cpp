/*
 * Checks how audio files turn into sounds, from the asset store down to single samples. The
 * fixture's tests write files into a temporary directory, mount it and load clips by address, a
 * good one and a damaged one. The remaining tests go to the decoders directly, with the samples
 * DecodeAudio16 gives as the common reference: the float decoding must agree with them, and so
 * must what PcmReader draws from a sound kept encoded.
 */
#include "engine/sound/SoundAssets.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/MainThread.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/Pcm.h"
#include "support/sound/BankBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class SoundAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's files.
        _root = fs::temp_directory_path() / ("wf-sound-assets-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root / "Words");
        Sound::Pcm tone;
        tone.SampleRate = 22050;
        tone.Samples.assign(22050 / 2, 0.25f);
        // A failure here skips the test's body, but TearDown still runs.
        ASSERT_TRUE(Sound::WriteWav((_root / "Words" / "Cat.wav").string(), tone));
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the directory is mounted. They open as an Ogg page does, but no valid page
        // follows.
        std::ofstream(_root / "Words" / "broken.ogg") << "OggS but not really";
        AssetStore::Mount(_root);
        Sound::SoundAssets::Register();
    }
    void TearDown() override {
        // Order matters: loading settles and the main thread's queue empties while the store and
        // its files still exist; only then do both go.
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

/// A sound bank keeps its sounds as 16-bit samples: a 16-bit file comes back exactly, and reads
/// as the same floats as the float decoding gives.
TEST(Pcm16, HoldsA16BitFileExactlyInHalfTheMemory) {
    auto path = fs::temp_directory_path() / ("wf-pcm16-" + std::to_string(::getpid()) + ".wav");
    Sound::Pcm source;
    source.Channels = 2;
    source.SampleRate = 22050;
    // Three stereo frames, with both ends of the 16-bit range and the smallest step above zero,
    // where a rounding or scaling slip would show.
    source.Samples16 = {0, 16384, -32768, 32767, -8192, 1};
    ASSERT_TRUE(Sound::WriteWav(path.string(), source));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);

    auto floats = Sound::DecodeAudio(bytes);
    auto packed = Sound::DecodeAudio16(bytes);
    ASSERT_TRUE(floats && packed);
    EXPECT_TRUE(packed->Samples.empty());
    EXPECT_EQ(packed->Samples16, source.Samples16);
    EXPECT_EQ(floats->Samples.size(), 6u);
    EXPECT_EQ(packed->Channels, 2);
    EXPECT_EQ(packed->SampleRate, 22050);
    EXPECT_EQ(packed->Frames(), 3u);
    // Compared for exact equality, so both decodings must scale a 16-bit value to a float in the
    // same way.
    for (size_t i = 0; i < floats->Count(); ++i)
        EXPECT_EQ(packed->At(i), floats->At(i)) << i;
    EXPECT_EQ(Sound::MonoAt(*packed, 22050), Sound::MonoAt(*floats, 22050));
    EXPECT_EQ(Sound::DecodeAudio16({}), nullptr);
    const uint8_t junk[] = {'O', 'g', 'g', 'S', 0, 1, 2, 3};
    EXPECT_EQ(Sound::DecodeAudio16(junk), nullptr);
}

/// A long compressed sound is kept as its file's bytes and read a block at a time, and reads the
/// same samples as it decodes to whole, in order, stepping back, jumping about and at its end; a
/// short one, or one that is not compressed, is decoded whole as before.
TEST(Pcm16, ALongCompressedSoundIsKeptEncodedAndReadsAsItDecodesWhole) {
    // The phase step grows from 0.01 radians a frame to about 0.0144 after 22,050 frames, and the
    // second channel runs at twice the phase, so a sample taken from the wrong frame or channel
    // differs.
    auto sweep = [](int channels, int rate, double seconds) {
        Sound::Pcm pcm;
        pcm.Channels = channels;
        pcm.SampleRate = rate;
        const size_t frames = size_t(seconds * rate);
        for (size_t f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c)
                pcm.Samples.push_back(0.4f *
                                      float(std::sin(double(f) * (0.01 + 1e-7 * double(f)) * (c + 1))));
        return pcm;
    };
    for (auto [channels, rate] : {std::pair{1, 22050}, std::pair{2, 44100}}) {
        SCOPED_TRACE(std::to_string(channels) + " channels at " + std::to_string(rate));
        const auto bytes = Sound::Testing::OggBytes(sweep(channels, rate, Sound::StreamedFromSeconds + 1));
        ASSERT_FALSE(bytes.empty());
        auto whole = Sound::DecodeAudio16(bytes);
        auto kept = Sound::DecodeAudioForPlaying(bytes);
        ASSERT_TRUE(whole && kept);
        ASSERT_TRUE(kept->IsEncoded());
        EXPECT_TRUE(kept->Samples16.empty() && kept->Samples.empty());
        EXPECT_EQ(kept->Encoded.size(), bytes.size());
        EXPECT_LT(kept->Encoded.size() * 2, whole->Samples16.size() * sizeof(int16_t));
        EXPECT_EQ(kept->Frames(), whole->Frames());
        EXPECT_EQ(kept->Channels, channels);
        EXPECT_EQ(kept->SampleRate, rate);

        // One reader serves all the passes, so each starts from wherever the last one left it.
        Sound::PcmReader reader(kept);
        // Never reset between passes: a mismatch in the first fails the later checks too, so the
        // first message is the telling one.
        size_t differ = 0;
        for (size_t i = 0; i < whole->Count(); ++i)
            differ += reader.At(i) != whole->At(i);
        EXPECT_EQ(differ, 0u) << "read in order";
        // The index is unsigned, so it is tested before it is decremented: a count of 3 visits 2,
        // 1, 0 and stops.
        for (size_t i = whole->Count(); i-- > 0;)
            differ += reader.At(i) != whole->At(i);
        EXPECT_EQ(differ, 0u) << "read backwards";
        std::mt19937 random(7);
        for (int n = 0; n < 100; ++n) {
            const size_t i = random() % whole->Count();
            differ += reader.At(i) != whole->At(i);
        }
        EXPECT_EQ(differ, 0u) << "read anywhere";
        EXPECT_EQ(reader.At(whole->Count()), 0.0f);
        EXPECT_EQ(reader.At(whole->Count() * 3), 0.0f);
    }
    const auto shortOgg = Sound::Testing::OggBytes(sweep(1, 22050, 2));
    auto shortKept = Sound::DecodeAudioForPlaying(shortOgg);
    ASSERT_TRUE(shortKept);
    EXPECT_FALSE(shortKept->IsEncoded());
    EXPECT_EQ(shortKept->Samples16, Sound::DecodeAudio16(shortOgg)->Samples16);
    // A place's loop as the banks bake it, 3.95 s, is kept as its bytes too.
    const auto placeLoop = Sound::Testing::OggBytes(sweep(1, 22050, 3.95));
    // 87,097 frames, just under 3.95 s: raising StreamedFromSeconds above that breaks this case.
    auto loopKept = Sound::DecodeAudioForPlaying(placeLoop);
    ASSERT_TRUE(loopKept);
    EXPECT_TRUE(loopKept->IsEncoded());
    EXPECT_EQ(loopKept->Frames(), Sound::DecodeAudio16(placeLoop)->Frames());
    // As long as the mono Ogg kept encoded above, so the format alone makes the difference.
    const auto longWav = Sound::Testing::WavBytes(sweep(1, 22050, Sound::StreamedFromSeconds + 1));
    auto wavKept = Sound::DecodeAudioForPlaying(longWav);
    ASSERT_TRUE(wavKept);
    EXPECT_FALSE(wavKept->IsEncoded());
    EXPECT_EQ(wavKept->Samples16, Sound::DecodeAudio16(longWav)->Samples16);
    const uint8_t junk[] = {'O', 'g', 'g', 'S', 0, 1, 2, 3};
    EXPECT_EQ(Sound::DecodeAudioForPlaying(junk), nullptr);
}

} // namespace
