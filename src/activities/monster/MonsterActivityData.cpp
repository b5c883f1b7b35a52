/*
 * Keeps a run's words with how they are asked and answered, and copies both categories along when
 * the words are replaced.
 */
#include "activities/monster/MonsterActivityData.h"

namespace Client::Activities::Monster {

// The base is built first, so QuestionType() already sees the stored words when it picks the
// question category.
MonsterActivityData::MonsterActivityData(std::vector<WordElement> words)
    : WordListActivityData(std::move(words), "Battle"), _questionCategory(QuestionType()),
      _answerCategory(LearningCategory::Image) {}

MonsterActivityData::MonsterActivityData(std::vector<WordElement> words, LearningCategory questionCategory,
                                         LearningCategory answerCategory)
    : WordListActivityData(std::move(words), "Battle"), _questionCategory(questionCategory),
      _answerCategory(answerCategory) {}

Engine::Ref<WordListActivityData> MonsterActivityData::WithWords(std::vector<WordElement> words) const {
    return Engine::New<MonsterActivityData>(std::move(words), _questionCategory, _answerCategory);
}

} // namespace Client::Activities::Monster
