#include "activities/drawing/DrawingGame.h"

#include "activities/Requirements.h"

namespace Client::Activities::Drawing {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> DrawingGame::Requirements() {
    namespace Launcher = Entities::ActivityLauncher;
    auto requirements = Engine::New<Launcher::RequirementCollection>();
    // The content is the sentences the class is typed on: a word taught the same way is not one.
    requirements->Filters->push_back(Engine::New<Launcher::Requirements::RequiresStandaloneStructure>());
    requirements->Filters->push_back(Launcher::Requirements::RequireExclusion::Default());
    requirements->Filters->push_back(Launcher::Requirements::RequireLearningCategory::Both());
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::Drawing

WRENFOLD_GAME(drawing, Client::Activities::Drawing::DrawingGame)
