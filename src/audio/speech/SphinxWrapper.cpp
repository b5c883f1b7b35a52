#include "audio/speech/SphinxWrapper.h"

#include "audio/speech/PronunciationDictionary.h"

#include "engine/core/Diagnostics.h"
#include "engine/scene/MainThread.h"

#include <ckd_alloc.h>
#include <err.h>
#include <fe.h>
#include <pocketsphinx.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <vector>

namespace Tech::Speech {

namespace {

std::mutex DecoderInUse;
ps_decoder_t* Decoder = nullptr;
const PronunciationDictionary* Pronunciations = nullptr;
bool Initialized = false;
bool GrammarReady = false;
std::string DataPath;
std::string ActiveGrammar; ///< the alternatives of the grammar the decoder holds
constexpr const char* WordGrammar = "my_grammar";
constexpr const char* PhoneLoop = "phones";
constexpr const char* SentenceGrammar = "sentence";
constexpr const char* RivalGrammar = "rivals";
constexpr const char* BackgroundGrammar = "background";

/// The model's plain phones. Each is also a word of the decoder's own ("_AA"), which the
/// background hearing may hear beside the words listened for: speech of other words is heard
/// there as phones, where the words listened for alone would be forced onto it. What is heard
/// as phones is never a word.
constexpr const char* Phones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                  "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                  "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                  "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};
constexpr char PhoneWordMark = '_';
std::string PhoneWords;    ///< the background grammar's weighted alternatives of the phone words
std::string BackgroundFor; ///< the alternatives the decoder's background grammar was made with
bool BackgroundBuilt = false;
/// A front end of its own for each slowed pace, framing the recording more often than the
/// model's own: a slowed hearing is made of its frames. The slower one frames it more often
/// still, the slowest most often. A front end is null when it could not be made, and then
/// nothing is heard at its pace.
struct SlowedFrontEnd {
    SphinxWrapper::Pace Pace;
    const int* FrameRate; ///< read as the decoder starts
    const char* Refused;  ///< the warning when the front end could not be made
    fe_t* FrontEnd = nullptr;
};
SlowedFrontEnd SlowedFrontEnds[] = {
    {SphinxWrapper::Pace::Slowed, &SphinxWrapper::SlowedFrameRate,
     "The slowed front end was refused: fast speech is heard once"},
    {SphinxWrapper::Pace::Slower, &SphinxWrapper::SlowerFrameRate,
     "The slower front end was refused: fast speech is not heard slower"},
    {SphinxWrapper::Pace::Slowest, &SphinxWrapper::SlowestFrameRate,
     "The slowest front end was refused: fast speech is not heard slowest"},
};

/// The front end whose frames a hearing at `pace` is made of: null for the decoder's own.
fe_t* FrontEndOf(SphinxWrapper::Pace pace) {
    for (const auto& slowed : SlowedFrontEnds)
        if (slowed.Pace == pace)
            return slowed.FrontEnd;
    return nullptr;
}

/// The library's log lines are taken in and dropped: nothing is shown or stored.
void LogCallback(void*, err_lvl_t, const char* format, ...) {
    char line[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
}

/// The log belongs to the main thread: a report made while judging on the recogniser's worker
/// thread is handed to it.
void Report(Engine::Severity severity, const std::string& text) {
    if (!Engine::MainThread::IsMainThread()) {
        Engine::MainThread::Post([severity, text] { Engine::Diagnostics::Report(severity, "Speech", text); });
        return;
    }
    Engine::Diagnostics::Report(severity, "Speech", text);
}

/// Whether the decoder has the word, in the dictionary's spelling.
bool DecoderHas(const char* word) {
    char* phones = ps_lookup_word(Decoder, word);
    ckd_free(phones);
    return phones != nullptr;
}

/// Whether the decoder knows the word (the dictionary's upper-case spelling). A word it does not
/// have yet is learnt from the pronunciation dictionary with every pronunciation it gives, in
/// the file's order, so the decoder hears it as it would with the whole dictionary loaded; the
/// whole dictionary would hold some 135,000 words, about 20 MB, for the few hundred that games
/// listen for.
bool Knows(const std::string& word) {
    if (DecoderHas(word.c_str()))
        return true;
    if (!Pronunciations || word.find('(') != std::string::npos)
        return false;
    bool learnt = false;
    for (const auto& line : Pronunciations->LinesOf(PronunciationDictionary::CleanWord(word))) {
        const std::string raw(line.Raw), phones(line.Phonemes);
        if (ps_add_word(Decoder, raw.c_str(), phones.c_str(), FALSE) >= 0 && raw == word)
            learnt = true;
    }
    return learnt || DecoderHas(word.c_str());
}

/// A grammar of one public rule, `name`, as the decoder reads it.
std::string Grammar(const std::string& name, const std::string& rule) {
    return "#JSGF V1.0;\ngrammar " + name + ";\npublic <" + name + "> = " + rule + " ;";
}

} // namespace

bool SphinxWrapper::IsInitialized() { return Initialized; }

std::unique_lock<std::mutex> SphinxWrapper::Use() { return std::unique_lock(DecoderInUse); }

void SphinxWrapper::SetPronunciations(const PronunciationDictionary* dictionary) {
    Pronunciations = dictionary;
}
const PronunciationDictionary* SphinxWrapper::PronunciationsInUse() { return Pronunciations; }

void SphinxWrapper::Startup(const std::string& filepath) {
    auto inUse = Use();
    err_set_callback(LogCallback, nullptr);
    err_set_logfp(nullptr);
    std::printf("%s\n", filepath.c_str());
    Initialized = true;
    DataPath = filepath;
    std::string hmm = filepath + "AcousticModel";
    Report(Engine::Severity::Info, "Data paths...");
    Report(Engine::Severity::Info, hmm);
    // The phone loop that a heard sentence is measured against is of plain phones, without
    // their neighbours: it only has to fit any speech well, and so it is quick. No dictionary:
    // words are learnt as they are listened for (`Knows`).
    cmd_ln_t* config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-allphone_ci", "yes", nullptr);
    if (!config) {
        Report(Engine::Severity::Error, "Config Error");
        return;
    }
    Decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (!Decoder) {
        Report(Engine::Severity::Error, "Failed to create recognizer, see log for details\n");
        return;
    }
    // The same front end as the decoder's, but for the frame rate. The configuration is the
    // decoder's, with the model's own feature parameters, so only the framing differs.
    cmd_ln_t* decoderConfig = ps_get_config(Decoder);
    const long frameRate = cmd_ln_int_r(decoderConfig, "-frate");
    for (auto& slowed : SlowedFrontEnds) {
        cmd_ln_set_int_r(decoderConfig, "-frate", *slowed.FrameRate);
        slowed.FrontEnd = fe_init_auto_r(decoderConfig);
    }
    cmd_ln_set_int_r(decoderConfig, "-frate", frameRate);
    for (const auto& slowed : SlowedFrontEnds)
        if (!slowed.FrontEnd)
            Report(Engine::Severity::Warning, slowed.Refused);
    if (ps_set_allphone(Decoder, PhoneLoop, nullptr) != 0)
        Report(Engine::Severity::Warning, "The phone loop was refused: heard sentences are not checked");
    // Each phone word is unlikely beside a word listened for (`PhoneWordWeight`), so a word
    // said, however unclearly, is still heard as itself there.
    PhoneWords.clear();
    BackgroundFor.clear();
    char weight[32];
    std::snprintf(weight, sizeof weight, "/%g/ ", SphinxWrapper::PhoneWordWeight);
    for (const char* phone : Phones) {
        const std::string word = PhoneWordMark + std::string(phone);
        if (DecoderHas(word.c_str()) || ps_add_word(Decoder, word.c_str(), phone, FALSE) >= 0)
            PhoneWords += " | " + std::string(weight) + word;
    }
}

void SphinxWrapper::SetWordList(const std::string& wordList) {
    if (!Decoder) {
        GrammarReady = false;
        return;
    }
    // Only dictionary words may enter the grammar, or the decoder refuses all of it.
    std::stringstream in(wordList);
    std::string token, alternatives;
    while (in >> token) {
        if (token == "|" || !Knows(token))
            continue;
        if (!alternatives.empty())
            alternatives += " | ";
        alternatives += token;
    }
    if (alternatives.empty()) {
        GrammarReady = false;
        return;
    }
    // The same words again: the grammar the decoder holds already is the one asked for.
    if (GrammarReady && alternatives == ActiveGrammar)
        return;
    GrammarReady = false;
    const std::string grammar = Grammar(WordGrammar, "( " + alternatives + " ) *");
    if (ps_set_jsgf_string(Decoder, WordGrammar, grammar.c_str()) != 0 ||
        ps_set_search(Decoder, WordGrammar) != 0) {
        Report(Engine::Severity::Warning, "The speech grammar was refused: " + alternatives);
        return;
    }
    GrammarReady = true;
    ActiveGrammar = alternatives;
}

namespace {

/// A stretch of a recording as one search heard it: a word or a phone, its first and last
/// frame, and how well its sounds fit there (the acoustic score; the higher, the better).
struct Segment {
    std::string Word;
    int First = 0, Last = 0;
    int32 Fit = 0;
};

/// The front end starts from the same state for every recording: a new stream, whose noise
/// estimate has first heard the recording's first half second, where a child has mostly not
/// begun to speak. Without it the front end carries the background level of the recordings
/// heard before, and the same answer is heard one way after start-up and another way on a
/// second try. The caller has started the front end's new stream.
void Settle(fe_t* frontEnd, std::span<const int16_t> samples) {
    constexpr size_t Lead = 8000; // half a second at 16 kHz
    auto lead = samples.first(std::min(samples.size(), Lead));
    mfcc_t** frames = nullptr;
    int32 count = 0;
    fe_start_utt(frontEnd);
    fe_process_utt(frontEnd, lead.data(), lead.size(), &frames, &count);
    if (frames)
        fe_free_2d(static_cast<void*>(frames));
    std::vector<mfcc_t> last(size_t(std::max(fe_get_output_size(frontEnd), 1)));
    fe_end_utt(frontEnd, last.data(), &count);
}

/// A recording as the searches of one hearing take it: its samples, framed by the decoder's own
/// front end as each search starts, or, for a slowed hearing, its frames made once beforehand by
/// the slowed front end.
class Recording {
public:
    explicit Recording(std::span<const int16_t> samples,
                       SphinxWrapper::Pace pace = SphinxWrapper::Pace::AsRecorded)
        : _samples(samples), _pace(pace) {
        fe_t* frontEnd = FrontEndOf(pace);
        if (!frontEnd)
            return;
        const int width = std::max(fe_get_output_size(frontEnd), 1);
        fe_start_stream(frontEnd);
        Settle(frontEnd, samples);
        mfcc_t** frames = nullptr;
        int32 count = 0;
        fe_start_utt(frontEnd);
        fe_process_utt(frontEnd, samples.data(), samples.size(), &frames, &count);
        _frames.assign(size_t(std::max(count, 0) + 1) * size_t(width), 0);
        if (frames && count > 0)
            std::copy(frames[0], frames[0] + size_t(count) * size_t(width), _frames.begin());
        if (frames)
            fe_free_2d(static_cast<void*>(frames));
        int32 tail = 0;
        fe_end_utt(frontEnd, _frames.data() + size_t(std::max(count, 0)) * size_t(width), &tail);
        _count = std::max(count, 0) + std::max(tail, 0);
        _frames.resize(size_t(_count) * size_t(width));
        _width = width;
    }
    /// Whether there is anything to hear: a slowed hearing without its front end hears nothing.
    bool Empty() const {
        return _samples.empty() || (_pace != SphinxWrapper::Pace::AsRecorded && _count == 0);
    }
    /// Hears the recording through the search now set.
    void Feed() const {
        if (_pace == SphinxWrapper::Pace::AsRecorded) {
            Settle(ps_get_fe(Decoder), _samples);
            if (ps_start_utt(Decoder) < 0)
                return;
            ps_process_raw(Decoder, _samples.data(), _samples.size(), FALSE, TRUE);
            ps_end_utt(Decoder);
            return;
        }
        // The decoder normalises the frames it is given in place: each search hears a copy.
        std::vector<mfcc_t> copy(_frames);
        std::vector<mfcc_t*> rows(static_cast<size_t>(_count));
        for (int i = 0; i < _count; ++i)
            rows[size_t(i)] = copy.data() + size_t(i) * size_t(_width);
        if (ps_start_utt(Decoder) < 0)
            return;
        ps_process_cep(Decoder, rows.data(), _count, FALSE, TRUE);
        ps_end_utt(Decoder);
    }

private:
    std::span<const int16_t> _samples;
    SphinxWrapper::Pace _pace;
    std::vector<mfcc_t> _frames;
    int _count = 0, _width = 0;
};

/// The segments of the best hypothesis of one search over the whole recording.
std::vector<Segment> Decode(const char* search, const Recording& recording) {
    std::vector<Segment> heard;
    if (recording.Empty() || ps_set_search(Decoder, search) != 0)
        return heard;
    ps_start_stream(Decoder);
    recording.Feed();
    int32 score = 0;
    ps_get_hyp(Decoder, &score);
    for (ps_seg_t* seg = ps_seg_iter(Decoder); seg; seg = ps_seg_next(seg)) {
        Segment segment{ps_seg_word(seg)};
        ps_seg_frames(seg, &segment.First, &segment.Last);
        int32 language = 0, backoff = 0;
        ps_seg_prob(seg, &segment.Fit, &language, &backoff);
        heard.push_back(std::move(segment));
    }
    return heard;
}

/// Sentence markers, silences and fillers are not words.
bool IsWord(const std::string& word) {
    return !word.empty() && word[0] != '<' && word[0] != '[' && word[0] != PhoneWordMark &&
           word.rfind("(NULL)", 0) != 0;
}

/// How much worse, per frame, the words of a hearing fit their stretches of the recording than
/// the phone loop's best phones there: near 0 where the words were said, large where other
/// speech was made to fit them.
double Misfit(const std::vector<Segment>& words, const std::vector<Segment>& phones) {
    double worse = 0;
    int frames = 0;
    for (const auto& word : words) {
        if (!IsWord(word.Word))
            continue;
        frames += word.Last - word.First + 1;
        worse -= word.Fit;
        for (const auto& phone : phones) {
            int from = std::max(phone.First, word.First), to = std::min(phone.Last, word.Last);
            if (to >= from)
                worse += double(phone.Fit) * (to - from + 1) / (phone.Last - phone.First + 1);
        }
    }
    return frames ? worse / frames : 0;
}

/// How much better, per frame of the whole recording, one hearing of it fits than another. Every
/// stretch counts, silences and fillers too: a sentence made to fit other speech puts what it
/// cannot fit in a silence, where its words are not measured.
double Lead(const std::vector<Segment>& better, const std::vector<Segment>& worse, int frames) {
    double lead = 0;
    for (const auto& segment : better)
        lead += segment.Fit;
    for (const auto& segment : worse)
        lead -= segment.Fit;
    return frames > 0 ? lead / frames : 0;
}

/// The dictionary's words of a sentence, in order; words it lacks are left out.
std::vector<std::string> KnownWords(const std::string& sentence) {
    std::stringstream in(sentence);
    std::vector<std::string> words;
    for (std::string token; in >> token;)
        if (Knows(token))
            words.push_back(token);
    return words;
}

std::string Spaced(const std::vector<std::string>& words, const char* between = " ") {
    std::string text;
    for (const auto& word : words)
        text += (text.empty() ? "" : between) + word;
    return text;
}

/// Whether every word of `inner` comes in `words`, in its order.
bool InOrder(const std::vector<std::string>& words, const std::vector<std::string>& inner) {
    size_t at = 0;
    for (const auto& word : words)
        if (at < inner.size() && word == inner[at])
            ++at;
    return at == inner.size();
}

/// Gives the decoder a grammar searched with beams wide enough that a path through the whole of
/// it nearly always reaches its end, however badly it fits: a sentence that is not said must
/// come out as a poor fit, not as nothing.
bool SetWideGrammar(const char* name, const std::string& rule) {
    cmd_ln_t* config = ps_get_config(Decoder);
    const double beam = cmd_ln_float_r(config, "-beam"), phoneBeam = cmd_ln_float_r(config, "-pbeam"),
                 wordBeam = cmd_ln_float_r(config, "-wbeam");
    cmd_ln_set_float_r(config, "-beam", 1e-120);
    cmd_ln_set_float_r(config, "-pbeam", 1e-120);
    cmd_ln_set_float_r(config, "-wbeam", 1e-100);
    const std::string grammar = Grammar(name, rule);
    const bool set = ps_set_jsgf_string(Decoder, name, grammar.c_str()) == 0;
    cmd_ln_set_float_r(config, "-beam", beam);
    cmd_ln_set_float_r(config, "-pbeam", phoneBeam);
    cmd_ln_set_float_r(config, "-wbeam", wordBeam);
    return set;
}

/// The words listened for with the phone words beside them, for checking a heard sentence: made
/// the first time a sentence is checked against these words, as only a checked answer hears it.
bool BackgroundReady() {
    if (PhoneWords.empty())
        return false;
    if (BackgroundFor == ActiveGrammar)
        return BackgroundBuilt;
    BackgroundFor = ActiveGrammar;
    const std::string background = Grammar(BackgroundGrammar, "( " + ActiveGrammar + PhoneWords + " ) *");
    BackgroundBuilt = ps_set_jsgf_string(Decoder, BackgroundGrammar, background.c_str()) == 0;
    if (!BackgroundBuilt)
        Report(Engine::Severity::Warning,
               "The background grammar was refused: heard sentences are checked without it");
    return BackgroundBuilt;
}

/// The words of a hearing, in order: silences, fillers and phones left out.
std::vector<std::string> WordsOf(const std::vector<Segment>& segments) {
    std::vector<std::string> words;
    for (const auto& segment : segments)
        if (IsWord(segment.Word))
            words.push_back(segment.Word);
    return words;
}

bool HasWord(const std::vector<Segment>& segments) {
    return std::any_of(segments.begin(), segments.end(), [](const Segment& s) { return IsWord(s.Word); });
}

/// A word without the number of its pronunciation ("THE(2)" is "THE").
std::string_view BaseWord(std::string_view word) { return word.substr(0, word.find('(')); }

/// The share of the frames of `words`' words that lie in a word of `other`, the same word where
/// `sameWord` is set: where the words heard among all those listened for lie where the asked
/// sentence, aligned, has them, they were said there. 1 when `words` has none.
double SharedShare(const std::vector<Segment>& words, const std::vector<Segment>& other, bool sameWord) {
    int frames = 0, shared = 0;
    for (const auto& word : words) {
        if (!IsWord(word.Word))
            continue;
        frames += word.Last - word.First + 1;
        for (const auto& segment : other)
            if (IsWord(segment.Word) && (!sameWord || BaseWord(segment.Word) == BaseWord(word.Word)))
                shared +=
                    std::max(0, std::min(segment.Last, word.Last) - std::max(segment.First, word.First) + 1);
    }
    return frames ? double(shared) / frames : 1;
}

SphinxWrapper::Check LastMeasured;

/// Whether the sentence is what was said: the recording is heard as that sentence alone, word
/// for word, and as any phones at all, and the sentence must fit nearly as well as the phones.
/// How well the asked words fitted (`heard`) is taken off in part, as a voice or a room that
/// fits no words well fits the sentence no better. Nor may the words heard among all the words
/// listened for fit the whole recording much better than the sentence: another sentence of the
/// game, said, is heard as its own words, which fit it far better than the asked ones do. Nor
/// may another sentence of the game, whole, fit it clearly better: one that shares most of its
/// words and sounds with the asked one is heard as mostly the asked words, but whole it fits
/// the recording better than the asked sentence.
bool SentenceFits(const Recording& samples, const std::vector<Segment>& heard, const std::string& sentence,
                  const std::vector<std::string>& rivals) {
    auto& check = LastMeasured;
    check = {};
    const auto words = KnownWords(sentence);
    if (words.empty() || !SetWideGrammar(SentenceGrammar, Spaced(words)))
        return true;
    auto said = Decode(SentenceGrammar, samples);
    auto phones = Decode(PhoneLoop, samples);
    // No measure, or no path through the sentence reaching the recording's end: a recording cut
    // off before the child finished the sentence, whose words heard stand.
    if (phones.empty() || !HasWord(said))
        return true;
    int frames = 0;
    for (const auto& phone : phones)
        frames = std::max(frames, phone.Last + 1);
    check.Measured = true;
    check.SentenceWords = Spaced(WordsOf(said));
    check.HeardInPlace = SharedShare(heard, said, true);
    check.HeardCovered = SharedShare(heard, said, false);
    check.Misfit = Misfit(said, phones);
    check.HeardMisfit = Misfit(heard, phones);
    check.Lead = Lead(heard, said, frames);
    check.NetMisfit = check.Misfit - SphinxWrapper::HeardFitShare * std::max(check.HeardMisfit, 0.0);
    check.WordsStand =
        check.NetMisfit < SphinxWrapper::MisfitThreshold && check.Lead < SphinxWrapper::HeardLeadThreshold;
    if (!check.WordsStand)
        return false;
    // The words listened for with any phones beside them: where other speech was made to fit the
    // asked words, phones fit it far better than the sentence does.
    if (BackgroundReady()) {
        auto background = Decode(BackgroundGrammar, samples);
        if (!background.empty()) {
            check.HasBackground = true;
            check.BackgroundLead = Lead(background, said, frames);
            check.BackgroundWords = Spaced(WordsOf(background));
            if (check.BackgroundLead >= SphinxWrapper::BackgroundLeadThreshold)
                return false;
        }
    }
    // The rivals, whole, as one grammar of alternatives: its best path is the rival that fits
    // the recording best.
    std::vector<std::string> others;
    for (const auto& rival : rivals) {
        auto rivalWords = KnownWords(rival);
        if (!rivalWords.empty() && !InOrder(words, rivalWords) && !InOrder(rivalWords, words))
            if (auto text = Spaced(rivalWords); std::find(others.begin(), others.end(), text) == others.end())
                others.push_back(std::move(text));
    }
    if (!others.empty() && SetWideGrammar(RivalGrammar, "( " + Spaced(others, " | ") + " )")) {
        auto best = Decode(RivalGrammar, samples);
        if (HasWord(best)) {
            check.HasRival = true;
            check.RivalLead = Lead(best, said, frames);
            check.Rival = Spaced(WordsOf(best));
        }
    }
    return !check.HasRival || check.RivalLead < SphinxWrapper::RivalLeadThreshold;
}

} // namespace

std::string SphinxWrapper::ProcessFile(std::span<const int16_t> samples) { return ProcessFile(samples, {}); }

const SphinxWrapper::Check& SphinxWrapper::LastCheck() { return LastMeasured; }

std::optional<double> SphinxWrapper::PhoneFit(std::span<const int16_t> samples) {
    if (!Decoder || samples.empty())
        return std::nullopt;
    const auto phones = Decode(PhoneLoop, Recording(samples));
    double fit = 0;
    int frames = 0;
    for (const auto& phone : phones) {
        fit += phone.Fit;
        frames = std::max(frames, phone.Last + 1);
    }
    if (frames == 0)
        return std::nullopt;
    return fit / frames;
}

std::string SphinxWrapper::ProcessFile(std::span<const int16_t> samples, const std::string& sentence,
                                       const std::vector<std::string>& rivals, Pace pace) {
    LastMeasured = {};
    std::string output;
    if (!Decoder || !GrammarReady || samples.empty() || (pace != Pace::AsRecorded && !FrontEndOf(pace)))
        return output;
    const Recording recording(samples, pace);
    auto heard = Decode(WordGrammar, recording);
    if (!HasWord(heard))
        return output;
    if (!sentence.empty() && !SentenceFits(recording, heard, sentence, rivals)) {
        LastMeasured.Refused = true;
        return output;
    }
    for (const auto& segment : heard)
        if (IsWord(segment.Word))
            output += segment.Word + " ";
    return output;
}

void SphinxWrapper::Delete() {
    auto inUse = Use();
    if (!Initialized)
        return;
    for (auto& slowed : SlowedFrontEnds) {
        if (slowed.FrontEnd)
            fe_free(slowed.FrontEnd);
        slowed.FrontEnd = nullptr;
    }
    if (Decoder)
        ps_free(Decoder);
    Decoder = nullptr;
    GrammarReady = false;
    ActiveGrammar.clear();
    BackgroundFor.clear();
    Initialized = false;
}

} // namespace Tech::Speech
