#include "engine/sound/Pcm.h"

#include <algorithm>
#include <sndfile.h>

#include <cmath>
#include <cstring>

namespace Engine::Sound {

namespace {

struct MemoryFile {
    std::span<const uint8_t> Bytes;
    sf_count_t Offset = 0;
};

sf_count_t Length(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->Bytes.size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? file->Offset
                                           : sf_count_t(file->Bytes.size());
    sf_count_t target = base + offset;
    if (target < 0 || target > sf_count_t(file->Bytes.size()))
        return -1;
    file->Offset = target;
    return target;
}
sf_count_t Read(void* ptr, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t left = sf_count_t(file->Bytes.size()) - file->Offset;
    sf_count_t n = std::min(count, left);
    if (n > 0)
        std::memcpy(ptr, file->Bytes.data() + file->Offset, size_t(n));
    file->Offset += n;
    return n;
}
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->Offset; }

std::shared_ptr<Pcm> ReadAll(SNDFILE* file, const SF_INFO& info) {
    if (!file)
        return nullptr;
    auto pcm = std::make_shared<Pcm>();
    pcm->Channels = info.channels;
    pcm->SampleRate = info.samplerate;
    pcm->Samples.resize(size_t(info.frames) * size_t(info.channels));
    sf_count_t read = sf_readf_float(file, pcm->Samples.data(), info.frames);
    pcm->Samples.resize(size_t(std::max<sf_count_t>(read, 0)) * size_t(info.channels));
    sf_close(file);
    return pcm;
}

/// Reads in blocks of floats, so the whole sound is never held as floats.
std::shared_ptr<Pcm> ReadAll16(SNDFILE* file, const SF_INFO& info) {
    if (!file)
        return nullptr;
    auto pcm = std::make_shared<Pcm>();
    pcm->Channels = info.channels;
    pcm->SampleRate = info.samplerate;
    pcm->Samples16.reserve(size_t(std::max<sf_count_t>(info.frames, 0)) * size_t(info.channels));
    constexpr sf_count_t BlockFrames = 4096;
    std::vector<float> block(size_t(BlockFrames) * size_t(std::max(info.channels, 1)));
    while (true) {
        sf_count_t read = sf_readf_float(file, block.data(), BlockFrames);
        if (read <= 0)
            break;
        for (size_t i = 0; i < size_t(read) * size_t(info.channels); ++i)
            pcm->Samples16.push_back(
                int16_t(std::clamp(std::lrint(double(block[i]) * 32768.0), -32768l, 32767l)));
    }
    sf_close(file);
    return pcm;
}

template <class ReadFn>
std::shared_ptr<Pcm> DecodeBytes(std::span<const uint8_t> bytes, ReadFn read) {
    if (bytes.empty())
        return nullptr;
    MemoryFile memory{bytes, 0};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    return read(sf_open_virtual(&io, SFM_READ, &info, &memory), info);
}

} // namespace

std::shared_ptr<Pcm> DecodeAudio(std::span<const uint8_t> bytes) { return DecodeBytes(bytes, ReadAll); }

std::shared_ptr<Pcm> DecodeAudio16(std::span<const uint8_t> bytes) { return DecodeBytes(bytes, ReadAll16); }

std::shared_ptr<Pcm> DecodeAudioFile(const std::string& path) {
    SF_INFO info{};
    return ReadAll(sf_open(path.c_str(), SFM_READ, &info), info);
}

bool WriteWav(const std::string& path, const Pcm& pcm) {
    SF_INFO info{};
    info.channels = pcm.Channels;
    info.samplerate = pcm.SampleRate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    if (pcm.Samples.empty())
        sf_writef_short(file, pcm.Samples16.data(), sf_count_t(pcm.Frames()));
    else
        sf_writef_float(file, pcm.Samples.data(), sf_count_t(pcm.Frames()));
    sf_close(file);
    return true;
}

std::vector<float> MonoAt(const Pcm& pcm, int sampleRate) {
    const size_t frames = pcm.Frames();
    if (frames == 0 || pcm.SampleRate <= 0 || sampleRate <= 0)
        return {};
    std::vector<float> mono(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < pcm.Channels; ++c)
            sum += pcm.At(f * size_t(pcm.Channels) + size_t(c));
        mono[f] = sum / float(pcm.Channels);
    }
    if (pcm.SampleRate == sampleRate)
        return mono;
    const size_t count = size_t(double(frames) * sampleRate / pcm.SampleRate);
    std::vector<float> out(count);
    const double step = double(pcm.SampleRate) / sampleRate;
    for (size_t i = 0; i < count; ++i) {
        double at = double(i) * step;
        size_t left = std::min(size_t(at), frames - 1);
        size_t right = std::min(left + 1, frames - 1);
        float t = float(at - double(left));
        out[i] = mono[left] * (1.0f - t) + mono[right] * t;
    }
    return out;
}

} // namespace Engine::Sound
