/*
 * Tells the registry what find five asks of a launcher and how a lesson entry's source becomes its
 * data, and registers the game under the name findfive.
 */
#include "activities/findfive/Find5Game.h"

#include "activities/RequirementCollection.h"

#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

namespace Client::Activities::Activities2D::Find5 {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Find5Game::Requirements() {
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    requirements->NonLearningElementActivity = true;
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

void Find5Game::RegisterDataMakers() {
    // The maker wraps the source in a new Find5ActivityData. A source of another type fails the
    // cast and gives a null reference; the bool is ignored.
    Classroom::Curriculum::ActivityDataMakers::Register(
        "Find5ActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
            auto scene = Engine::Cast<Find5ActivityData::Source>(source);
            return scene ? Engine::Ref<Engine::Object>(Engine::New<Find5ActivityData>(scene))
                         : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::Activities2D::Find5

WRENFOLD_GAME(findfive, Client::Activities::Activities2D::Find5::Find5Game)
