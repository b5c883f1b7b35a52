#include "activities/WordListActivityData.h"

#include "engine/core/Errors.h"

namespace Client::Activities {

WordListActivityData::WordListActivityData(std::vector<WordElement> words, std::string displayName)
    : _words(std::move(words)) {
    if (_words.empty() || !_words.front())
        throw Engine::InvalidArgumentError("A " + displayName + " game needs at least one word");
    _learningCategory = _words.front()->Category();
    _questionType = _learningCategory == Orvane::Wrenfold::Shared::LearningCategory::ListenUnderstandWord
                        ? LearningCategory::Speech
                        : LearningCategory::Reading;
    DisplayName = std::move(displayName);
}

std::vector<GameWorld::Learning::Core::Elements::LearningElementRef> WordListActivityData::Elements() const {
    std::vector<GameWorld::Learning::Core::Elements::LearningElementRef> elements;
    elements.reserve(_words.size());
    for (const auto& word : _words)
        elements.push_back(word.Element());
    return elements;
}

} // namespace Client::Activities
