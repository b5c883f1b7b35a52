#pragma once

#include "activities/ActivityBeat.h"
#include "activities/WordListActivityData.h"
#include "activities/monster/Inputs.h"

#include <vector>

namespace Client::Activities::Monster {

class MonsterActivity;
class MonsterEnemy;

/// One round: its word, its monster, the question asked about the word and the input the child
/// answers it with. The main loop waits for Prepare once, then for Spawn and Combat at each stop.
class MonsterEncounter : public TypedActivityBeat<MonsterActivity> {
public:
    enum class CombatResultType : int32_t { Undefined = 0, MonsterDefeat = 1, MonsterDodge = 2 };

    MonsterEncounter(MonsterActivity& activity, WordElement word, Engine::Ref<MonsterEnemy> monster);

    CombatResultType CombatResult = CombatResultType::Undefined;
    Engine::Ref<IInput> Input;
    std::vector<Engine::Weak<Answer>> Answers;
    WordElement CurriculumWord;
    std::optional<std::vector<PhonicRef>> Phonics;
    /// Moved on when a spell strikes.
    Engine::Ref<Monster::Question> Question;
    /// Moved on when a spell is flung.
    Engine::Ref<Monster::Question> QuestionPrediction;
    Engine::Ref<MonsterEnemy> Monster;

    /// Ends once the input's master has loaded.
    Tech::Flow::Routine Prepare();
    /// Places the input of this stop, unless one is kept from the last.
    Tech::Flow::Routine Spawn();
    /// The question at a stop, until the input has told how it went.
    Tech::Flow::Routine Combat(int32_t stop);
    void HandleInput() override;

private:
    Engine::Ref<IInput> _inputMaster;
};

} // namespace Client::Activities::Monster
