#include "activities/motionmatch/MotionMatchGame.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

namespace Client::Activities::DigitalActivities::MotionMatch {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> MotionMatchGame::Requirements() {
    namespace Launcher = Entities::ActivityLauncher;
    auto requirements = Engine::New<Launcher::RequirementCollection>();
    requirements->Filters->push_back(Launcher::Requirements::RequireExclusion::Default());
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::DigitalActivities::MotionMatch

WRENFOLD_GAME(motionmatch, Client::Activities::DigitalActivities::MotionMatch::MotionMatchGame)
