#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine::Sound {

/// Decoded audio: interleaved samples, as 32-bit floats or, in half the memory, as 16-bit
/// integers; one of the two lists is empty. A sound bank keeps its sounds in the 16-bit form,
/// which holds their 16-bit sources exactly, but for its long compressed ones: those keep their
/// file's bytes (`Encoded`, with both lists empty) and are decoded as they play (`PcmReader`).
struct Pcm {
    std::vector<float> Samples;
    std::vector<int16_t> Samples16;
    std::vector<uint8_t> Encoded;
    size_t EncodedFrames = 0;
    int Channels = 1;
    int SampleRate = 48000;

    bool IsEncoded() const { return !Encoded.empty(); }
    size_t Count() const {
        return IsEncoded()       ? EncodedFrames * size_t(std::max(Channels, 0))
               : Samples.empty() ? Samples16.size()
                                 : Samples.size();
    }
    /// Sample `i` of either decoded form, full scale at 1 (an encoded sound is read through a
    /// `PcmReader`).
    float At(size_t i) const {
        return Samples.empty() ? float(Samples16[i]) * (1.0f / 32768.0f) : Samples[i];
    }
    size_t Frames() const { return Channels > 0 ? Count() / size_t(Channels) : 0; }
    double Seconds() const { return SampleRate > 0 ? double(Frames()) / SampleRate : 0; }
};

/// A float sample (full scale at 1) as a 16-bit one, as recordings are handed on and written:
/// times 32767, truncated toward zero. A sample beyond full scale is clipped to it first, so
/// that a loud peak stays loud on its own side instead of wrapping round to the other.
inline int16_t Int16Of(float sample) {
    return sample == sample ? int16_t(std::clamp(sample, -1.0f, 1.0f) * 32767.0f) : int16_t(0);
}

/// Decodes WAV, Ogg Vorbis or FLAC bytes; null when the bytes are no audio file.
std::shared_ptr<Pcm> DecodeAudio(std::span<const uint8_t> bytes);
/// The same into the 16-bit form (`Samples16`), rounded and clipped to full scale.
std::shared_ptr<Pcm> DecodeAudio16(std::span<const uint8_t> bytes);
/// A sound as a bank keeps it: a compressed file (Ogg Vorbis, FLAC) of at least
/// `StreamedFromSeconds` keeps its bytes, to be decoded as it plays; anything else is decoded
/// whole, as `DecodeAudio16` does. Null when the bytes are no audio file.
std::shared_ptr<Pcm> DecodeAudioForPlaying(std::span<const uint8_t> bytes);
/// A place's loop (4 s), a spoken line or music is kept as its bytes, a sixth to a seventh of its
/// samples; the short sounds, which start often and many at once, are decoded whole.
inline constexpr double StreamedFromSeconds = 3;

/// Reads an encoded sound's samples, exactly as `DecodeAudio16` decodes them whole, a block at a
/// time: reads in order decode the next block as they pass the end of the one held (the block
/// before is kept, for a read that steps back across the edge); a read further on decodes up to
/// its block, and one behind both blocks starts the decoding again from the first frame.
class PcmReader {
public:
    explicit PcmReader(std::shared_ptr<const Pcm> pcm);
    ~PcmReader();
    PcmReader(const PcmReader&) = delete;
    PcmReader& operator=(const PcmReader&) = delete;
    /// Sample `i`, full scale at 1; 0 past the end and where the bytes cannot be decoded.
    float At(size_t i);

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// Reads an audio file from disk; null when it cannot be read.
std::shared_ptr<Pcm> DecodeAudioFile(const std::string& path);
/// The audio as one channel (the mean of its channels) at another sample rate, by linear
/// interpolation: what a capture device hands over when it plays a file.
std::vector<float> MonoAt(const Pcm& pcm, int sampleRate);
/// Writes 16-bit WAV (for tools and tests).
bool WriteWav(const std::string& path, const Pcm& pcm);

} // namespace Engine::Sound
