#include "audio/speech/SphinxRecognizer.h"

#include "audio/speech/Recognition.h"
#include "audio/speech/SphinxWrapper.h"
#include "engine/core/Diagnostics.h"
#include "engine/sound/Pcm.h"
#include "engine/sound/Pitch.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <utility>

namespace Tech::Speech {

namespace fs = std::filesystem;

const std::vector<std::string>& SphinxRecognizer::ModelFiles() {
    static const std::vector<std::string> files{
        "AcousticModel/feat.params", "AcousticModel/mdef",    "AcousticModel/means",
        "AcousticModel/noisedict",   "AcousticModel/sendump", "AcousticModel/transition_matrices",
        "AcousticModel/variances",   "dictionary.dic",        "languagemodel.lm"};
    return files;
}

SphinxRecognizer::~SphinxRecognizer() {
    Recognition::WaitForJudgements();
    if (Recognition::Recognizer() == static_cast<ISpeechRecognizer*>(this))
        Recognition::Initialize(nullptr);
    if (SphinxWrapper::PronunciationsInUse() == &_dictionary)
        SphinxWrapper::SetPronunciations(nullptr);
}

void SphinxRecognizer::OnConstructed() {
    Object::OnConstructed();
    auto loader = Engine::New<Flow::Coroutine>([self = Weak<SphinxRecognizer>(this)] { return self->Load(); },
                                               "", false);
    Loading = loader;
    // The first handler of the deletion, so a routine waiting on Loading resumes after it.
    Loading->Deleted.Add(this, [this](Flow::Transient&) { OnLoaded(); });
    loader->Step();
}

Flow::Routine SphinxRecognizer::Load() { co_yield ExtractFiles(); }

Flow::Routine SphinxRecognizer::ExtractFiles() {
    fs::path source = fs::path(PackagedAssetsFolder) / "PocketSphinx";
    fs::path destination = fs::path(WritableDataFolder) / "PocketSphinx";
    std::error_code error;
    // What is not a model file goes; a model file already copied stays until its source changes.
    for (const auto& folder : {destination, destination / "AcousticModel"}) {
        fs::create_directories(folder, error);
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            auto name = fs::relative(entry.path(), destination, error).generic_string();
            bool model = std::find(ModelFiles().begin(), ModelFiles().end(), name) != ModelFiles().end();
            if (entry.is_regular_file(error) && !model)
                fs::remove(entry.path(), error);
        }
    }
    for (const auto& file : ModelFiles()) {
        fs::path from = source / file;
        fs::path to = destination / file;
        if (IsSameCopy(from, to))
            continue;
        Engine::Diagnostics::Report(Engine::Severity::Debug, "Speech", "Load file: " + from.string());
        std::ifstream in(from, std::ios::binary);
        if (!in) {
            Engine::Diagnostics::Report(Engine::Severity::Error, "Speech",
                                        "Error: cannot read " + from.string());
            continue;
        }
        // The decoder reads the installed model, so the copy is never worth the room the
        // child's own things need: it is made only where it leaves them `KeptFreeBytes`.
        std::error_code sizeError, spaceError;
        const auto size = fs::file_size(from, sizeError);
        const auto space = fs::space(destination, spaceError);
        if (sizeError || spaceError || space.available < size || space.available - size < KeptFreeBytes) {
            Engine::Diagnostics::Report(
                Engine::Severity::Warning, "Speech",
                "The speech model is not copied to " + destination.string() + ": " +
                    (sizeError || spaceError
                         ? (sizeError ? sizeError : spaceError).message()
                         : "the disk has " + std::to_string(space.available >> 20) + " MB free") +
                    "; it is read where it was installed");
            co_return;
        }
        fs::create_directories(to.parent_path(), error);
        bool written = false;
        {
            std::ofstream out(to, std::ios::binary | std::ios::trunc);
            // An empty file inserts nothing, which a stream counts as a failure.
            if (size > 0)
                out << in.rdbuf();
            out.close();
            written = !out.fail();
        }
        if (!written) {
            // A cut copy holds room and nothing of use: it goes, and the rest is not tried.
            fs::remove(to, error);
            Engine::Diagnostics::Report(Engine::Severity::Warning, "Speech",
                                        "The speech model cannot be copied to " + to.string() +
                                            " (the disk may be full); it is read where it was installed");
            co_return;
        }
        // The copy carries its source's time, which tells the next start that it is current.
        auto stamp = fs::last_write_time(from, error);
        if (!error)
            fs::last_write_time(to, stamp, error);
        co_yield nullptr;
    }
}

bool SphinxRecognizer::IsSameCopy(const fs::path& source, const fs::path& copy) {
    std::error_code error;
    auto sourceSize = fs::file_size(source, error);
    if (error)
        return false;
    auto copySize = fs::file_size(copy, error);
    if (error || copySize != sourceSize)
        return false;
    auto sourceTime = fs::last_write_time(source, error);
    if (error)
        return false;
    auto copyTime = fs::last_write_time(copy, error);
    return !error && copyTime == sourceTime;
}

void SphinxRecognizer::OnLoaded() {
    // The decoder reads its model while the dictionary is read here; both end before this
    // returns, so nothing else ever sees the decoder half started.
    std::future<void> startup;
    if (!SphinxWrapper::IsInitialized())
        startup = std::async(std::launch::async, [path = DataPath()] { SphinxWrapper::Startup(path); });
    Recognition::Initialize(this);
    try {
        ProcessHomonyms(DataPath());
    } catch (...) {
        if (startup.valid())
            startup.wait();
        throw;
    }
    if (startup.valid())
        startup.get();
    _ready = true;
}

std::string SphinxRecognizer::CleanWord(const std::string& word) {
    return PronunciationDictionary::CleanWord(word);
}

std::string SphinxRecognizer::DecoderWord(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return word;
}

void SphinxRecognizer::ProcessHomonyms(const std::string& dataPath) {
    _dictionary.Clear();
    _homonyms.reset();
    std::ifstream in(dataPath + "dictionary.dic", std::ios::binary);
    if (!in)
        throw Engine::Error("Could not find file '" + dataPath + "dictionary.dic'.");
    in.seekg(0, std::ios::end);
    std::string text(size_t(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), std::streamsize(text.size()));
    _dictionary.Read(std::move(text));
}

const std::unordered_map<std::string, std::vector<SpokenWord>>& SphinxRecognizer::Homonyms() const {
    if (_homonyms)
        return *_homonyms;
    auto& homonyms = _homonyms.emplace();
    // Words sharing a pronunciation are grouped first, so the pass is linear in the dictionary.
    auto words = _dictionary.RawWords();
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
        return a.Phonemes != b.Phonemes ? a.Phonemes < b.Phonemes : a.Raw < b.Raw;
    });
    for (size_t first = 0, last = 0; first < words.size(); first = last) {
        while (last < words.size() && words[last].Phonemes == words[first].Phonemes)
            ++last;
        if (last - first < 2)
            continue;
        for (size_t a = first; a < last; ++a) {
            auto clean = CleanWord(std::string(words[a].Raw));
            auto& list = homonyms[clean];
            for (size_t b = first; b < last; ++b)
                if (b != a)
                    list.push_back({clean, std::string(words[b].Phonemes), std::string(words[b].Raw)});
        }
    }
    return homonyms;
}

std::optional<std::vector<RecognitionResult>>
SphinxRecognizer::Process(const Engine::Sound::AudioClip& clip, const std::vector<std::string>& grammarList) {
    if (!_ready)
        return std::nullopt;
    if (Recognition::LastAudioClipDuration() < MinLengthOfClipToRecognise)
        return std::vector<RecognitionResult>{};
    const auto samples = SamplesOf(clip);
    auto inUse = SphinxWrapper::Use();
    return ProcessFile(samples, grammarList);
}

std::optional<std::vector<RecognitionResult>> SphinxRecognizer::ProcessAnswer(
    const Engine::Sound::AudioClip& clip, const std::vector<std::string>& grammarList,
    const std::string& expectedSentence, const std::vector<std::string>& sentences) {
    return PrepareAnswer(clip, grammarList, expectedSentence, sentences)();
}

SphinxRecognizer::AnswerWork SphinxRecognizer::PrepareAnswer(const Engine::Sound::AudioClip& clip,
                                                             const std::vector<std::string>& grammarList,
                                                             const std::string& expectedSentence,
                                                             const std::vector<std::string>& sentences) {
    if (!_ready)
        return [] { return std::optional<std::vector<RecognitionResult>>(); };
    if (Recognition::LastAudioClipDuration() < MinLengthOfClipToRecognise)
        return [] { return std::optional<std::vector<RecognitionResult>>(std::in_place); };
    return [this, samples = SamplesOf(clip), grammarList, expectedSentence, sentences] {
        auto inUse = SphinxWrapper::Use();
        return Judge(samples, grammarList, expectedSentence, sentences);
    };
}

std::optional<std::vector<RecognitionResult>>
SphinxRecognizer::Judge(std::span<const int16_t> samples, const std::vector<std::string>& grammarList,
                        const std::string& expectedSentence, const std::vector<std::string>& sentences) {
    // The decoder's spelling: the spoken words in upper case, spaced.
    auto decoderWords = [](const std::string& text) {
        std::string spelt;
        for (const auto& word : Recognition::SpokenWords(text))
            spelt += (spelt.empty() ? "" : " ") + DecoderWord(word);
        return spelt;
    };
    const std::string sentence = decoderWords(expectedSentence);
    std::vector<std::string> rivals;
    for (const auto& other : sentences)
        if (auto spelt = decoderWords(other); !spelt.empty() && spelt != sentence)
            rivals.push_back(std::move(spelt));
    _slowedCheck = {};
    _standingMisfit.reset();
    _slowedTried = false;
    _lastWarp = 1;
    _lastPace = SphinxWrapper::Pace::AsRecorded;
    _lastWarpGain.reset();
    _loweredCheck = {};
    _loweredHeard.reset();
    _tookLoweredSentence = false;
    const bool manyWords = Recognition::SpokenWords(expectedSentence).size() >= 2;
    // Each hearing of the answer, checked. The first whose words stand the checks is the hearing
    // the voice fits best (for a high voice, lowered). Other speech heard there as the words
    // listened for fits them badly, and the share of the heard words' misfit that the misfit check
    // takes off lets it pass: as measured, the asked sentence, aligned, misfits it far more than
    // any phones, and the words listened for with phones beside them fit it better than the
    // sentence does. Fast speech misfits the sentence as much, its phones too short for the model,
    // but nothing fits it better. The threshold was set on answers of two words or more: a single
    // word is judged as before.
    SphinxWrapper::Check check;
    bool stood = false;
    auto hear = [&](std::span<const int16_t> recording,
                    SphinxWrapper::Pace pace = SphinxWrapper::Pace::AsRecorded) {
        auto words = ProcessFile(recording, grammarList, sentence, rivals, pace);
        check = SphinxWrapper::LastCheck();
        if (!check.Measured || check.Refused || std::exchange(stood, true))
            return words;
        if (manyWords && check.HasBackground && check.BackgroundLead >= 0) {
            _standingMisfit = check.Misfit;
            if (check.Misfit >= SentenceMisfitThreshold) {
                check.Refused = true;
                words.clear();
            }
        }
        return words;
    };
    // A voice above a low adult's is heard lowered first: so lowered, the hard voices' right
    // answers are heard as said, and its checks refuse more of the run's other sentences than
    // those of the recording as recorded do. Words of it that a check refused are refused. Words
    // that say the sentence are kept where the recording as recorded stands its checks too: a
    // sentence of another run, heard lowered, is often taken for the asked one, but as recorded
    // a check refuses it. Where a check refuses the recording as recorded, they are kept still
    // when, lowered, neither the words listened for with phones beside them nor any other
    // sentence of the run comes near the sentence's fit: a high voice with noise saying the
    // sentence is refused as recorded, but lowered it fits the sentence clearly best, where
    // another sentence lowered is still fitted about as well by the phones or by the sentence
    // said. Where the lowered hearing heard no words, or words that stood but do not say the
    // sentence, the recording as recorded is judged as any other.
    _lastPitch.reset();
    _loweredFirst = false;
    if (manyWords && !ShorterTractWarps.empty()) {
        _lastPitch = Engine::Sound::MedianPitch(samples, Recognition::SampleRate);
        _loweredFirst = _lastPitch && *_lastPitch >= LoweredFirstPitch;
    }
    bool loweredSaid = false;
    if (_loweredFirst) {
        _loweredHeard = hear(Warped(samples, ShorterTractWarps.front()));
        _loweredCheck = check;
        if (_loweredCheck.Refused) {
            _firstCheck = _loweredCheck;
            return _loweredHeard;
        }
        loweredSaid = Recognition::DidSay(expectedSentence, _loweredHeard);
    }
    std::optional<std::vector<RecognitionResult>> heard = hear(samples);
    _firstCheck = check;
    if (loweredSaid) {
        const bool loweredAlone = _loweredCheck.HasBackground &&
                                  _loweredCheck.BackgroundLead <= LoweredAloneBackgroundLead &&
                                  _loweredCheck.HasRival && _loweredCheck.RivalLead <= LoweredAloneRivalLead;
        if (_firstCheck.Refused && !loweredAlone)
            return heard;
        _lastWarp = ShorterTractWarps.front();
        return _loweredHeard;
    }
    // A high voice with noise, lowered, is sometimes heard as other words that stand the checks
    // although the asked sentence, aligned, fits the recording far better than they do and than
    // anything else heard: the search among the words listened for lost the sentence's path.
    // Where the recording as recorded does not say the sentence either, the sentence so aligned
    // is taken for what was said, where the words heard lie within its words. Another sentence,
    // said, is fitted nearly as well by one of the run's other sentences or by the phones beside
    // the words, or a short asked sentence fits one stretch of it and leaves the rest to silence.
    if (_loweredFirst && _loweredCheck.Measured && _loweredHeard && !_loweredHeard->empty() &&
        !Recognition::DidSay(expectedSentence, heard) && _loweredCheck.Lead <= LoweredSentenceLead &&
        _loweredCheck.HasBackground && _loweredCheck.BackgroundLead <= LoweredAloneBackgroundLead &&
        _loweredCheck.HasRival && _loweredCheck.RivalLead <= LoweredSentenceRivalLead &&
        _loweredCheck.HeardCovered >= LoweredSentenceCovered) {
        auto aligned = ProcessRawResult(_loweredCheck.SentenceWords);
        if (Recognition::DidSay(expectedSentence, aligned)) {
            _tookLoweredSentence = true;
            _lastWarp = ShorterTractWarps.front();
            return aligned;
        }
    }
    // Words that a check refused were other speech made to fit the words listened for; heard
    // again they would only be given a second chance. Words that stood but do not say the
    // sentence, or no words at all, were misheard, as a high voice or fast speech often is. A
    // single word is too short for the checks to tell another word, heard again, from it: another
    // word of a run was taken for the one asked.
    if (Recognition::DidSay(expectedSentence, heard) || _firstCheck.Refused || !manyWords)
        return heard;
    if (const auto fit = ShorterTractWarps.empty() ? std::nullopt : SphinxWrapper::PhoneFit(samples))
        for (double warp : ShorterTractWarps) {
            if (_loweredFirst && warp == ShorterTractWarps.front())
                continue; // heard so already
            const auto warped = Warped(samples, warp);
            const auto warpedFit = SphinxWrapper::PhoneFit(warped);
            if (!warpedFit)
                continue;
            _lastWarpGain = *warpedFit - *fit;
            if (*_lastWarpGain < ShorterTractGain)
                continue;
            std::optional<std::vector<RecognitionResult>> again = hear(warped);
            if (Recognition::DidSay(expectedSentence, again)) {
                _lastWarp = warp;
                return again;
            }
        }
    // Fast speech: a phone said in under three of the model's frames is not heard as itself, and
    // a sentence said quickly is often heard as no word at all, or as other words of the run.
    // Framed more often, as though said slower at the same pitch, it may be heard as said. Other
    // speech so heard is often taken for some of the asked words too, but where the sentence does
    // not lie: the words heard must lie where the asked sentence, aligned to the recording, has
    // them, and more of them for an answer first heard as other words. A voice heard lowered first
    // was heard slower already, lowering making it 1.3 times as long, and is heard slowed again
    // only where it was heard as no words. An answer heard as other words over which the asked
    // sentence found no path to the recording's end was not checked, and is heard slowed too: a
    // sentence said fast may take fewer frames than its phones need.
    const bool misheard = heard && !heard->empty();
    if (!SlowedHearing || !heard ||
        (misheard && (!SlowedMisheard || _loweredFirst || (!_firstCheck.Measured && !SlowedUnchecked))))
        return heard;
    // Where the slowed hearing does not say the sentence, it is heard slower still, and then
    // slowest, checked and kept alike: some fast speech is said faster than the slowed framing
    // makes up for. Each is checked as though it were the only one, the sentence's misfit too.
    _slowedTried = true;
    const bool stoodBefore = stood;
    for (const auto pace :
         {SphinxWrapper::Pace::Slowed, SphinxWrapper::Pace::Slower, SphinxWrapper::Pace::Slowest}) {
        if ((pace == SphinxWrapper::Pace::Slower && !SlowerHearing) ||
            (pace == SphinxWrapper::Pace::Slowest && !SlowestHearing))
            break;
        stood = stoodBefore;
        std::optional<std::vector<RecognitionResult>> again = hear(samples, pace);
        _slowedCheck = check;
        if (_slowedCheck.Measured &&
            _slowedCheck.HeardInPlace >=
                (misheard ? SlowedMisheardInPlaceThreshold : SlowedInPlaceThreshold) &&
            Recognition::DidSay(expectedSentence, again)) {
            _lastPace = pace;
            return again;
        }
    }
    return heard;
}

std::vector<int16_t> SphinxRecognizer::Warped(std::span<const int16_t> samples, double warp) {
    Engine::Sound::Pcm recorded;
    recorded.Samples16.assign(samples.begin(), samples.end());
    recorded.SampleRate = Recognition::SampleRate;
    const auto slowed = Engine::Sound::MonoAt(recorded, int(std::lround(Recognition::SampleRate * warp)));
    std::vector<int16_t> out(slowed.size());
    for (size_t i = 0; i < slowed.size(); ++i)
        out[i] = int16_t(std::clamp(std::lround(slowed[i] * 32768.0f), -32768L, 32767L));
    return out;
}

std::vector<int16_t> SphinxRecognizer::SamplesOf(const Engine::Sound::AudioClip& clip) {
    const auto& samples = clip.Samples();
    std::vector<int16_t> buffer(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        buffer[i] = Engine::Sound::Int16Of(samples[i]);
    return buffer;
}

std::optional<std::vector<RecognitionResult>>
SphinxRecognizer::Process(std::span<const uint8_t> data, const std::vector<std::string>& grammarList) {
    if (!_ready)
        return std::nullopt;
    std::vector<int16_t> buffer(data.size() / 2);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = int16_t(uint16_t(data[2 * i]) | uint16_t(data[2 * i + 1]) << 8);
    auto inUse = SphinxWrapper::Use();
    return ProcessFile(buffer, grammarList);
}

std::vector<RecognitionResult> SphinxRecognizer::ProcessFile(std::span<const int16_t> samples,
                                                             const std::vector<std::string>& grammarList,
                                                             const std::string& sentence,
                                                             const std::vector<std::string>& rivals,
                                                             SphinxWrapper::Pace pace) {
    std::string words;
    for (const auto& word : grammarList)
        words += (words.empty() ? "" : " | ") + DecoderWord(word);
    // The decoder learns the words it is asked for from the dictionary of the recogniser asking.
    SphinxWrapper::SetPronunciations(&_dictionary);
    SphinxWrapper::SetWordList(words);
    return ProcessRawResult(SphinxWrapper::ProcessFile(samples, sentence, rivals, pace));
}

std::vector<RecognitionResult> SphinxRecognizer::ProcessRawResult(const std::string& output) const {
    std::vector<RecognitionResult> results;
    size_t start = 0;
    while (start <= output.size()) {
        size_t at = output.find(' ', start);
        std::string token = output.substr(start, at == std::string::npos ? std::string::npos : at - start);
        start = at == std::string::npos ? output.size() + 1 : at + 1;
        if (token.empty() || token == "(null)" || token == "(NULL)")
            continue;
        auto phonemes = _dictionary.OfRaw(token);
        if (phonemes)
            results.emplace_back(CleanWord(token), std::string(*phonemes));
    }
    return results;
}

} // namespace Tech::Speech
