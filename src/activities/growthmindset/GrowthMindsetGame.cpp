/*
 * Sets out what a growth-mindset film needs before it can run: no learning elements, and a
 * registered maker that turns a lesson's document into the data the activity plays from.
 */
#include "activities/growthmindset/GrowthMindsetGame.h"

#include "activities/RequirementCollection.h"
#include "learning/ClassroomCurriculumObjects.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

namespace Client::Activities::GrowthMindset {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> GrowthMindsetGame::Requirements() {
    return Entities::ActivityLauncher::RequirementCollection::NoLearningElements();
}

void GrowthMindsetGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "GMAnimationActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
            // A source that is not a growth-mindset document gives a null cast, and the maker then
            // answers with an empty reference.
            auto document = Engine::Cast<Classroom::Curriculum::CurriculumGrowthMindset>(source);
            return document ? Engine::Ref<Engine::Object>(Engine::New<GMAnimationActivityData>(*document))
                            : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::GrowthMindset

WRENFOLD_GAME(growthmindset, Client::Activities::GrowthMindset::GrowthMindsetGame)
