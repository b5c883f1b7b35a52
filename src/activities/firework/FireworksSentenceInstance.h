#pragma once

#include "curriculum/objects/StructureObjects.h"
#include "learning/LearningElement.h"
#include "learning/assets/MappingInstances.h"

#include "engine/render/Texture2D.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Client::Activities::Firework {

using ClozeGroupElement = GameWorld::Learning::Core::Elements::ILearningElementOf<
    Orvane::Curriculum::Data::Objects::CurriculumClozeStructureGroup>;

/// One round's sentence: the answer as words, the words left blank (the clozes), the child's
/// answers to them and what the sky shows while the child chooses.
class FireworksSentenceInstance {
public:
    enum class Result : int32_t { AllCorrect = 0, PartialCorrect = 1, NotCorrectAtAll = 2 };

    /// The blank mark.
    static constexpr std::string_view ClozeText = "___";
    /// Punctuation that stands as a word of its own: never blanked, set without a space. An
    /// exclamation mark is none of it: it stays on its word, and one standing alone is a word.
    static constexpr std::array<std::string_view, 3> SpecialChars{".", ",", "?"};
    static bool IsSpecialChar(std::string_view word);

    /// The words of an answer as the sky shows them: split at the spaces, with the punctuation
    /// at a word's end standing as a word of its own, so that no rocket carries it. The
    /// curriculum's cloze indices count the words between spaces; each is moved onto the word
    /// it named.
    static std::pair<std::vector<std::string>, std::vector<int32_t>>
    SplitAnswer(std::string_view sentence, const std::vector<int32_t>& clozeIndices);

    /// Keeps the cloze indices that name a word of the sentence that is not punctuation,
    /// once each; at most `maxChoices` of them, picked at random when there are more, in
    /// ascending order.
    static std::vector<int32_t> UsableClozeIndexes(std::vector<int32_t> indices,
                                                   const std::vector<std::string>& words, int32_t maxChoices);

    FireworksSentenceInstance(std::string speechText, std::vector<std::string> words, int32_t maxChoices,
                              std::vector<int32_t> clozeIndices, std::vector<std::string> distractionWords,
                              GameWorld::Learning::Assets::SpokenAudio answerAudio = {},
                              GameWorld::Learning::Assets::SpokenAudio questionAudio = {},
                              Engine::Ref<Engine::Texture2D> signTexture = {});

    const std::string& SpeechText() const noexcept { return _speechText; }
    const std::vector<std::string>& FullSentence() const noexcept { return _fullSentence; }
    const std::vector<std::string>& ClozeSentence() const noexcept { return _clozeSentence; }
    const std::vector<int32_t>& ClozeIndexes() const noexcept { return _clozeIndexes; }
    const std::vector<std::string>& DistractionWords() const noexcept { return _distractionWords; }
    const std::vector<std::string>& ClozeAnswers() const noexcept { return _clozeAnswers; }
    const GameWorld::Learning::Assets::SpokenAudio& AnswerAudioClips() const noexcept { return _answerAudio; }
    const GameWorld::Learning::Assets::SpokenAudio& QuestionAudioClips() const noexcept {
        return _questionAudio;
    }
    const Engine::Ref<Engine::Texture2D>& SignTexture() const noexcept { return _signTexture; }

    /// The right word of every open blank, in order.
    std::vector<std::string> MakeCorrectAnswers() const;
    /// The rockets' words: the right words, then distraction words until there are as many as
    /// choices, shuffled.
    std::vector<std::string> MakeWordChoicesList() const;
    /// The known words the writing rockets put into the sky: every word still blank in the sky
    /// that is not to be answered.
    std::vector<std::pair<int32_t, std::string>> MakeWordsThatAreNotAnswers() const;
    /// What the sky shows while the child chooses: the words chosen so far in the open blanks,
    /// given answers in green (or red), blanks elsewhere.
    std::vector<std::string> MakeSentenceWithPreviewTexts(const std::vector<std::string>* previewTexts) const;
    void FillClozeSentence(int32_t index);
    /// The answer to the blank at `clozeIndex` of the open blanks.
    void SetAnswer(int32_t clozeIndex, std::string chosenWord);
    Result GetResult() const;
    /// Keeps only the blanks still open.
    void ReformClozeIndexes();
    void ResetAnswers();
    /// A sentence's word as the sky shows it: the first word begins with a capital, every word
    /// keeps the curriculum's own case.
    static std::string Cased(const std::string& word, size_t position);

private:
    void CreateClozeSentence();

    std::string _speechText;
    std::vector<std::string> _fullSentence;
    std::vector<std::string> _clozeSentence;
    std::vector<int32_t> _clozeIndexes;
    std::vector<std::string> _distractionWords;
    std::vector<std::string> _clozeAnswers;
    GameWorld::Learning::Assets::SpokenAudio _answerAudio;
    GameWorld::Learning::Assets::SpokenAudio _questionAudio;
    Engine::Ref<Engine::Texture2D> _signTexture;
    int32_t _maxChoices;
};

} // namespace Client::Activities::Firework
