#pragma once

#include "audio/speech/ISpeechRecognizer.h"

#include <boost/describe/enum.hpp>

#include <atomic>
#include <exception>
#include <memory>

namespace Tech::Speech {

/// An answer being judged on the recogniser's worker thread (`Recognition::StartAnswer`): the
/// main thread looks whether it is done and never waits on it.
class AnswerJudgement {
public:
    bool Done() const noexcept { return _done.load(std::memory_order_acquire); }

private:
    friend class Recognition;
    std::atomic<bool> _done{false};
    std::optional<std::vector<RecognitionResult>> _heard;
    std::exception_ptr _error;
};

/// The front end of speech recognition: records an answer through the microphone at
/// 16000 Hz, hands it to the recogniser with the words to listen for, and decides whether
/// the expected sentence was said.
class Recognition {
public:
    static constexpr int SampleRate = 16000;
    enum class RecordState { OK = 0, NoMicrophone = 1, Failed = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(RecordState, OK, NoMicrophone, Failed)

    static void Initialize(ISpeechRecognizer* recognizer);
    static int StartListening(int lengthSec);
    static Ref<Engine::Sound::AudioClip> StopListening();
    static std::optional<std::vector<RecognitionResult>> Process(const Ref<Engine::Sound::AudioClip>& clip,
                                                                 const std::vector<std::string>& grammarList);
    static std::optional<std::vector<RecognitionResult>> Process(std::span<const uint8_t> bytes,
                                                                 const std::vector<std::string>& grammarList);
    /// As `Process` of a clip, for an answer to `expectedSentence`: the recogniser hears no
    /// words in a recording that the sentence does not fit, or that another of `sentences` (those
    /// the game may ask for) fits clearly better (`ISpeechRecognizer::ProcessAnswer`).
    static std::optional<std::vector<RecognitionResult>>
    ProcessAnswer(const Ref<Engine::Sound::AudioClip>& clip, const std::vector<std::string>& grammarList,
                  const std::string& expectedSentence, const std::vector<std::string>& sentences = {});
    /// As `ProcessAnswer`, judged on the recogniser's worker thread while the game goes on: the
    /// clip becomes the last clip now, and what was heard the last result once `FinishAnswer`
    /// takes it. Judgements run one at a time, in the order started; one that nobody looks at
    /// any more runs to its end and is dropped.
    static std::shared_ptr<const AnswerJudgement> StartAnswer(const Ref<Engine::Sound::AudioClip>& clip,
                                                              const std::vector<std::string>& grammarList,
                                                              const std::string& expectedSentence,
                                                              const std::vector<std::string>& sentences = {});
    /// What a judgement that is done heard, which becomes the last result; what went wrong in it
    /// is thrown here.
    static const std::optional<std::vector<RecognitionResult>>&
    FinishAnswer(const AnswerJudgement& judgement);
    /// Blocks until every judgement started so far has ended: the driver before each step, so its
    /// runs repeat exactly, and whatever frees a recogniser.
    static void WaitForJudgements();
    /// The words of a sentence as the recogniser spells them: lower case, without punctuation.
    static std::vector<std::string> SpokenWords(const std::string& sentence);
    /// The pieces of a text between its spaces, empty ones left out.
    static std::vector<std::string> Pieces(const std::string& text);
    /// One piece as the recogniser spells it: lower case, without . ? ! , - or a space, and the
    /// typographic apostrophe made plain.
    static std::string SpokenWord(const std::string& piece);
    /// Adds an entry's words to the words to listen for: each piece as `SpokenWord` spells it,
    /// once, when the pronunciation dictionary knows it and it has three letters or more (one-
    /// and two-letter words only confuse the recogniser). Answers each piece the dictionary
    /// does not know, with its spelling.
    static std::vector<std::pair<std::string, std::string>> AddToGrammar(std::vector<std::string>& grammar,
                                                                         const std::string& entry);
    static bool DidSay(const std::string& expectedSentence,
                       const std::optional<std::vector<RecognitionResult>>& results);
    static bool DidSay(const std::string& expectedSentence,
                       const std::optional<std::vector<RecognitionResult>>& results, float& bestPercentage);
    static float GetSpeakingAccuracy(const std::string& expectedSentence,
                                     const std::optional<std::vector<RecognitionResult>>& results);
    static std::vector<std::string> StringToPhonemes(const std::string& inputString);
    static bool IsValidWord(const std::string& word);

    static bool Listening();
    static const Ref<Engine::Sound::AudioClip>& LastAudioClip();
    static float LastAudioClipDuration();
    static const std::optional<std::vector<RecognitionResult>>& LastResult();
    static ISpeechRecognizer* Recognizer();

private:
    static bool DidSayAllTheCorrectWordsInTheCorrectOrder(const std::string& expected,
                                                          const std::vector<RecognitionResult>& results,
                                                          float& share);
    static bool CompareSentencePhonemes(const std::string& expected,
                                        const std::vector<RecognitionResult>& results, float& share);
    static void GenerateAllPhonemeStrings(const std::vector<std::string>& words, size_t index,
                                          const std::string& currentSentence,
                                          std::vector<std::string>& results);
};

/// Single-element edits, each costing 1, that turn one phoneme sequence into another.
int ComputePhonemeDistance(const std::vector<std::string>& s, const std::vector<std::string>& t);

} // namespace Tech::Speech
