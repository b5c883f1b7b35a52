/*
 * Makes sound data for tests and measures what comes out. Tone produces samples, WavBytes and
 * OggBytes encode them, and BankBuilder gathers encoded sounds, buses and events until Build joins
 * them into one block of bytes. LevelAt and Rms work on interleaved stereo output and take their
 * window in frames, not in single samples.
 */
#pragma once

// Builds sound banks in memory for the runtime's tests: a JSON description and float WAV
// sounds (or any audio file's bytes), laid out as the bank file is.

#include "engine/sound/Pcm.h"

#include <nlohmann/json.hpp>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Engine::Sound::Testing {

// Writes a 44 byte header and then the samples as they lie in memory. The header numbers are put
// out byte by byte, lowest first, as the format demands.
inline std::vector<uint8_t> WavBytes(const Pcm& pcm) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    uint32_t data = uint32_t(pcm.Samples.size() * 4);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, so it is 44 - 8 = 36 plus the data. One
    // second of mono at 48000 Hz has 192000 data bytes and a size of 192036.
    u32(36 + data);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    // Format 3 means floating point samples, which agrees with the 32 bits per sample below.
    u16(3);
    u16(uint16_t(pcm.Channels));
    u32(uint32_t(pcm.SampleRate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 384000 and 8.
    u32(uint32_t(pcm.SampleRate * pcm.Channels * 4));
    u16(uint16_t(pcm.Channels * 4));
    u16(32);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(data);
    size_t at = out.size();
    out.resize(at + data);
    std::memcpy(out.data() + at, pcm.Samples.data(), data);
    return out;
}

/// The float samples of `pcm` as Ogg Vorbis bytes (written through a file of the temporary
/// folder, which is removed again); empty when they cannot be written.
inline std::vector<uint8_t> OggBytes(const Pcm& pcm) {
    // The process id keeps test programs running side by side from writing the same file.
    const auto path = std::filesystem::temp_directory_path() / ("wf-ogg-" + std::to_string(::getpid()) + "-" +
                                                                std::to_string(pcm.Samples.size()) + ".ogg");
    SF_INFO info{};
    info.channels = pcm.Channels;
    info.samplerate = pcm.SampleRate;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return {};
    // This call counts frames, each holding one sample per channel.
    sf_writef_float(file, pcm.Samples.data(), sf_count_t(pcm.Frames()));
    // Closing writes out what the encoder still holds, so it has to come before the file is read.
    sf_close(file);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

/// A mono sine of `seconds` at `hz`.
inline Pcm Tone(double hz, double seconds, float amplitude = 0.5f, int rate = 48000) {
    Pcm pcm;
    pcm.SampleRate = rate;
    pcm.Samples.resize(size_t(seconds * rate));
    for (size_t i = 0; i < pcm.Samples.size(); ++i)
        pcm.Samples[i] = amplitude * float(std::sin(2 * M_PI * hz * double(i) / rate));
    return pcm;
}

// Collects the description in _json and the encoded sounds, end to end, in _data. The adding
// methods return the builder so that calls can be chained.
class BankBuilder {
public:
    explicit BankBuilder(std::string name) {
        _json = {{"name", std::move(name)}, {"sounds", nlohmann::json::object()}};
    }

    BankBuilder& Sound(const std::string& name, const Pcm& pcm) { return Sound(name, WavBytes(pcm)); }
    /// A sound as the bytes of an audio file.
    BankBuilder& Sound(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The offset counts from the start of the sound data and is taken before the bytes are
        // added: after a first sound of 100 bytes, the second gets offset 100. Reusing a name
        // replaces its entry, while the earlier bytes stay in the data.
        _json["sounds"][name] = {{"offset", _data.size()}, {"size", bytes.size()}};
        _data.insert(_data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    BankBuilder& Bus(const std::string& id, const std::string& path, const std::string& parent = {}) {
        nlohmann::json bus = {{"id", id}, {"path", path}};
        if (!parent.empty())
            bus["parent"] = parent;
        // The first push turns the missing entry into an array, so a bank without buses has no
        // such key; events work the same way.
        _json["buses"].push_back(bus);
        return *this;
    }
    BankBuilder& Event(nlohmann::json event) {
        _json["events"].push_back(std::move(event));
        return *this;
    }

    // The layout is 8 fixed bytes, the length of the JSON text in 4 bytes with the lowest first,
    // the text, then the sound data. With 200 bytes of text the data begins at byte 212, so a
    // sound at offset 100 starts at byte 312. The builder is left unchanged and can be added to
    // and built again.
    std::vector<uint8_t> Build() const {
        std::string text = _json.dump();
        std::vector<uint8_t> out{'W', 'F', 'S', 'B', 1, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(text.size() >> (8 * i)));
        out.insert(out.end(), text.begin(), text.end());
        out.insert(out.end(), _data.begin(), _data.end());
        return out;
    }

private:
    nlohmann::json _json;
    std::vector<uint8_t> _data;
};

/// Level of one frequency in a channel of interleaved stereo (Goertzel), as an amplitude.
inline double LevelAt(const std::vector<float>& stereo, int channel, double hz, size_t from, size_t count,
                      int rate = 48000) {
    // The angle w is the phase step per sample, and s1 and s2 hold the last two filter states.
    double w = 2 * M_PI * hz / rate, coeff = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (size_t i = from; i < from + count && 2 * i + 1 < stereo.size(); ++i) {
        double s = stereo[2 * i + size_t(channel)] + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // A sine of amplitude A over whole periods leaves a magnitude of A * count / 2, so this
    // scaling gives A back: 12000 over 48000 frames is 0.5. Rounding can push the power just below
    // zero, where the root would not be a number. The window should be non-empty and lie inside
    // the buffer, as count is the divisor.
    return 2 * std::sqrt(std::max(power, 0.0)) / double(count);
}

// Takes both channels together and divides by the samples really read, so a window running past
// the end is averaged over what is there, and an empty one gives 0. A sine of amplitude 0.5 in
// both channels gives about 0.354.
inline double Rms(const std::vector<float>& stereo, size_t from, size_t count) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = 2 * from; i < 2 * (from + count) && i < stereo.size(); ++i, ++n)
        sum += double(stereo[i]) * stereo[i];
    return n ? std::sqrt(sum / double(n)) : 0;
}

} // namespace Engine::Sound::Testing
