/*
 * Builds a WAV file in two passes over one stream: blank bytes hold the header's place, the
 * samples follow, and the header is written over the blank once the length is known. The numbers
 * go out byte by byte, lowest first, so the result does not depend on the machine's byte order.
 * ReadToEnd stands apart and gathers a stream of unknown length into memory.
 */
#include "framework/general/WavHelper.h"

#include "engine/core/Errors.h"
#include "engine/platform/Storage.h"
#include "engine/sound/Pcm.h"

#include <cstring>

namespace Tech::General {

namespace {
void Put16(std::ostream& out, uint16_t value) {
    char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}
// Lowest byte first: 44100 (0xAC44) is written as 44 AC 00 00.
void Put32(std::ostream& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.put(static_cast<char>((value >> shift) & 0xFF));
}
} // namespace

std::fstream WavHelper::CreateEmpty(std::string_view filepath) {
    auto path = Engine::Storage::Inside(Engine::Storage::DataFolder(), filepath);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::fstream stream(path, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    if (!stream)
        throw Engine::Error("Could not create " + path.string());
    // Leaves the stream at byte 44, where ConvertAndWrite puts the first sample.
    const char header[HEADER_SIZE] = {};
    stream.write(header, HEADER_SIZE);
    return stream;
}

void WavHelper::ConvertAndWrite(std::ostream& stream, const Engine::Sound::AudioClip& clip) {
    // Every interleaved sample, so that the data matches the length the header gives
    // (channels x frames x 2 bytes) for stereo recordings too.
    const auto& samples = clip.Samples();
    // The smaller count wins, so a clip with fewer samples than its frames call for is not read
    // past its end.
    size_t count =
        std::min(samples.size(), clip.SampleFrames() * static_cast<size_t>(std::max(1, clip.Channels())));
    std::vector<char> bytes(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // The unsigned form keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE
        // FF.
        auto value = static_cast<uint16_t>(Engine::Sound::Int16Of(samples[i]));
        bytes[2 * i] = static_cast<char>(value & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(value >> 8);
    }
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WavHelper::WriteHeader(std::iostream& stream, const Engine::Sound::AudioClip& clip) {
    stream.seekp(0, std::ios::end);
    auto length = static_cast<uint32_t>(stream.tellp());
    auto channels = static_cast<uint16_t>(clip.Channels());
    auto rate = static_cast<uint32_t>(clip.Frequency());
    stream.seekp(0);
    stream.write("RIFF", 4);
    // The RIFF size leaves out its own tag and size field, 8 bytes. One second of mono at 44100 Hz
    // has 88200 data bytes, a file of 88244 and 88236 here.
    Put32(stream, length - 8);
    stream.write("WAVEfmt ", 8);
    Put32(stream, 16);
    Put16(stream, 1);
    Put16(stream, channels);
    Put32(stream, rate);
    Put32(stream, rate * channels * 2);
    Put16(stream, static_cast<uint16_t>(channels * 2));
    Put16(stream, 16);
    stream.write("data", 4);
    // Taken from the clip and not from the stream, so this must be the clip that ConvertAndWrite
    // was given.
    Put32(stream, static_cast<uint32_t>(channels * clip.SampleFrames() * 2));
    stream.flush();
}

std::vector<uint8_t> WavHelper::ReadToEnd(std::istream& stream) {
    auto start = stream.tellg();
    bool seekable = start != std::streampos(-1);
    if (seekable)
        stream.seekg(0);
    std::vector<uint8_t> buffer(4096);
    size_t used = 0;
    // The last, short read sets the fail state yet still delivers bytes, so the count decides and
    // not the stream. With 5000 bytes, the first read fills 4096, the buffer doubles, and the
    // second brings 904 and ends the loop.
    while (stream.read(reinterpret_cast<char*>(buffer.data() + used),
                       static_cast<std::streamsize>(buffer.size() - used)),
           stream.gcount() > 0) {
        used += static_cast<size_t>(stream.gcount());
        if (used == buffer.size())
            buffer.resize(buffer.size() * 2);
        if (!stream)
            break;
    }
    buffer.resize(used);
    if (seekable) {
        // Reaching the end left the fail bit set, and seekg would do nothing until it is cleared.
        stream.clear();
        stream.seekg(start);
    }
    return buffer;
}

} // namespace Tech::General
