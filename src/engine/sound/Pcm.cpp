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

constexpr sf_count_t BlockFrames = 4096;

/// Decodes up to `BlockFrames` frames from where the file stands into `out`, in the 16-bit form
/// (rounded and clipped to full scale), through `floats`; the frames read, 0 at the end.
sf_count_t ReadBlock16(SNDFILE* file, int channels, std::vector<float>& floats, std::vector<int16_t>& out) {
    floats.resize(size_t(BlockFrames) * size_t(std::max(channels, 1)));
    sf_count_t read = sf_readf_float(file, floats.data(), BlockFrames);
    if (read <= 0)
        return 0;
    for (size_t i = 0; i < size_t(read) * size_t(channels); ++i)
        out.push_back(int16_t(std::clamp(std::lrint(double(floats[i]) * 32768.0), -32768l, 32767l)));
    return read;
}

/// Reads in blocks of floats, so the whole sound is never held as floats.
std::shared_ptr<Pcm> ReadAll16(SNDFILE* file, const SF_INFO& info) {
    if (!file)
        return nullptr;
    auto pcm = std::make_shared<Pcm>();
    pcm->Channels = info.channels;
    pcm->SampleRate = info.samplerate;
    pcm->Samples16.reserve(size_t(std::max<sf_count_t>(info.frames, 0)) * size_t(info.channels));
    std::vector<float> block;
    while (ReadBlock16(file, info.channels, block, pcm->Samples16) > 0) {
    }
    sf_close(file);
    return pcm;
}

SF_VIRTUAL_IO MemoryIo{Length, Seek, Read, Write, Tell};

template <class ReadFn>
std::shared_ptr<Pcm> DecodeBytes(std::span<const uint8_t> bytes, ReadFn read) {
    if (bytes.empty())
        return nullptr;
    MemoryFile memory{bytes, 0};
    SF_INFO info{};
    return read(sf_open_virtual(&MemoryIo, SFM_READ, &info, &memory), info);
}

} // namespace

std::shared_ptr<Pcm> DecodeAudioForPlaying(std::span<const uint8_t> bytes) {
    return DecodeBytes(bytes, [bytes](SNDFILE* file, const SF_INFO& info) -> std::shared_ptr<Pcm> {
        if (!file)
            return nullptr;
        const int type = info.format & SF_FORMAT_TYPEMASK;
        const bool compressed = type == SF_FORMAT_OGG || type == SF_FORMAT_FLAC;
        if (!compressed || info.channels <= 0 || info.samplerate <= 0 ||
            double(info.frames) < StreamedFromSeconds * info.samplerate)
            return ReadAll16(file, info);
        sf_close(file);
        auto pcm = std::make_shared<Pcm>();
        pcm->Channels = info.channels;
        pcm->SampleRate = info.samplerate;
        pcm->EncodedFrames = size_t(info.frames);
        pcm->Encoded.assign(bytes.begin(), bytes.end());
        return pcm;
    });
}

struct PcmReader::State {
    std::shared_ptr<const Pcm> Sound;
    MemoryFile Memory;
    SNDFILE* File = nullptr;
    int Channels = 1;
    sf_count_t Next = 0; ///< the frame the decoder stands at
    /// The block last decoded and the one before it, each with its first frame.
    std::vector<int16_t> Blocks[2];
    sf_count_t Starts[2] = {-1, -1};
    int Newest = 0;
    std::vector<float> Floats;

    ~State() { Close(); }
    void Close() {
        if (File)
            sf_close(File);
        File = nullptr;
    }
    /// Opens the sound's bytes, the decoder at the first frame.
    bool Open() {
        Close();
        Memory = MemoryFile{Sound->Encoded, 0};
        SF_INFO info{};
        File = sf_open_virtual(&MemoryIo, SFM_READ, &info, &Memory);
        Channels = std::max(info.channels, 1);
        Next = 0;
        return File != nullptr;
    }
    /// Back to the first frame: a seek there lands exactly and costs next to nothing, where
    /// opening the bytes again sets the decoder up anew (some 0.5 ms for a Vorbis file, at every
    /// turn of a loop).
    bool Rewind() {
        if (File && sf_seek(File, 0, SEEK_SET) == 0) {
            Next = 0;
            return true;
        }
        return Open();
    }
    const int16_t* Find(sf_count_t frame, size_t sample) const {
        for (int b : {Newest, 1 - Newest})
            if (Starts[b] >= 0 && frame >= Starts[b] &&
                frame < Starts[b] + sf_count_t(Blocks[b].size() / size_t(Channels)))
                return &Blocks[b][size_t(frame - Starts[b]) * size_t(Channels) + sample];
        return nullptr;
    }
};

PcmReader::PcmReader(std::shared_ptr<const Pcm> pcm) : _state(std::make_unique<State>()) {
    _state->Sound = std::move(pcm);
    if (_state->Sound && _state->Sound->IsEncoded())
        _state->Open();
}

PcmReader::~PcmReader() = default;

float PcmReader::At(size_t i) {
    auto& s = *_state;
    if (!s.File)
        return 0;
    const auto frame = sf_count_t(i / size_t(s.Channels));
    const size_t sample = i % size_t(s.Channels);
    if (const int16_t* held = s.Find(frame, sample))
        return float(*held) * (1.0f / 32768.0f);
    if (frame >= sf_count_t(s.Sound->EncodedFrames))
        return 0;
    // The decoder only runs forward, as a whole decoding does, so that every sample comes out
    // the same (a seek in a compressed file can land off the frame asked for): a block behind it
    // goes back to the first frame, and the frames up to the block asked for are decoded and
    // passed over. Blocks start at whole multiples of their length, so a block holds the frames
    // just before the one asked for as well.
    const sf_count_t start = frame - frame % BlockFrames;
    if (start < s.Next && !s.Rewind())
        return 0;
    while (s.Next < start) {
        s.Floats.resize(size_t(BlockFrames) * size_t(s.Channels));
        const sf_count_t skipped =
            sf_readf_float(s.File, s.Floats.data(), std::min(BlockFrames, start - s.Next));
        if (skipped <= 0)
            return 0;
        s.Next += skipped;
    }
    const int slot = s.Starts[s.Newest] < 0 ? s.Newest : 1 - s.Newest;
    s.Blocks[slot].clear();
    const sf_count_t read = ReadBlock16(s.File, s.Channels, s.Floats, s.Blocks[slot]);
    if (read <= 0) {
        s.Starts[slot] = -1;
        return 0;
    }
    s.Starts[slot] = s.Next;
    s.Next += read;
    s.Newest = slot;
    const int16_t* held = s.Find(frame, sample);
    return held ? float(*held) * (1.0f / 32768.0f) : 0.0f;
}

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
