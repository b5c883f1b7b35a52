// The pitch of a voice in a recording.

#include "engine/sound/Pitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace Engine::Sound {
namespace {

constexpr int Rate = 16000;

/// A voiced sound: a fundamental with harmonics whose strengths are given, from the second on,
/// for `seconds`, with silence of half a second either side and noise of `noise` under it all,
/// brown (white noise summed, so its low frequencies are far the strongest, as in a rumble) or
/// white.
std::vector<int16_t> Voice(double pitch, std::vector<double> harmonics, double seconds, double noise = 0,
                           bool brown = true) {
    std::vector<int16_t> out(size_t((seconds + 1) * Rate));
    std::mt19937 random(7);
    std::normal_distribution<double> hiss(0, 0.3);
    double summed = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / Rate;
        double v = 0;
        if (t >= 0.5 && t < 0.5 + seconds) {
            v = std::sin(2 * M_PI * pitch * t);
            for (size_t h = 0; h < harmonics.size(); ++h)
                v += harmonics[h] * std::sin(2 * M_PI * pitch * double(h + 2) * t);
            v *= 0.3;
        }
        const double white = hiss(random);
        summed = 0.998 * summed + 0.06 * white;
        v += noise * (brown ? summed : white);
        out[i] = int16_t(std::clamp(std::lround(v * 32767), -32768L, 32767L));
    }
    return out;
}

// The fundamental of a voice, low or high, whether its harmonics are weaker or stronger than it
// (a period twice as long repeats as well, and must not be taken for an octave below), and with
// noise under it.
TEST(Pitch, IsTheFundamentalOfTheVoicedStretches) {
    const struct {
        double Pitch;
        std::vector<double> Harmonics;
        double Noise;
    } cases[] = {{110, {0.5, 0.3, 0.2}, 0},      {220, {0.5, 0.3}, 0},    {340, {0.4}, 0},
                 {250, {1.5, 0.8, 0.6, 0.4}, 0}, {180, {0.6, 0.3}, 0.03}, {520, {}, 0}};
    for (const auto& c : cases) {
        const auto pitch = MedianPitch(Voice(c.Pitch, c.Harmonics, 1.5, c.Noise), Rate);
        ASSERT_TRUE(pitch) << c.Pitch;
        EXPECT_NEAR(*pitch, c.Pitch, c.Pitch * 0.02) << c.Pitch;
    }
}

// Silence, noise alone and a voiced stretch too short to be speech have no pitch.
TEST(Pitch, NoiseSilenceAndATapHaveNone) {
    EXPECT_FALSE(MedianPitch(std::vector<int16_t>(3 * Rate, 0), Rate));
    for (bool brown : {true, false})
        for (double noise : {0.05, 0.2, 0.6})
            EXPECT_FALSE(MedianPitch(Voice(200, {}, 0, noise, brown), Rate))
                << noise << (brown ? ", brown" : ", white");
    EXPECT_FALSE(MedianPitch(Voice(200, {0.5}, 0.05), Rate));
    EXPECT_FALSE(MedianPitch(std::vector<int16_t>(100, 1000), Rate));
}

} // namespace
} // namespace Engine::Sound
