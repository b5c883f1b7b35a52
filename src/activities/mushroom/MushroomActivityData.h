#pragma once

#include "activities/WordListActivityData.h"

namespace Client::Activities::MushroomCollector {

/// The words of one race, in the order the rounds offer them. Questions are written for
/// reading words and said for listening words; the answers are pictures.
class MushroomActivityData : public WordListActivityData {
public:
    /// Throws a not-implemented error when the first word is neither read nor heard.
    explicit MushroomActivityData(std::vector<WordElement> words);

    LearningCategory QuestionCategory() const noexcept { return QuestionType(); }
    LearningCategory AnswerCategory() const noexcept { return AnswerType(); }
};

} // namespace Client::Activities::MushroomCollector
