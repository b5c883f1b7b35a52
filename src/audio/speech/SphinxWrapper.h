#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Tech::Speech {

/// The one speech decoder of the process: started from a model folder, given the words to
/// listen for, and asked for the words heard in a buffer of 16-bit samples at 16000 Hz.
class SphinxWrapper {
public:
    static bool IsInitialized();
    /// Starts the decoder from `filepath` (ending in "/"): its "AcousticModel" folder and
    /// "dictionary.dic". A decoder that fails to start is logged as an error; every
    /// recognition then hears nothing.
    static void Startup(const std::string& filepath);
    /// The words to listen for, as grammar alternatives ("RED | BALL"). Words the dictionary
    /// lacks are left out; when the grammar is still refused the next decode hears nothing.
    static void SetWordList(const std::string& wordList);
    /// The words heard, each followed by one space, in spoken order.
    static std::string ProcessFile(std::span<const int16_t> samples);
    static void Delete();
};

} // namespace Tech::Speech
