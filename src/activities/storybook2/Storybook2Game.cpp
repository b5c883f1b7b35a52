/*
 * Declares that the storybook runs without learning elements and registers the maker that wraps a
 * curriculum storybook in the activity's data. The macro at the end ties the game struct to the
 * name storybook2.
 */
#include "activities/storybook2/Storybook2Game.h"

#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

namespace Client::Activities::Storybook2 {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Storybook2Game::Requirements() {
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    requirements->MinimumLearningElements = 0;
    requirements->NonLearningElementActivity = true;
    return requirements;
}

void Storybook2Game::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "Storybook2ActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
            // A source of another type fails the cast, and the maker then answers with an empty
            // reference instead of data without a book.
            auto book = Engine::Cast<Storybook2ActivityData::Storybook>(source);
            return book ? Engine::Ref<Engine::Object>(Engine::New<Storybook2ActivityData>(book))
                        : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::Storybook2

WRENFOLD_GAME(storybook2, Client::Activities::Storybook2::Storybook2Game)
