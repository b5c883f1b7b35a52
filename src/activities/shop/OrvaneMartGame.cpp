/*
 * Tells the game registry when the shop may be offered and whether it is switched on.
 * `Requirements` builds a fresh collection on each call, and the macro at the end registers the
 * game with its configuration.
 */
#include "activities/shop/OrvaneMartGame.h"

#include "activities/Requirements.h"

#include "services/accounts/Fernwick.h"

namespace Client::Activities::OrvaneMart {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> OrvaneMartGame::Requirements() {
    namespace R = Entities::ActivityLauncher::Requirements;
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    requirements->Filters->push_back(Engine::New<R::RequireUnmasteredOrvaneMartChallenge>());
    requirements->Filters->push_back(
        Engine::New<R::RequireLearningCategory>(R::LearningCategory::ReadUnderstandWord));
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

bool OrvaneMartGame::Enabled() {
    auto* service = Tech::Fernwick::Fernwick::BaseService();
    // The game is on unless the flag is found: with no service or no flags loaded, this returns
    // true.
    return !(service && service->ProductFlags && service->ProductFlags->HasFlag("OrvaneMartDisabled"));
}

} // namespace Client::Activities::OrvaneMart

// Stands outside the namespace, hence the full name.
WRENFOLD_GAME(shop, Client::Activities::OrvaneMart::OrvaneMartGame)
