/*
 * Supplies what the game's registration needs: requirements that name no learning elements, and a
 * maker that turns a lesson's curriculum rhyme into activity data.
 */
#include "activities/nurseryrhyme/NurseryRhymeGame.h"

#include "activities/RequirementCollection.h"
#include "learning/ClassroomCurriculumObjects.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

namespace Client::Activities::NurseryRhyme {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> NurseryRhymeGame::Requirements() {
    return Entities::ActivityLauncher::RequirementCollection::NoLearningElements();
}

void NurseryRhymeGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "NurseryRhymeActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
            auto rhyme = Engine::Cast<Classroom::Curriculum::CurriculumNurseryRhyme>(source);
            // A source of another type gives an empty reference here, whereas building the data
            // from a curriculum object of the wrong type throws.
            return rhyme ? Engine::Ref<Engine::Object>(Engine::New<NurseryRhymeActivityData>(*rhyme))
                         : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::NurseryRhyme

WRENFOLD_GAME(nurseryrhyme, Client::Activities::NurseryRhyme::NurseryRhymeGame)
