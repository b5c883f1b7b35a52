#include "engine/video/VideoDecoder.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using Engine::Video::VideoDecoder;

std::string Video(const char* size) {
    std::ifstream file(std::string(WF_CONTENT_NETWORK_DIR) + "/LiveVideos/RainbowColours/" + size + ".mp4",
                       std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// The pixel at (x, y) counted from the top left, of rows kept bottom first.
std::array<uint8_t, 4> PixelAt(const std::vector<uint8_t>& rgba, int width, int height, int x, int y) {
    const size_t at = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

TEST(VideoDecoder, EachSizeGivesTheFrameOfTheMomentAskedForAndGoesBackWhenAsked) {
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"sd", {480, 270}}, {"hd", {640, 360}}, {"uhd", {960, 540}}};
    for (const auto& [name, size] : sizes) {
        const auto bytes = Video(name);
        ASSERT_FALSE(bytes.empty()) << name << " was not built";
        VideoDecoder video(bytes, name);
        EXPECT_EQ(video.Width(), size.first) << name;
        EXPECT_EQ(video.Height(), size.second) << name;
        EXPECT_GT(video.Duration(), 8.0) << name;
    }

    VideoDecoder video(Video("sd"), "sd");
    std::vector<uint8_t> first, later, again;
    ASSERT_TRUE(video.FrameAt(0, first));
    ASSERT_EQ(first.size(), size_t(480 * 270 * 4));
    // The top of every scene is the sky, bluer than it is red, and fully opaque.
    const auto sky = PixelAt(first, 480, 270, 240, 2);
    EXPECT_GT(sky[2], sky[0]);
    EXPECT_EQ(sky[3], 255);
    // The same moment again writes nothing new.
    std::vector<uint8_t> untouched;
    EXPECT_FALSE(video.FrameAt(0.01, untouched));
    EXPECT_TRUE(untouched.empty());

    ASSERT_TRUE(video.FrameAt(4.0, later));
    EXPECT_LE(video.FrameTime(), 4.0);
    EXPECT_GT(video.FrameTime(), 3.5);
    EXPECT_NE(first, later) << "a later scene shows another picture";

    // Back to the start: decoding begins again and gives the first picture.
    ASSERT_TRUE(video.FrameAt(0, again));
    EXPECT_DOUBLE_EQ(video.FrameTime(), 0.0);
    EXPECT_EQ(again, first);

    // Past the end the last frame stays.
    ASSERT_TRUE(video.FrameAt(video.Duration() + 5, later));
    EXPECT_LE(video.FrameTime(), video.Duration());
    EXPECT_FALSE(video.FrameAt(video.Duration() + 9, later));
}

TEST(VideoDecoder, TheSoundTrackIsTheNarratorsVoiceAsLongAsThePictures) {
    VideoDecoder video(Video("sd"), "sd");
    auto sound = video.DecodeSound();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Channels, 1);
    EXPECT_EQ(sound->SampleRate, 44100);
    EXPECT_NEAR(sound->Seconds(), video.Duration(), 0.5);
    float loudest = 0;
    for (float sample : sound->Samples)
        loudest = std::max(loudest, std::abs(sample));
    EXPECT_GT(loudest, 0.05f);
    EXPECT_LE(loudest, 1.01f);
}

TEST(VideoDecoder, BytesThatAreNoVideoAreRefusedNamingTheFile) {
    const std::string cases[] = {std::string(), "not a video at all", std::string(4096, '\0'),
                                 Video("sd").substr(0, 600)};
    for (const auto& bytes : cases) {
        try {
            VideoDecoder video(bytes, "lesson.mp4");
            // A file cut short may open; it must then give at most what it holds, safely.
            std::vector<uint8_t> frame;
            video.FrameAt(1.0, frame);
            EXPECT_TRUE(frame.empty() || frame.size() == size_t(video.Width() * video.Height() * 4));
        } catch (const Engine::InvalidArgumentError& error) {
            EXPECT_NE(std::string(error.what()).find("lesson.mp4"), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(VideoDecoder("not a video at all", "x"), Engine::InvalidArgumentError);
}

} // namespace
