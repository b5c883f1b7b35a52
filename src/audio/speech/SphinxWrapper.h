#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tech::Speech {

class PronunciationDictionary;

/// The one speech decoder of the process: started from a model folder, given the words to
/// listen for, and asked for the words heard in a buffer of 16-bit samples at 16000 Hz.
class SphinxWrapper {
public:
    static bool IsInitialized();
    /// The decoder hears one recording at a time: whoever uses it, on whatever thread, holds
    /// this lock throughout (a judgement for all its hearings, so none of another comes between
    /// them and each starts from the state the last one left). Starting and deleting the decoder
    /// take it too, so it is never freed under a hearing.
    [[nodiscard]] static std::unique_lock<std::mutex> Use();
    /// Starts the decoder from `filepath` (ending in "/"): its "AcousticModel" folder. The
    /// decoder starts with no words: it learns each word the first time it is listened for,
    /// from the dictionary given to `SetPronunciations`. A decoder that fails to start is
    /// logged as an error; every recognition then hears nothing.
    static void Startup(const std::string& filepath);
    /// Where the decoder learns the words it is asked to listen for (the recogniser's
    /// dictionary, read from "dictionary.dic"); null while there is none, and then no word is
    /// known. The dictionary must outlive its use here.
    static void SetPronunciations(const PronunciationDictionary* dictionary);
    static const PronunciationDictionary* PronunciationsInUse();
    /// The words to listen for, as grammar alternatives ("RED | BALL"). Words the dictionary
    /// lacks are left out; when the grammar is still refused the next decode hears nothing.
    static void SetWordList(const std::string& wordList);
    /// The words heard, each followed by one space, in spoken order. Every recording is heard
    /// from the same start: nothing heard before changes how it is heard.
    static std::string ProcessFile(std::span<const int16_t> samples);
    /// How a recording is heard: framed as the model was trained, or framed more often
    /// (`SlowedFrameRate`, more often still, `SlowerFrameRate`, or most often,
    /// `SlowestFrameRate`), as though it had been said that much slower at the same pitch.
    enum class Pace { AsRecorded, Slowed, Slower, Slowest };
    /// As above, for an answer to `sentence` (the dictionary's upper-case words, spaced): no
    /// words at all when the sentence fits the recording much worse than any phones would, than
    /// the words heard do, or than the words listened for with any phones beside them, as the
    /// words heard were then other speech made to fit the words listened for, or another
    /// sentence of them.
    /// `rivals` are the other sentences the game may ask for, spelt as `sentence` is: no words
    /// either when one of them, whole, fits the recording clearly better than the sentence does,
    /// as the child then said that one. A rival whose words all come in the sentence, in order, or
    /// that holds all the sentence's words in order, is part of it or more of it, not another.
    /// Every search of the hearing hears the recording at `pace`.
    static std::string ProcessFile(std::span<const int16_t> samples, const std::string& sentence,
                                   const std::vector<std::string>& rivals = {}, Pace pace = Pace::AsRecorded);
    /// Frames a second as a slowed hearing frames the recording, against the model's 100: each of
    /// the model's phones takes at least three frames, so a phone said in under 30 ms is not heard
    /// as itself; framed every 8 ms it may take 24 ms, as the recording slowed to 0.8 of its length
    /// at the same pitch would.
    static constexpr int SlowedFrameRate = 125;
    /// Frames a second as a slower hearing frames the recording: every 6 ms, as the recording
    /// slowed to 0.6 of its length at the same pitch would be framed. Fast speech that the slowed
    /// hearing misses is often heard so.
    static constexpr int SlowerFrameRate = 167;
    /// Frames a second as the slowest hearing frames the recording, read when the decoder starts:
    /// every 4 ms, as the recording slowed to 0.4 of its length at the same pitch would be framed.
    /// Some fast speech that the slower hearing misses is heard so. Set with
    /// benchmarks/audio/listening_rates.py on every other sentence, the rest held out.
    static inline int SlowestFrameRate = 250;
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
    /// How much better per frame (in the same units) the best of the rivals, whole, may fit the
    /// whole recording than the sentence does. Measured with the same benchmark: no right answer
    /// that the misfit and the lead pass is lost there.
    static constexpr double RivalLeadThreshold = 4;
    /// How much better per frame (in the same units) the words listened for, with any phones
    /// beside them, may fit the whole recording than the sentence does. Set with the same
    /// benchmark on every other sentence, the rest held out: it keeps all but the hardest few
    /// synthetic voices' right answers (pitched up, with noise) that the misfit and the lead pass.
    static constexpr double BackgroundLeadThreshold = 8;
    /// How likely each phone is there beside one of the words listened for: unlikely enough that
    /// a word said, however unclearly, is heard as itself.
    static constexpr double PhoneWordWeight = 1e-5;
    /// What the last check of a heard sentence measured, in the units above: for the benchmark
    /// that sets the thresholds. `Measured` is false when the sentence was not checked (no words
    /// heard, no sentence, or no path through it to the recording's end); the background hearing
    /// and the rivals are heard only when the misfit and the lead let the words stand, the
    /// rivals only when the background hearing does too.
    struct Check {
        bool Measured = false;
        double Misfit = 0, HeardMisfit = 0, Lead = 0;
        /// The share of the words heard (of their frames) that lie where the asked sentence,
        /// aligned to the recording, has the same words.
        double HeardInPlace = 1;
        /// The share of the words heard (of their frames) that lie in any word of the asked
        /// sentence, aligned to the recording.
        double HeardCovered = 1;
        /// The sentence's misfit less `HeardFitShare` of the heard words' own, as weighed against
        /// `MisfitThreshold`.
        double NetMisfit = 0;
        /// Whether the misfit and the lead let the words heard stand (true when not measured).
        bool WordsStand = true;
        /// Whether a check refused the words heard, by any of the measures here.
        bool Refused = false;
        bool HasBackground = false;
        double BackgroundLead = 0;
        /// The words listened for that the background hearing heard, in the decoder's spelling:
        /// what it heard as phones is left out.
        std::string BackgroundWords;
        bool HasRival = false;
        double RivalLead = 0;
        std::string Rival; ///< the rival that fitted best, in the decoder's words
        /// The asked sentence's words as aligned to the recording, in the decoder's spelling
        /// (each with the number of the pronunciation that fitted).
        std::string SentenceWords;
    };
    static const Check& LastCheck();
    /// How well the model's plain phones, any of them in any order, fit the recording: the mean
    /// per frame of their fit, in the decoder's log units (the higher, the better), or nothing
    /// when the decoder cannot tell. A voice unlike those the model learnt from fits worse.
    static std::optional<double> PhoneFit(std::span<const int16_t> samples);
    static void Delete();
};

} // namespace Tech::Speech
