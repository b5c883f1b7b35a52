#include "activities/picturereveal/PictureRevealGame.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

#include "learning/ClassroomCurriculumObjects.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

namespace Client::Activities::Activities2D::PictureReveal {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> PictureRevealGame::Requirements() {
    namespace Launcher = Entities::ActivityLauncher;
    auto requirements = Engine::New<Launcher::RequirementCollection>();
    requirements->Filters->push_back(Launcher::Requirements::RequireExclusion::Default());
    requirements->Filters->push_back(Engine::New<Launcher::Requirements::RequireLearningCategory>(
        Orvane::Wrenfold::Shared::LearningCategory::ReadUnderstandWord));
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

void PictureRevealGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "PictureRevealActivityData", [](const Engine::Ref<Engine::Object>& source, bool withRetriever) {
            auto reveal = Engine::Cast<Classroom::Curriculum::CurriculumPictureReveal>(source);
            return reveal ? Engine::Ref<Engine::Object>(Engine::New<PictureRevealActivityData>(
                                Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(reveal),
                                withRetriever))
                          : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::Activities2D::PictureReveal

WRENFOLD_GAME(picturereveal, Client::Activities::Activities2D::PictureReveal::PictureRevealGame)
