/*
 * Runs one round's question and turns the input's answer into a combat result. The constructor
 * picks the input master and sets up both questions, Prepare waits for the master, Spawn clones
 * it, and Combat presents the clone and waits. Prepare must have finished before Spawn, and Spawn
 * before Combat, or they throw.
 */
#include "activities/monster/MonsterEncounter.h"

#include "activities/monster/MonsterActivity.h"
#include "activities/monster/MonsterEnemy.h"

namespace Client::Activities::Monster {

MonsterEncounter::MonsterEncounter(MonsterActivity& activity, WordElement word,
                                   Engine::Ref<MonsterEnemy> monster)
    : TypedActivityBeat(activity), CurriculumWord(std::move(word)), Monster(std::move(monster)) {
    _inputMaster =
        Inputs::FirstOrNewInputMasterForLearning(activity, activity.ActivityData->AnswerCategory());
    // Phonics stays unset unless the answers are phonics and the word has them.
    if (activity.ActivityData->AnswerCategory() == LearningCategory::Phonic && CurriculumWord &&
        CurriculumWord.Target().Phonics())
        Phonics = *CurriculumWord.Target().Phonics();
    // Both questions start from the same word and phonics, so they differ only once one is moved
    // on before the other.
    Question = Engine::New<Monster::Question>(activity, CurriculumWord, Phonics);
    QuestionPrediction = Engine::New<Monster::Question>(activity, CurriculumWord, Phonics);
    Question->DependsOn(this);
    QuestionPrediction->DependsOn(this);
}

Tech::Flow::Routine MonsterEncounter::Prepare() {
    while (_inputMaster && !_inputMaster->IsDeleted() && !_inputMaster->IsLoaded() &&
           !_inputMaster->IsInstatiated())
        co_yield nullptr;
}

Tech::Flow::Routine MonsterEncounter::Spawn() {
    if (Input && !Input->IsDeleted())
        co_return;
    if (!_inputMaster || !_inputMaster->IsLoaded())
        throw Engine::InvalidOperationError("The monster game's input did not load");
    Input = Engine::Cast<IInput>(_inputMaster->CloneInstantiate());
    Input->DependsOn(this);
    co_return;
}

Tech::Flow::Routine MonsterEncounter::Combat(int32_t stop) {
    // Cleared first, or the result of the last stop would end the wait below at once.
    CombatResult = CombatResultType::Undefined;
    // The local reference keeps this input in hand across the waits, even if Input changes
    // meanwhile.
    auto input = Input;
    if (!input)
        throw Engine::InvalidOperationError("A monster's stop has no input");
    input->OnResult.Add(this, [this](InputResultType result) {
        CombatResult = result == InputResultType::Correct ? CombatResultType::MonsterDefeat
                                                          : CombatResultType::MonsterDodge;
    });
    co_yield input->Present(stop);
    while (CombatResult == CombatResultType::Undefined)
        co_yield nullptr;
    co_yield input->Cleanup();
    // An input that does not respawn stays in Input, and the next Spawn then returns early and
    // reuses it.
    if (input->RespawnEachRound()) {
        input->Delete();
        if (Input == input)
            Input = nullptr;
    }
}

void MonsterEncounter::HandleInput() {
    ActivityBeat::HandleInput();
    if (Input && !Input->IsDeleted())
        Input->HandleInput();
}

} // namespace Client::Activities::Monster
