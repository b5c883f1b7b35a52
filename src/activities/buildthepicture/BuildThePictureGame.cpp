/*
 * Describes to the registry what the game needs before it starts and how a lesson entry's source
 * becomes its data, then hands the struct to WRENFOLD_GAME as buildthepicture.
 */
#include "activities/buildthepicture/BuildThePictureGame.h"

#include "activities/RequirementCollection.h"

#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

namespace Client::Activities::Activities2D::BuildThePicture {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> BuildThePictureGame::Requirements() {
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    requirements->NonLearningElementActivity = true;
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

void BuildThePictureGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "BuildThePictureActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
            // A source of another type casts to null, and the maker then answers with an empty Ref
            // instead of building data around nothing.
            auto picture = Engine::Cast<BuildThePictureActivityData::Source>(source);
            return picture ? Engine::Ref<Engine::Object>(Engine::New<BuildThePictureActivityData>(picture))
                           : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::Activities2D::BuildThePicture

WRENFOLD_GAME(buildthepicture, Client::Activities::Activities2D::BuildThePicture::BuildThePictureGame)
