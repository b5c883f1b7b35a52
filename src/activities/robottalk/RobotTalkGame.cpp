/*
 * Builds the launch requirements of the robot game, which the launcher side reads as a set of
 * filters plus a minimum number of learning elements, and hands the game's description to the
 * registration macro.
 */
#include "activities/robottalk/RobotTalkGame.h"

#include "activities/Requirements.h"

namespace Client::Activities::RobotTalk {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> RobotTalkGame::Requirements() {
    namespace Launcher = Entities::ActivityLauncher;
    auto requirements = Engine::New<Launcher::RequirementCollection>();
    // The content is sentences: a word taught the same way is not one.
    requirements->Filters->push_back(Engine::New<Launcher::Requirements::RequiresStandaloneStructure>());
    requirements->Filters->push_back(Launcher::Requirements::RequireExclusion::Default());
    requirements->Filters->push_back(Engine::New<Launcher::Requirements::RequireLearningCategory>(
        Orvane::Wrenfold::Shared::LearningCategory::ListenUnderstandWord));
    // Inside this static member the right-hand name is the struct's own constant, so the
    // collection asks for 6.
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::RobotTalk

WRENFOLD_GAME(robottalk, Client::Activities::RobotTalk::RobotTalkGame)
