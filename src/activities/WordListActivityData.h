#pragma once

#include "activities/ActivityData.h"
#include "activities/LearningCategory.h"

#include "learning/LearningElement.h"

#include "curriculum/objects/CurriculumObjects.h"
#include "services/models/Enums.h"

#include <vector>

namespace Client::Activities {

using WordElement = GameWorld::Learning::Core::Elements::ILearningElementOf<
    Orvane::Curriculum::Data::Objects::CurriculumWord>;

/// The words of a game that asks for one word at a time and is answered with pictures. The
/// first word's category decides for the whole game whether the question is written or said.
class WordListActivityData : public ActivityData {
public:
    /// Throws an argument error for an empty list: a game needs a first word.
    explicit WordListActivityData(std::vector<WordElement> words, std::string displayName);

    /// The same kind of data with other words, as a lesson may give fewer than a launcher.
    virtual Engine::Ref<WordListActivityData> WithWords(std::vector<WordElement> words) const;

    const std::vector<WordElement>& Words() const noexcept { return _words; }
    std::vector<GameWorld::Learning::Core::Elements::LearningElementRef> Elements() const;
    Orvane::Wrenfold::Shared::LearningCategory Category() const noexcept { return _learningCategory; }
    /// Speech for words to be heard, else Reading.
    LearningCategory QuestionType() const noexcept { return _questionType; }
    /// The answers always show pictures.
    LearningCategory AnswerType() const noexcept { return LearningCategory::Image; }

protected:
    struct AllowNoWords {};
    /// For a game that plays a list without words to its end: the words are read.
    WordListActivityData(std::vector<WordElement> words, std::string displayName, AllowNoWords);

private:
    void TakeCategoryOf(const WordElement& first);

    std::vector<WordElement> _words;
    Orvane::Wrenfold::Shared::LearningCategory _learningCategory{};
    LearningCategory _questionType = LearningCategory::Reading;
};

} // namespace Client::Activities
