#pragma once

#include "audio/speech/ISpeechRecognizer.h"
#include "audio/speech/SphinxWrapper.h"
#include "framework/flow/Coroutine.h"

#include <filesystem>

namespace Tech::Speech {

/// The recogniser in use: copies its model into the data folder when the copy there is missing
/// or older, starts the decoder once, reads the pronunciation dictionary (from which the decoder
/// learns each word the first time it is listened for) and then decodes answers against the
/// words listened for.
class SphinxRecognizer : public Engine::Object, public ISpeechRecognizer {
public:
    static constexpr float MinLengthOfClipToRecognise = 0.1f;
    /// The nine model files, relative to the model folder.
    static const std::vector<std::string>& ModelFiles();
    /// The read-only assets shipped with the program, and the writable data folder.
    static inline std::string PackagedAssetsFolder = "assets";
    static inline std::string WritableDataFolder = "data";
    /// The room the model's copy leaves free on its disk, for whatever else the child keeps.
    static inline uintmax_t KeptFreeBytes = uintmax_t(64) << 20;
    /// Where the decoder reads its model: the packaged copy, which needs no extraction here.
    static std::string DataPath() { return PackagedAssetsFolder + "/PocketSphinx/"; }

    SphinxRecognizer() = default;
    /// Stops being the current recogniser, so nothing listens through a freed one, once every
    /// judgement started has ended (`Recognition::WaitForJudgements`).
    ~SphinxRecognizer() override;

    bool Ready() const override { return _ready; }
    Ref<Flow::Transient> Loading;
    std::optional<std::vector<RecognitionResult>>
    Process(const Engine::Sound::AudioClip& clip, const std::vector<std::string>& grammarList) override;
    std::optional<std::vector<RecognitionResult>>
    Process(std::span<const uint8_t> data, const std::vector<std::string>& grammarList) override;
    /// Heard as `Process`, then checked: the sentence must fit the recording nearly as well as
    /// any phones do, and no other of `sentences` clearly better (`SphinxWrapper::ProcessFile`
    /// with the sentence and its rivals). A voice whose pitch is at least `LoweredFirstPitch` is
    /// heard lowered first: refused where a check refuses those words, and they are kept where
    /// they say the sentence and the recording as recorded stands the checks too, or where,
    /// lowered, nothing else comes near the sentence's fit (`LoweredAloneBackgroundLead`); where
    /// lowered they stand but say something else, and nothing said as recorded says the sentence,
    /// the sentence as aligned is taken where it fits far best (`LoweredSentenceLead`);
    /// otherwise, and for a lower voice, the recording as recorded is judged. An answer whose
    /// words heard stood the checks but do not say the sentence (`Recognition::DidSay`) is heard
    /// again lowered, as though a longer vocal tract had said it, at each of `ShorterTractWarps`
    /// in turn where the phones fit it better so, and the first hearing that says the sentence,
    /// checked alike, is kept; when none does, the first hearing stands. An answer heard as no
    /// words at all, or still as other words, is then heard again slowed (`SlowedHearing`), and
    /// slower still where that does not say it, and slowest where neither does. An answer of one
    /// word is heard once.
    std::optional<std::vector<RecognitionResult>>
    ProcessAnswer(const Engine::Sound::AudioClip& clip, const std::vector<std::string>& grammarList,
                  const std::string& expectedSentence, const std::vector<std::string>& sentences) override;
    /// The judgement of `ProcessAnswer`, with the recording's samples taken now: the work holds
    /// the decoder (`SphinxWrapper::Use`) from its first hearing to its last.
    AnswerWork PrepareAnswer(const Engine::Sound::AudioClip& clip,
                             const std::vector<std::string>& grammarList, const std::string& expectedSentence,
                             const std::vector<std::string>& sentences) override;
    /// The factors by which a refused answer's frequencies are lowered for a second hearing: a
    /// young child's vocal tract is shorter than the adults' the model learnt from, and puts every
    /// resonance higher. The recording is slowed by the factor, which lowers its frequencies
    /// alike. Measured with benchmarks/audio/listening_rates.py.
    static inline std::vector<double> ShorterTractWarps{1.3};
    /// How much better per frame the model's plain phones must fit the recording so lowered than
    /// as recorded (`SphinxWrapper::PhoneFit`) for it to be heard again: an adult's voice lowered
    /// fits worse, and is not.
    static inline double ShorterTractGain = 1;
    /// Whether an answer heard as no words at all, where no lowered hearing said the sentence, is
    /// heard again slowed (`SphinxWrapper::Pace::Slowed`): fast speech is missed so, its phones
    /// too short for the model.
    static inline bool SlowedHearing = true;
    /// Whether an answer whose words stood the checks but do not say the sentence, where no
    /// lowered hearing said it and the voice was not heard lowered first, is heard again slowed
    /// too: fast speech is often heard as other words of the run.
    static inline bool SlowedMisheard = true;
    /// Whether such an answer is heard again slowed where no path through the asked sentence
    /// reached the recording's end, so that its words were not checked: fast speech said in fewer
    /// frames than the sentence's phones need is missed so.
    static inline bool SlowedUnchecked = true;
    /// Whether an answer that the slowed hearing did not give back is heard again slower
    /// (`SphinxWrapper::Pace::Slower`), checked and kept alike.
    static inline bool SlowerHearing = true;
    /// Whether an answer that the slower hearing did not give back either is heard again slowest
    /// (`SphinxWrapper::Pace::Slowest`), checked and kept alike.
    static inline bool SlowestHearing = true;
    /// The share of the slowed hearing's words that must lie where the asked sentence, aligned to
    /// the recording, has them (`SphinxWrapper::Check::HeardInPlace`) for its words to be kept:
    /// for an answer heard as no words, and for one heard as other words, which, heard slowed, is
    /// more often other speech taken for some of the asked words. Set with
    /// benchmarks/audio/listening_rates.py on every other sentence, the rest held out.
    static constexpr double SlowedInPlaceThreshold = 0.5;
    static constexpr double SlowedMisheardInPlaceThreshold = 0.6;
    /// The voice's pitch (`Engine::Sound::MedianPitch`, in Hz) from which an answer of two words or
    /// more is heard first lowered, by the first of `ShorterTractWarps`, rather than as recorded:
    /// above a low adult voice. Set with benchmarks/audio/listening_rates.py on every other
    /// sentence, the rest held out; infinite hears every answer as recorded first.
    static inline double LoweredFirstPitch = 120;
    /// Where the words of a voice heard lowered first say the sentence but a check refuses the
    /// recording as recorded, the lowered words are kept still when, lowered, the lead over the
    /// sentence of the words listened for with phones beside them
    /// (`SphinxWrapper::Check::BackgroundLead`) and of the best of the run's other sentences
    /// (`SphinxWrapper::Check::RivalLead`, which must have been heard) are at most these, per
    /// frame of the whole recording: the sentence fits it 3.5 and 3 better. A high voice with noise
    /// is refused as recorded, but lowered nothing fits it as the sentence does. Set with
    /// benchmarks/audio/listening_rates.py on every other sentence, the rest held out; minus
    /// infinity keeps no such words.
    static inline double LoweredAloneBackgroundLead = -3.5;
    static inline double LoweredAloneRivalLead = -3;
    /// Where the words of a voice heard lowered first stand the checks but say neither the
    /// sentence nor, as recorded, anything that does, the asked sentence as aligned to the lowered
    /// recording is taken for what was said when, lowered, it fits the whole recording far better
    /// than the words heard (`SphinxWrapper::Check::Lead` at most `LoweredSentenceLead` per frame),
    /// than the words listened for with phones beside them (at most `LoweredAloneBackgroundLead`)
    /// and than the best of the run's other sentences, which must have been heard (at most
    /// `LoweredSentenceRivalLead`), and the words heard lie mostly within its words
    /// (`SphinxWrapper::Check::HeardCovered`, at least `LoweredSentenceCovered`). The search among
    /// the words listened for then lost the sentence's path for one that fits worse, as it does for
    /// a high voice with noise. Another sentence said is fitted nearly as well by a rival or by the
    /// phones, or a short asked sentence fits one stretch of it, the rest left to silence. Set with
    /// benchmarks/audio/listening_rates.py on every other sentence, the rest held out; minus
    /// infinity takes no sentence so.
    static inline double LoweredSentenceLead = -4.5;
    static inline double LoweredSentenceRivalLead = -10;
    static inline double LoweredSentenceCovered = 0.8;
    /// How much worse per frame (in the decoder's log units) the asked sentence, aligned to the
    /// recording, may fit it than the phone loop does, as measured (`SphinxWrapper::Check::Misfit`,
    /// none of the heard words' own misfit taken off), in the first hearing of an answer whose
    /// words stand the checks (for a voice heard lowered first, that hearing), where the words
    /// listened for with phones beside them fit the recording better than the sentence does
    /// (a background lead of 0 or more), for an answer of two words or more. Set with
    /// benchmarks/audio/listening_rates.py on every other sentence, the rest held out.
    static inline double SentenceMisfitThreshold = 21.5;
    /// The pitch of the last answer's recording, when it had one; whether it was heard first
    /// lowered, and what that hearing's checks measured and its words: for the same benchmark.
    std::optional<double> LastPitch() const { return _lastPitch; }
    bool LoweredFirst() const { return _loweredFirst; }
    const SphinxWrapper::Check& LoweredCheck() const { return _loweredCheck; }
    const std::optional<std::vector<RecognitionResult>>& LoweredHeard() const { return _loweredHeard; }
    /// Whether the last answer's words were the asked sentence as aligned to the lowered
    /// recording (`LoweredSentenceLead`): for the same benchmark.
    bool TookLoweredSentence() const { return _tookLoweredSentence; }
    /// The pace of the hearing whose words the last answer kept, whether a slowed hearing was
    /// tried, and what the checks of the last one tried measured: for the same benchmark.
    SphinxWrapper::Pace LastPace() const { return _lastPace; }
    bool SlowedTried() const { return _slowedTried; }
    const SphinxWrapper::Check& SlowedCheck() const { return _slowedCheck; }
    /// How much better the phones fitted the last answer lowered by its last factor tried, when
    /// one was: for the same benchmark.
    std::optional<double> LastWarpGain() const { return _lastWarpGain; }
    /// The factor of the hearing whose words the last answer kept: 1 for the recording as
    /// recorded. For the benchmark that measures listening.
    double LastWarp() const { return _lastWarp; }
    /// What the checks of the last answer's first hearing measured, for the same benchmark.
    const SphinxWrapper::Check& FirstCheck() const { return _firstCheck; }
    /// The asked sentence's misfit in the last answer's first hearing whose words stood the
    /// checks, weighed against `SentenceMisfitThreshold`, when one did and the background fitted
    /// that hearing better than the sentence: for the same benchmark.
    std::optional<double> StandingMisfit() const { return _standingMisfit; }
    /// 16-bit samples at `Recognition::SampleRate` slowed by `warp`: played at that rate, every
    /// frequency is `warp` times lower.
    static std::vector<int16_t> Warped(std::span<const int16_t> samples, double warp);
    /// Made on the first call from the dictionary, and kept: the table is large and nothing
    /// in the game itself asks for it.
    const std::unordered_map<std::string, std::vector<SpokenWord>>& Homonyms() const override;
    const PronunciationDictionary& Pronunciations() const override { return _dictionary; }

    static std::string CleanWord(const std::string& word);
    /// A word as the decoder spells it: in upper case, as the dictionary holds it.
    static std::string DecoderWord(std::string word);
    /// Reads "dictionary.dic" from `dataPath`: every word's pronunciations; the homonyms are
    /// found from it when first asked for.
    void ProcessHomonyms(const std::string& dataPath);
    std::vector<RecognitionResult> ProcessRawResult(const std::string& output) const;
    /// Whether `copy` is a copy of `source` made earlier: the same size and time of writing.
    static bool IsSameCopy(const std::filesystem::path& source, const std::filesystem::path& copy);

protected:
    void OnConstructed() override;

private:
    Flow::Routine Load();
    Flow::Routine ExtractFiles();
    void OnLoaded();
    std::vector<RecognitionResult> ProcessFile(std::span<const int16_t> samples,
                                               const std::vector<std::string>& grammarList,
                                               const std::string& sentence = {},
                                               const std::vector<std::string>& rivals = {},
                                               SphinxWrapper::Pace pace = SphinxWrapper::Pace::AsRecorded);
    static std::vector<int16_t> SamplesOf(const Engine::Sound::AudioClip& clip);
    /// Hears and checks an answer, and hears it again lowered or slowed where that is called for;
    /// the caller holds the decoder.
    std::optional<std::vector<RecognitionResult>> Judge(std::span<const int16_t> samples,
                                                        const std::vector<std::string>& grammarList,
                                                        const std::string& expectedSentence,
                                                        const std::vector<std::string>& sentences);

    bool _ready = false;
    double _lastWarp = 1;
    std::optional<double> _lastWarpGain;
    SphinxWrapper::Check _firstCheck, _slowedCheck, _loweredCheck;
    std::optional<double> _standingMisfit;
    std::optional<double> _lastPitch;
    bool _loweredFirst = false;
    bool _tookLoweredSentence = false;
    std::optional<std::vector<RecognitionResult>> _loweredHeard;
    SphinxWrapper::Pace _lastPace = SphinxWrapper::Pace::AsRecorded;
    bool _slowedTried = false;
    PronunciationDictionary _dictionary;
    mutable std::optional<std::unordered_map<std::string, std::vector<SpokenWord>>> _homonyms;
};

/// A recogniser that hears nothing; ready at once.
class DummySphinxRecognizer : public ISpeechRecognizer {
public:
    bool Ready() const override { return true; }
    std::optional<std::vector<RecognitionResult>> Process(const Engine::Sound::AudioClip&,
                                                          const std::vector<std::string>&) override {
        return std::vector<RecognitionResult>{};
    }
    std::optional<std::vector<RecognitionResult>> Process(std::span<const uint8_t>,
                                                          const std::vector<std::string>&) override {
        return std::vector<RecognitionResult>{};
    }
    const std::unordered_map<std::string, std::vector<SpokenWord>>& Homonyms() const override {
        return _homonyms;
    }
    const PronunciationDictionary& Pronunciations() const override { return _pronunciations; }

private:
    std::unordered_map<std::string, std::vector<SpokenWord>> _homonyms;
    PronunciationDictionary _pronunciations;
};

} // namespace Tech::Speech
