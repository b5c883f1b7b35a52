#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine::Sound {

/// Decoded audio: interleaved 32-bit floats.
struct Pcm {
    std::vector<float> Samples;
    int Channels = 1;
    int SampleRate = 48000;

    size_t Frames() const { return Channels > 0 ? Samples.size() / size_t(Channels) : 0; }
    double Seconds() const { return SampleRate > 0 ? double(Frames()) / SampleRate : 0; }
};

/// Decodes WAV, Ogg Vorbis or FLAC bytes; null when the bytes are no audio file.
std::shared_ptr<Pcm> DecodeAudio(std::span<const uint8_t> bytes);
/// Reads an audio file from disk; null when it cannot be read.
std::shared_ptr<Pcm> DecodeAudioFile(const std::string& path);
/// The audio as one channel (the mean of its channels) at another sample rate, by linear
/// interpolation: what a capture device hands over when it plays a file.
std::vector<float> MonoAt(const Pcm& pcm, int sampleRate);
/// Writes 16-bit WAV (for tools and tests).
bool WriteWav(const std::string& path, const Pcm& pcm);

} // namespace Engine::Sound
