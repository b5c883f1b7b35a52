#pragma once

#include "audio/speech/PronunciationDictionary.h"

#include "engine/sound/AudioClip.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tech::Speech {

using Engine::Ref;
using Engine::Weak;

/// One recognised word: its clean spelling and its phonemes, separated by single spaces.
class RecognitionResult {
public:
    RecognitionResult(std::string word, std::string phonemeString)
        : Word(std::move(word)), PhonemeString(std::move(phonemeString)) {}
    /// A result from a word alone: its first pronunciation, or its cleaned spelling when the
    /// dictionary does not know it.
    explicit RecognitionResult(std::string word);

    std::string Word;
    std::string PhonemeString;
};

/// A dictionary entry with the same pronunciation as another word.
struct SpokenWord {
    std::string WordClean;
    std::string Phonemes;
    std::string WordRaw;
};

class ISpeechRecognizer {
public:
    virtual ~ISpeechRecognizer() = default;
    virtual bool Ready() const = 0;
    /// Null while not ready.
    virtual std::optional<std::vector<RecognitionResult>>
    Process(const Engine::Sound::AudioClip& clip, const std::vector<std::string>& grammarList) = 0;
    virtual std::optional<std::vector<RecognitionResult>>
    Process(std::span<const uint8_t> data, const std::vector<std::string>& grammarList) = 0;
    /// As `Process`, for an answer to `expectedSentence`: a recording that the sentence does not
    /// fit gives no words, as what was heard in it was other speech; nor does one that another
    /// of `sentences` (the others the game may ask for) fits clearly better. A recogniser that
    /// cannot tell hears as `Process` does.
    virtual std::optional<std::vector<RecognitionResult>>
    ProcessAnswer(const Engine::Sound::AudioClip& clip, const std::vector<std::string>& grammarList,
                  const std::string& expectedSentence, const std::vector<std::string>& sentences) {
        (void)expectedSentence;
        (void)sentences;
        return Process(clip, grammarList);
    }
    /// The work of judging an answer, which may run on any thread.
    using AnswerWork = std::function<std::optional<std::vector<RecognitionResult>>()>;
    /// `ProcessAnswer` made ready to run away from the calling thread: what reads the clip and
    /// the game's state is done here, and the work returned hears and checks the answer on
    /// whatever thread runs it, one judgement at a time, while the recogniser lives. A recogniser
    /// that cannot judge elsewhere judges here and the work hands back what it heard.
    virtual AnswerWork PrepareAnswer(const Engine::Sound::AudioClip& clip,
                                     const std::vector<std::string>& grammarList,
                                     const std::string& expectedSentence,
                                     const std::vector<std::string>& sentences) {
        return [heard = ProcessAnswer(clip, grammarList, expectedSentence, sentences)] { return heard; };
    }
    /// For a clean word, the other dictionary entries with exactly its pronunciation.
    virtual const std::unordered_map<std::string, std::vector<SpokenWord>>& Homonyms() const = 0;
    /// Every clean word's pronunciations, in the dictionary's order.
    virtual const PronunciationDictionary& Pronunciations() const = 0;
};

} // namespace Tech::Speech
