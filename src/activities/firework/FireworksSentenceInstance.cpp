/*
 * Holds one round's sentence as words, blanks and answers, and makes the word choices, the shown
 * text and the result from them. _fullSentence and _clozeSentence run in step, word for word;
 * _clozeIndexes lists the blanks' places in them in rising order, and _clozeAnswers has one entry
 * per blank, empty until answered. SetAnswer fills an entry, GetResult compares the entries with
 * the full sentence, and ReformClozeIndexes followed by ResetAnswers leaves only the open blanks
 * for another try.
 */
#include "activities/firework/FireworksSentenceInstance.h"

#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Client::Activities::Firework {

bool FireworksSentenceInstance::IsSpecialChar(std::string_view word) {
    return std::ranges::find(SpecialChars, word) != SpecialChars.end();
}

// Splits at spaces and makes each trailing mark a word of its own, so the cloze indices, which
// count the pieces between spaces, are moved to count words. If the comma and the exclamation mark
// are in SpecialChars, "Hi, Tom!" becomes four words, with Tom as word 2, and index 1 turns into
// 2.
std::pair<std::vector<std::string>, std::vector<int32_t>>
FireworksSentenceInstance::SplitAnswer(std::string_view sentence, const std::vector<int32_t>& clozeIndices) {
    std::vector<std::string> words;
    std::vector<int32_t> wordOfPiece;
    size_t start = 0;
    for (;;) {
        const size_t space = sentence.find(' ', start);
        std::string piece(
            sentence.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        std::vector<std::string> trailing;
        // A piece that is a single mark stays whole, as the length test stops at one character.
        // Inserting at the front keeps several marks in their written order.
        while (piece.size() > 1 && IsSpecialChar(std::string_view(piece).substr(piece.size() - 1))) {
            trailing.insert(trailing.begin(), piece.substr(piece.size() - 1));
            piece.pop_back();
        }
        wordOfPiece.push_back(static_cast<int32_t>(words.size()));
        words.push_back(std::move(piece));
        for (auto& mark : trailing)
            words.push_back(std::move(mark));
        if (space == std::string_view::npos)
            break;
        start = space + 1;
    }
    std::vector<int32_t> indices;
    for (int32_t index : clozeIndices)
        indices.push_back(index >= 0 && index < static_cast<int32_t>(wordOfPiece.size())
                              ? wordOfPiece[static_cast<size_t>(index)]
                              : index);
    return {std::move(words), std::move(indices)};
}

std::vector<int32_t> FireworksSentenceInstance::UsableClozeIndexes(std::vector<int32_t> indices,
                                                                   const std::vector<std::string>& words,
                                                                   int32_t maxChoices) {
    std::vector<int32_t> kept;
    std::set<int32_t> seen;
    for (int32_t index : indices) {
        if (index < 0 || index >= static_cast<int32_t>(words.size())) {
            Tech::General::Log::Warning(Engine::Format(
                "[FireworkGame] The cloze index {0} names no word of a sentence of {1} words; it is left out",
                index, words.size()));
            continue;
        }
        const auto& word = words[static_cast<size_t>(index)];
        if (word.empty() || IsSpecialChar(word) || !seen.insert(index).second)
            continue;
        kept.push_back(index);
    }
    // Shuffling before the cut lets chance choose which blanks stay, and the sort below restores
    // the sentence order that MakeSentenceWithPreviewTexts relies on. A negative maxChoices sets
    // no limit.
    if (maxChoices >= 0 && static_cast<int32_t>(kept.size()) > maxChoices) {
        Tech::General::Rand::RandomizeOrder(kept);
        kept.resize(static_cast<size_t>(maxChoices));
    }
    std::ranges::sort(kept);
    return kept;
}

FireworksSentenceInstance::FireworksSentenceInstance(std::string speechText, std::vector<std::string> words,
                                                     int32_t maxChoices, std::vector<int32_t> clozeIndices,
                                                     std::vector<std::string> distractionWords,
                                                     GameWorld::Learning::Assets::SpokenAudio answerAudio,
                                                     GameWorld::Learning::Assets::SpokenAudio questionAudio,
                                                     Engine::Ref<Engine::Texture2D> signTexture)
    : _speechText(std::move(speechText)), _fullSentence(std::move(words)),
      _distractionWords(std::move(distractionWords)), _answerAudio(std::move(answerAudio)),
      _questionAudio(std::move(questionAudio)), _signTexture(std::move(signTexture)),
      _maxChoices(maxChoices) {
    CreateClozeSentence();
    _clozeIndexes = UsableClozeIndexes(std::move(clozeIndices), _fullSentence, _maxChoices);
    _clozeAnswers.assign(_clozeIndexes.size(), std::string());
}

// Every word that is not a mark starts as ClozeText, even one that is no blank to answer;
// FillClozeSentence can reveal those later.
void FireworksSentenceInstance::CreateClozeSentence() {
    _clozeSentence.clear();
    for (const auto& word : _fullSentence)
        _clozeSentence.push_back(IsSpecialChar(word) ? word : std::string(ClozeText));
}

std::vector<std::string> FireworksSentenceInstance::MakeCorrectAnswers() const {
    std::vector<std::string> answers;
    for (int32_t index : _clozeIndexes)
        answers.push_back(_fullSentence[static_cast<size_t>(index)]);
    return answers;
}

// The right answers go in first and distraction words only fill the places left, so no answer is
// crowded out: with 2 answers and _maxChoices 4, up to 2 distraction words join before the
// shuffle.
std::vector<std::string> FireworksSentenceInstance::MakeWordChoicesList() const {
    auto choices = MakeCorrectAnswers();
    for (const auto& word : _distractionWords) {
        if (static_cast<int32_t>(choices.size()) >= _maxChoices)
            break;
        choices.push_back(word);
    }
    Tech::General::Rand::RandomizeOrder(choices);
    return choices;
}

std::vector<std::pair<int32_t, std::string>> FireworksSentenceInstance::MakeWordsThatAreNotAnswers() const {
    std::vector<std::pair<int32_t, std::string>> pairs;
    for (size_t i = 0; i < _fullSentence.size(); ++i) {
        const auto position = static_cast<int32_t>(i);
        if (std::ranges::find(_clozeIndexes, position) != _clozeIndexes.end())
            continue;
        if (_clozeSentence[i] != ClozeText)
            continue;
        pairs.emplace_back(position, _fullSentence[i]);
    }
    return pairs;
}

// Raises the first byte of the sentence's first word only. The cast to unsigned char is needed
// because std::toupper is undefined for a negative char value.
std::string FireworksSentenceInstance::Cased(const std::string& word, size_t position) {
    std::string cased = word;
    if (position == 0 && !cased.empty())
        cased[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cased[0])));
    return cased;
}

// k counts blanks while i counts words, which works only with _clozeIndexes in rising order. With
// blanks at 1 and 3, word 3 takes preview 1; a blank beyond the end of the previews falls back to
// its answer, then to ClozeText.
std::vector<std::string>
FireworksSentenceInstance::MakeSentenceWithPreviewTexts(const std::vector<std::string>* previewTexts) const {
    std::vector<std::string> shown;
    size_t k = 0;
    for (size_t i = 0; i < _clozeSentence.size(); ++i) {
        if (k < _clozeIndexes.size() && static_cast<size_t>(_clozeIndexes[k]) == i) {
            if (previewTexts && k < previewTexts->size())
                shown.push_back("<#291979>" + Cased((*previewTexts)[k], i) + "</color>");
            else if (!_clozeAnswers[k].empty())
                shown.push_back(_clozeAnswers[k] == _clozeSentence[i]
                                    ? "<color=green>" + Cased(_clozeSentence[i], i) + "</color>"
                                    : "<color=red>" + Cased(_clozeAnswers[k], i) + "</color>");
            else
                shown.emplace_back(ClozeText);
            ++k;
        } else {
            shown.push_back(Cased(_clozeSentence[i], i));
        }
    }
    return shown;
}

// Takes a place in the sentence, where SetAnswer takes a place among the blanks, and leaves
// _clozeAnswers alone.
void FireworksSentenceInstance::FillClozeSentence(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(_fullSentence.size()))
        _clozeSentence[static_cast<size_t>(index)] = _fullSentence[static_cast<size_t>(index)];
}

void FireworksSentenceInstance::SetAnswer(int32_t clozeIndex, std::string chosenWord) {
    if (clozeIndex < 0 || clozeIndex >= static_cast<int32_t>(_clozeIndexes.size()))
        return;
    // With _clozeIndexes {2, 5}, a clozeIndex of 1 writes word 5 and answer 1. The word is copied
    // here and moved on the next line, so the two cannot change places.
    _clozeSentence[static_cast<size_t>(_clozeIndexes[static_cast<size_t>(clozeIndex)])] = chosenWord;
    _clozeAnswers[static_cast<size_t>(clozeIndex)] = std::move(chosenWord);
}

// The match is exact, case included, and an unanswered blank counts as not right. Two right out of
// three give PartialCorrect; a sentence with no blanks gives AllCorrect, as 0 equals 0.
FireworksSentenceInstance::Result FireworksSentenceInstance::GetResult() const {
    size_t right = 0;
    for (size_t i = 0; i < _clozeIndexes.size(); ++i)
        if (!_clozeAnswers[i].empty() &&
            _fullSentence[static_cast<size_t>(_clozeIndexes[i])] == _clozeAnswers[i])
            ++right;
    if (right == _clozeIndexes.size())
        return Result::AllCorrect;
    return right == 0 ? Result::NotCorrectAtAll : Result::PartialCorrect;
}

// Answered blanks drop out, right or wrong. _clozeAnswers keeps its old length here, so
// ResetAnswers has to run before the two are read in step again.
void FireworksSentenceInstance::ReformClozeIndexes() {
    std::vector<int32_t> open;
    for (size_t i = 0; i < _clozeIndexes.size(); ++i)
        if (_clozeAnswers[i].empty())
            open.push_back(_clozeIndexes[i]);
    _clozeIndexes = std::move(open);
}

void FireworksSentenceInstance::ResetAnswers() { _clozeAnswers.assign(_clozeIndexes.size(), std::string()); }

} // namespace Client::Activities::Firework
