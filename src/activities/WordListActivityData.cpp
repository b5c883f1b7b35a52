/*
 * Holds a game's words and derives the question type from the first one's category. Both
 * constructors go through TakeCategoryOf, but one rejects a list without a first word while the
 * other drops null words and accepts an empty list.
 */
#include "activities/WordListActivityData.h"
#include "activities/ActivityDataInterfaces.h"

#include "engine/core/Errors.h"

namespace Client::Activities {

WordListActivityData::WordListActivityData(std::vector<WordElement> words, std::string displayName)
    : _words(std::move(words)) {
    // Only the first word is checked, since the category is read from it. The name is moved away
    // further down, after the message has used it.
    if (_words.empty() || !_words.front())
        throw Engine::InvalidArgumentError("A " + displayName + " game needs at least one word");
    TakeCategoryOf(_words.front());
    DisplayName = std::move(displayName);
}

WordListActivityData::WordListActivityData(std::vector<WordElement> words, std::string displayName,
                                           AllowNoWords)
    : _words(std::move(words)) {
    // Nulls go before the front is read: {null, A, B} becomes {A, B} and A sets the category. With
    // nothing left, the category below and the Reading default stay.
    std::erase_if(_words, [](const WordElement& word) { return !word; });
    _learningCategory = Orvane::Wrenfold::Shared::LearningCategory::ReadUnderstandWord;
    if (!_words.empty())
        TakeCategoryOf(_words.front());
    DisplayName = std::move(displayName);
}

void WordListActivityData::TakeCategoryOf(const WordElement& first) {
    _learningCategory = first->Category();
    _questionType = _learningCategory == Orvane::Wrenfold::Shared::LearningCategory::ListenUnderstandWord
                        ? LearningCategory::Speech
                        : LearningCategory::Reading;
}

Engine::Ref<WordListActivityData> WordListActivityData::WithWords(std::vector<WordElement> words) const {
    // The public constructor runs again, so an empty list throws and the new first word decides
    // the category. It takes no document id, hence the copy below.
    auto data = Engine::New<WordListActivityData>(std::move(words), DisplayName);
    data->SourceCurriculumDocumentId = SourceCurriculumDocumentId;
    return data;
}

std::vector<GameWorld::Learning::Core::Elements::LearningElementRef> WordListActivityData::Elements() const {
    std::vector<GameWorld::Learning::Core::Elements::LearningElementRef> elements;
    elements.reserve(_words.size());
    for (const auto& word : _words)
        elements.push_back(word.Element());
    return elements;
}

// Games and loaders ask for its content by the names of its kind.
static_assert(IWordList<WordListActivityData>);

} // namespace Client::Activities
