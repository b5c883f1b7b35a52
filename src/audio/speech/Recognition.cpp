/*
 * Records a clip from the microphone, has a recogniser turn it into words and scores them against
 * an expected sentence. One shared state holds the recogniser, the last clip and the last result.
 * Answers are prepared on the calling thread and judged on a single background thread, which
 * writes to the answer's own judgement; the caller then fetches the outcome into the shared state.
 * Scoring first looks for the sentence's words in order and, failing that, compares phonemes by
 * edit distance. A recogniser must be set before listening, recognising or looking up
 * pronunciations.
 */
#include "audio/speech/Recognition.h"

#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"
#include "engine/sound/Microphone.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Tech::Speech {

namespace {

// It has no lock: the judging closure writes to its judgement and leaves this state to the calling
// thread. Recognizer is a plain pointer that is not deleted here, so its owner must keep it alive
// while it is set.
struct State {
    bool Listening = false;
    Ref<Engine::Sound::AudioClip> LastAudioClip;
    float LastAudioClipDuration = 0;
    std::optional<std::vector<RecognitionResult>> LastResult;
    ISpeechRecognizer* Recognizer = nullptr;
    double StartTime = 0;
    std::string Device;
};

State& S() {
    static State state;
    // Runs once, on the first use of the state. The reset waits for the judge before it replaces
    // the state, as a judgement may still be using the recogniser.
    static bool registered = [] {
        Engine::StaticReset::Register("Tech.Speech.Recognition", [] {
            Recognition::WaitForJudgements();
            S() = State();
        });
        return true;
    }();
    (void)registered;
    return state;
}

/// The one thread that judges answers, one at a time, in the order they were started. It starts
/// with the first judgement; at exit the judgement under way ends and those still waiting are
/// dropped, as nobody is left to look at them.
class Judge {
public:
    static Judge& Instance() {
        static Judge judge;
        return judge;
    }
    /// Whether the thread has gone at exit: what is destroyed after it (a recogniser kept in a
    /// static) finds nothing to wait for.
    static bool Gone() { return GoneAtExit.load(); }
    // GoneAtExit is set last, after the join; from then on callers must ask Gone and keep away
    // from Instance.
    ~Judge() {
        {
            // Set under the lock, so the thread cannot test the flag, miss the change and then
            // sleep through the notification.
            std::lock_guard lock(_lock);
            _stopping = true;
        }
        _wake.notify_all();
        if (_thread.joinable())
            _thread.join();
        GoneAtExit = true;
    }
    void Add(std::shared_ptr<AnswerJudgement> judgement, std::function<void(AnswerJudgement&)> work) {
        {
            std::lock_guard lock(_lock);
            _waiting.emplace_back(std::move(judgement), std::move(work));
            // Started under the lock, so two callers cannot both start it. Run takes the same lock
            // first and so waits until this block ends.
            if (!_thread.joinable())
                _thread = std::thread([this] { Run(); });
        }
        _wake.notify_all();
    }
    // Waits for the whole queue, including work added while it waits. The work itself must not
    // call this: _busy would stay true and the wait would never end.
    void WaitIdle() {
        std::unique_lock lock(_lock);
        _idle.wait(lock, [this] { return _waiting.empty() && !_busy; });
    }

private:
    Judge() = default;
    void Run() {
        std::unique_lock lock(_lock);
        while (true) {
            _wake.wait(lock, [this] { return _stopping || !_waiting.empty(); });
            if (_stopping)
                break;
            auto [judgement, work] = std::move(_waiting.front());
            _waiting.pop_front();
            // Set under the same lock that took the item off the queue. Any later, WaitIdle could
            // find the queue empty and return while the work still runs.
            _busy = true;
            lock.unlock();
            // Run without the lock, so that Add can queue more answers without waiting for this
            // one.
            work(*judgement);
            judgement.reset();
            lock.lock();
            _busy = false;
            // Waiters get the lock only after this round has ended, so the closure, with what it
            // captured, is destroyed before WaitIdle returns.
            _idle.notify_all();
        }
        _waiting.clear();
        _busy = false;
        _idle.notify_all();
    }

    static inline std::atomic<bool> GoneAtExit{false};
    std::mutex _lock;
    std::condition_variable _wake, _idle;
    std::deque<std::pair<std::shared_ptr<AnswerJudgement>, std::function<void(AnswerJudgement&)>>> _waiting;
    bool _busy = false, _stopping = false;
    std::thread _thread;
};

ISpeechRecognizer& Need() {
    if (!S().Recognizer)
        throw Engine::InvalidOperationError("Recognizer not initialized.");
    return *S().Recognizer;
}

// Cuts at single spaces only. "a  b", with two spaces, gives "a", "", "b" when keepEmpty is set
// and "a", "b" when not; an empty text gives one empty piece or none.
std::vector<std::string> Split(const std::string& text, bool keepEmpty) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(' ', start);
        std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (keepEmpty || !piece.empty())
            pieces.push_back(piece);
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    return pieces;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

void Log(Engine::Severity severity, const std::string& text) {
    Engine::Diagnostics::Report(severity, "Recognition", text);
}

} // namespace

RecognitionResult::RecognitionResult(std::string word) : Word(std::move(word)) {
    // The phonemes come from the recogniser's dictionary, so this constructor throws when no
    // recogniser is set.
    auto strings = Recognition::StringToPhonemes(Word);
    PhonemeString = strings.empty() ? std::string() : strings.front();
}

void Recognition::Initialize(ISpeechRecognizer* recognizer) {
    // A judgement under way may still ask the recogniser it started with.
    WaitForJudgements();
    S().Recognizer = recognizer;
}
bool Recognition::Listening() { return S().Listening; }
const Ref<Engine::Sound::AudioClip>& Recognition::LastAudioClip() { return S().LastAudioClip; }
float Recognition::LastAudioClipDuration() { return S().LastAudioClipDuration; }
const std::optional<std::vector<RecognitionResult>>& Recognition::LastResult() { return S().LastResult; }
ISpeechRecognizer* Recognition::Recognizer() { return S().Recognizer; }

// Wrong use throws, while a microphone that is missing or will not open is reported by the
// returned RecordState. Listening becomes true only with OK. After Failed the last clip is null;
// after NoMicrophone it is still the earlier one.
int Recognition::StartListening(int lengthSec) {
    auto& s = S();
    if (!s.Recognizer)
        throw Engine::InvalidOperationError("Recognizer not initialized.");
    if (!s.Recognizer->Ready())
        throw Engine::InvalidOperationError("Wait for recognizer to be ready.");
    if (s.Listening)
        throw Engine::InvalidOperationError("Already listening, call StopListening first.");
    auto devices = Engine::Sound::Microphone::Devices();
    if (devices.empty()) {
        Log(Engine::Severity::Warning, "[Recognition] No Microphone");
        return int(RecordState::NoMicrophone);
    }
    s.Device = devices.front();
    s.LastAudioClip = Engine::Sound::Microphone::Start(s.Device, false, lengthSec, SampleRate);
    if (!s.LastAudioClip) {
        // A microphone is listed but could not be opened (taken by another program, refused,
        // or a capture device that only names itself). Nothing will be heard: the caller's turn
        // goes on without audio, as with no microphone at all.
        Log(Engine::Severity::Warning,
            "[Recognition] The microphone \"" + s.Device + "\" could not be opened; nothing will be heard");
        return int(RecordState::Failed);
    }
    s.Listening = true;
    s.StartTime = Engine::Clock::Seconds();
    return int(RecordState::OK);
}

Ref<Engine::Sound::AudioClip> Recognition::StopListening() {
    auto& s = S();
    if (!s.Listening)
        return nullptr;
    // Cleared before the device check, so StartListening can be called again even when the
    // microphone has disappeared meanwhile.
    s.Listening = false;
    if (Engine::Sound::Microphone::Devices().empty()) {
        Log(Engine::Severity::Warning, "[Recognition] No Microphone");
        return nullptr;
    }
    Engine::Sound::Microphone::End(s.Device); // the device that was started
    // The time passed since the start, not the clip's own length; HandOver replaces it with that
    // length once the clip is processed.
    s.LastAudioClipDuration = float(Engine::Clock::Seconds() - s.StartTime);
    return s.LastAudioClip;
}

namespace {

/// A clip handed to the recogniser: it becomes the last clip, and its length the last duration.
ISpeechRecognizer& HandOver(const Ref<Engine::Sound::AudioClip>& clip) {
    if (!clip)
        throw Engine::InvalidArgumentError("Value cannot be null. (Parameter 'clip')");
    // Checked before the state changes: with a null clip or no recogniser, the last clip and
    // duration stay as they were.
    auto& recognizer = Need();
    auto& s = S();
    s.LastAudioClip = clip;
    s.LastAudioClipDuration = clip->Length();
    return recognizer;
}

} // namespace

std::optional<std::vector<RecognitionResult>>
Recognition::Process(const Ref<Engine::Sound::AudioClip>& clip, const std::vector<std::string>& grammarList) {
    auto& recognizer = HandOver(clip);
    S().LastResult = recognizer.Process(*clip, grammarList);
    return S().LastResult;
}

// The blocking form of StartAnswer and FinishAnswer. The wait is for the whole queue, so answers
// started earlier are judged first.
std::optional<std::vector<RecognitionResult>>
Recognition::ProcessAnswer(const Ref<Engine::Sound::AudioClip>& clip,
                           const std::vector<std::string>& grammarList, const std::string& expectedSentence,
                           const std::vector<std::string>& sentences) {
    auto judgement = StartAnswer(clip, grammarList, expectedSentence, sentences);
    WaitForJudgements();
    return FinishAnswer(*judgement);
}

std::shared_ptr<const AnswerJudgement> Recognition::StartAnswer(const Ref<Engine::Sound::AudioClip>& clip,
                                                                const std::vector<std::string>& grammarList,
                                                                const std::string& expectedSentence,
                                                                const std::vector<std::string>& sentences) {
    auto& recognizer = HandOver(clip);
    auto judgement = std::make_shared<AnswerJudgement>();
    // PrepareAnswer runs here, on the calling thread, while the closure is being made. What it
    // throws leaves StartAnswer directly and is not kept in the judgement.
    auto judge = [work = recognizer.PrepareAnswer(*clip, grammarList, expectedSentence, sentences)](
                     AnswerJudgement& judged) {
        // An exception leaving the judging thread would end the program, so it is kept for
        // FinishAnswer to rethrow on the caller's thread.
        try {
            judged._heard = work();
        } catch (...) {
            judged._error = std::current_exception();
        }
        // Stored last and with release order: a thread that sees true through an acquiring load
        // also sees the _heard or _error written before it.
        judged._done.store(true, std::memory_order_release);
    };
    // Once the thread has gone, the answer is judged right here, so the judgement is already
    // finished when it is returned.
    if (Judge::Gone())
        judge(*judgement);
    else
        Judge::Instance().Add(judgement, std::move(judge));
    return judgement;
}

// This is where an answer becomes the last result, so the last result follows the order of these
// calls, not the order of judging. A judgement that failed rethrows and leaves the last result
// alone. The reference returned is to the shared state and shows later results too.
const std::optional<std::vector<RecognitionResult>>&
Recognition::FinishAnswer(const AnswerJudgement& judgement) {
    if (!judgement.Done())
        throw Engine::InvalidOperationError("The answer is still being judged.");
    if (judgement._error)
        std::rethrow_exception(judgement._error);
    S().LastResult = judgement._heard;
    return S().LastResult;
}

// Gone is asked first, because Instance would hand back a destroyed object at exit. With nothing
// queued or running this returns at once.
void Recognition::WaitForJudgements() {
    if (!Judge::Gone())
        Judge::Instance().WaitIdle();
}

// Pieces made only of dropped punctuation give no word: "Hi - Tom!" becomes "hi" and "tom".
std::vector<std::string> Recognition::SpokenWords(const std::string& sentence) {
    std::vector<std::string> words;
    for (const auto& piece : Split(sentence, false))
        if (auto clean = SpokenWord(piece); !clean.empty())
            words.push_back(std::move(clean));
    return words;
}

std::vector<std::string> Recognition::Pieces(const std::string& text) { return Split(text, false); }

// Punctuation is removed, not turned into a break, so "Well-known," becomes the one word
// "wellknown". Expected sentences and dictionary lookups both go through here, so a change affects
// matching and pronunciations alike.
std::string Recognition::SpokenWord(const std::string& piece) {
    std::string out;
    for (size_t i = 0; i < piece.size(); ++i) {
        // These three bytes become one plain apostrophe; i moves on by two and the loop adds the
        // third. Near the end of the piece compare takes the shorter rest, which cannot match.
        if (piece.compare(i, 3, "\xE2\x80\x99") == 0) {
            out += '\'';
            i += 2;
            continue;
        }
        char c = piece[i];
        if (c == '.' || c == '?' || c == '!' || c == ',' || c == '-' || c == ' ')
            continue;
        out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Returns the pieces the dictionary does not know, each as written and as cleaned. A known word
// shorter than three bytes is neither added nor returned, and one already in the grammar is not
// added twice.
std::vector<std::pair<std::string, std::string>> Recognition::AddToGrammar(std::vector<std::string>& grammar,
                                                                           const std::string& entry) {
    std::vector<std::pair<std::string, std::string>> unknown;
    for (const auto& piece : Pieces(entry)) {
        auto word = SpokenWord(piece);
        if (!IsValidWord(word))
            unknown.emplace_back(piece, std::move(word));
        else if (word.size() >= 3 && std::find(grammar.begin(), grammar.end(), word) == grammar.end())
            grammar.push_back(std::move(word));
    }
    return unknown;
}

std::optional<std::vector<RecognitionResult>>
Recognition::Process(std::span<const uint8_t> bytes, const std::vector<std::string>& grammarList) {
    if (bytes.empty())
        throw Engine::InvalidArgumentError("Value cannot be null. (Parameter 'bytes')");
    // Unlike the clip form, this leaves the last clip, duration and result untouched.
    return Need().Process(bytes, grammarList);
}

bool Recognition::DidSay(const std::string& expected,
                         const std::optional<std::vector<RecognitionResult>>& results) {
    float share = 0;
    return DidSay(expected, results, share);
}

// The word check sets the share to 1 or 0; when it fails, the phoneme check overwrites that 0 with
// its own share. No result at all scores 0 without needing a recogniser.
bool Recognition::DidSay(const std::string& expected,
                         const std::optional<std::vector<RecognitionResult>>& results,
                         float& bestPercentage) {
    if (!results) {
        bestPercentage = 0;
        return false;
    }
    if (DidSayAllTheCorrectWordsInTheCorrectOrder(expected, *results, bestPercentage))
        return true;
    return CompareSentencePhonemes(expected, *results, bestPercentage);
}

float Recognition::GetSpeakingAccuracy(const std::string& expected,
                                       const std::optional<std::vector<RecognitionResult>>& results) {
    float share = 0;
    DidSay(expected, results, share);
    return share;
}

bool Recognition::DidSayAllTheCorrectWordsInTheCorrectOrder(const std::string& expected,
                                                            const std::vector<RecognitionResult>& results,
                                                            float& share) {
    // The recogniser hears clean words (lower case, no punctuation), so the sentence's words
    // are cleaned the same way: compared as written, a sentence with a full stop or a capital
    // never matched. They must be heard in the sentence's order, one heard word for each;
    // words heard between them (a child's "um") do not count against it, but the same words
    // in another order are another sentence.
    const auto pieces = SpokenWords(expected);
    const size_t n = pieces.size();
    if (results.size() < n) {
        share = 0;
        return false;
    }
    size_t matched = 0;
    for (const auto& result : results)
        if (matched < n && result.Word == pieces[matched])
            ++matched;
    if (matched == n) {
        share = 1.0f; // no words asked for: nothing was missed
        return true;
    }
    share = 0;
    return false;
}

bool Recognition::CompareSentencePhonemes(const std::string& expected,
                                          const std::vector<RecognitionResult>& results, float& share) {
    std::vector<std::vector<std::string>> alternatives;
    size_t total = 0;
    // Each combination of pronunciations is one alternative, and total adds up the phonemes of all
    // of them, not of the longest.
    for (const auto& text : StringToPhonemes(expected)) {
        alternatives.push_back(Split(text, true));
        total += alternatives.back().size();
    }
    std::vector<std::string> heard;
    for (const auto& r : results)
        for (auto& p : Split(r.PhonemeString, true))
            heard.push_back(std::move(p));
    // Keeps at most total + 2 of the heard phonemes and drops the rest from the front: with a
    // total of 6 and 10 heard, the first 2 go. The comparison comes first because the sizes are
    // unsigned and the subtraction would wrap.
    size_t skip = heard.size() > total + 2 ? heard.size() - total - 2 : 0;
    heard.erase(heard.begin(), heard.begin() + long(skip));
    // Starts below any real share, so that the first alternative counts even when it scores 0.
    share = -1;
    for (const auto& alternative : alternatives) {
        int d = ComputePhonemeDistance(heard, alternative);
        size_t m = std::max(heard.size(), alternative.size());
        // One minus the distance over the longer length. Hearing R EH D for R IY D is 1 change in
        // 3, a share of about 0.67. The distance never exceeds the longer length, so the share
        // stays between 0 and 1.
        float s = m == 0 ? 1.0f : 1.0f - float(d) / float(m);
        if (s > share)
            share = s;
    }
    if (share < 0)
        share = 0;
    // A quarter is enough: with 4 phonemes on both sides, 3 replaced ones give exactly 0.25 and
    // still pass.
    return share >= 0.25f;
}

// Gives every way to pronounce the text, at least one. The dictionary's order is kept, so the
// first string uses the first pronunciation of each known word.
std::vector<std::string> Recognition::StringToPhonemes(const std::string& inputString) {
    Need();
    std::vector<std::string> words;
    for (const auto& piece : Split(inputString, true))
        words.push_back(SpokenWord(piece));
    std::vector<std::string> results;
    GenerateAllPhonemeStrings(words, 0, "", results);
    return results;
}

// Walks the words from index, extending a copy of current. An unknown word adds its own spelling
// and the loop goes on; a known one branches into a call for each pronunciation. The number of
// strings is the product of the choices: words with 2 and 3 pronunciations give 6.
void Recognition::GenerateAllPhonemeStrings(const std::vector<std::string>& words, size_t index,
                                            const std::string& current, std::vector<std::string>& results) {
    std::string sentence = current;
    for (; index < words.size(); ++index) {
        std::string w = Lower(words[index]);
        auto pronunciations = Need().Pronunciations().Of(w);
        if (!pronunciations.empty()) {
            for (auto p : pronunciations)
                GenerateAllPhonemeStrings(words, index + 1,
                                          sentence + (index > 0 ? " " : "") + std::string(p), results);
            // The calls above have finished the sentence for each branch; going on would also add
            // a string that lacks this word.
            return;
        }
        sentence += (index > 0 ? " " : "") + w;
    }
    results.push_back(sentence);
}

// The lookup is exact, so the word must already be cleaned by SpokenWord; a capital letter makes
// it unknown.
bool Recognition::IsValidWord(const std::string& word) { return Need().Pronunciations().Knows(word); }

// The fewest insertions, removals and replacements that turn one phoneme list into the other. R IY
// D against R EH D Z gives 2: one replacement and one insertion.
int ComputePhonemeDistance(const std::vector<std::string>& s, const std::vector<std::string>& t) {
    if (s.empty())
        return int(t.size());
    if (t.empty())
        return int(s.size());
    // Two rows of the distance table are enough, as each cell needs only its left, upper and
    // upper-left neighbours. The first row is the cost of building the first j phonemes of t from
    // nothing.
    std::vector<int> previous(t.size() + 1), row(t.size() + 1);
    for (size_t j = 0; j <= t.size(); ++j)
        previous[j] = int(j);
    for (size_t i = 1; i <= s.size(); ++i) {
        row[0] = int(i);
        for (size_t j = 1; j <= t.size(); ++j)
            row[j] =
                std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (s[i - 1] == t[j - 1] ? 0 : 1)});
        std::swap(previous, row);
    }
    // The last swap moved the finished row into previous, so the answer is read from there and not
    // from row.
    return previous[t.size()];
}

} // namespace Tech::Speech
