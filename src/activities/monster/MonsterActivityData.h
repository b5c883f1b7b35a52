#pragma once

#include "activities/LearningCategory.h"
#include "activities/WordListActivityData.h"

namespace Client::Activities::Monster {

/// The words of one monster run in the order the monsters bring them, and how they are asked
/// and answered: the first word's category decides whether the sign shows the word written or
/// only says it, and the spells always show pictures.
class MonsterActivityData : public WordListActivityData {
public:
    /// Throws an argument error for an empty list: a run needs a first word.
    explicit MonsterActivityData(std::vector<WordElement> words);
    /// Data asked and answered in other ways than a launcher's words are: a spoken answer, a
    /// word spelt by its sounds, a written word on the spells.
    MonsterActivityData(std::vector<WordElement> words, LearningCategory questionCategory,
                        LearningCategory answerCategory);

    Engine::Ref<WordListActivityData> WithWords(std::vector<WordElement> words) const override;

    LearningCategory QuestionCategory() const noexcept { return _questionCategory; }
    LearningCategory AnswerCategory() const noexcept { return _answerCategory; }

private:
    LearningCategory _questionCategory;
    LearningCategory _answerCategory;
};

} // namespace Client::Activities::Monster
