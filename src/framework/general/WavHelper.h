#pragma once

#include "engine/sound/AudioClip.h"

#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

namespace Tech::General {

/// Writes a recording as a 16-bit PCM WAV file: CreateEmpty, ConvertAndWrite, then
/// WriteHeader, which reads the stream's length and so comes last.
class WavHelper {
public:
    static constexpr int HEADER_SIZE = 44;

    /// A file below the application's data folder (a relative name that stays inside it),
    /// created or emptied, with room for the header.
    static std::fstream CreateEmpty(std::string_view filepath);
    /// The clip's interleaved samples as 16-bit integers (`Engine::Sound::Int16Of`), at the stream's
    /// position.
    static void ConvertAndWrite(std::ostream& stream, const Engine::Sound::AudioClip& clip);
    static void WriteHeader(std::iostream& stream, const Engine::Sound::AudioClip& clip);
    /// Every byte of the stream; a seekable stream is read from its start and keeps its position.
    static std::vector<uint8_t> ReadToEnd(std::istream& stream);
};

} // namespace Tech::General
