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
    /// The words heard, each followed by one space, in spoken order. Every recording is heard
    /// from the same start: nothing heard before changes how it is heard.
    static std::string ProcessFile(std::span<const int16_t> samples);
    /// As above, for an answer to `sentence` (the dictionary's upper-case words, spaced): no
    /// words at all when the sentence fits the recording much worse than any phones would, or
    /// than the words heard do, as the words heard were then other speech made to fit the words
    /// listened for, or another sentence of them.
    static std::string ProcessFile(std::span<const int16_t> samples, const std::string& sentence);
    /// How much worse per frame (in the decoder's log units) the sentence may fit its stretch of
    /// the recording than the phone loop, once `HeardFitShare` of how much worse the heard words
    /// fitted is taken off. Measured with benchmarks/audio/listening_rates.py: no right answer
    /// that the words alone pass is lost there.
    static constexpr double MisfitThreshold = 27;
    static constexpr double HeardFitShare = 0.5;
    /// How much better per frame (in the same units) the words heard may fit the whole recording,
    /// silences and all, than the sentence does. Measured with the same benchmark: no right answer
    /// that the misfit passes is lost there.
    static constexpr double HeardLeadThreshold = 10;
    static void Delete();
};

} // namespace Tech::Speech
