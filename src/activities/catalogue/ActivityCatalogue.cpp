#include "activities/catalogue/ActivityCatalogue.h"

#include "activities/ActivityConfigurations.h"
#include "activities/ActivityHost.h"
#include "activities/ActivityManager.h"
#include "activities/ClassroomActivityStarter.h"
#include "activities/MediaActivityData.h"
#include "activities/Requirements.h"
#include "activities/common/SceneItemLayout.h"
#include "activities/digital/ReadyScreen.h"

#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "framework/flow/Coroutine.h"

#include "rewards/ActivityRewards.h"

namespace Client::Activities {

namespace Games {
/// Written by the build: each game's registration, in launcher order.
void RegisterAll();
} // namespace Games

void RegisterActivities() {
    Entities::ActivityLauncher::ActivityConfigurationsFactory::ClearRegistrations();
    // The component kinds that the games' shared templates carry.
    Common::SceneItemLayout::Register();
    RegisterMediaActivityDataMakers();
    InstallClassroomActivityStarter();
    // Every folder that declares itself a game, in launcher order.
    Games::RegisterAll();
}

void SetUpActivities(bool classroomEdition) {
    ActivityManager::Initialize();
    RegisterActivities();
    Entities::ActivityLauncher::ActivityConfigurations::Initialise();
    ActivityHost::ClassroomMode = [classroomEdition] { return classroomEdition; };
    ActivityHost::RewardsAllowed = [classroomEdition] { return !classroomEdition; };
    ActivityHost::PlayerPosition = []() -> std::optional<glm::vec3> {
        auto* player = Physicals::Player::Current();
        return player && player->HasSceneNode() ? std::optional<glm::vec3>(player->Position()) : std::nullopt;
    };
    ActivityHost::WalkPlayerTo = [](glm::vec3 point) -> Engine::Ref<Tech::Flow::Transient> {
        auto* player = Physicals::Player::Current();
        auto* controller = player ? player->GetActorController() : nullptr;
        if (!controller)
            return {};
        Engine::Ref<Physicals::Player> keep(player);
        return Engine::New<Tech::Flow::Coroutine>(
            [keep, point] { return keep->GetActorController()->WalkToWorldPointUninterruptible(point); });
    };
    ActivityHost::WarpPlayerTo = [](glm::vec3 point) {
        auto* player = Physicals::Player::Current();
        if (auto* controller = player ? player->GetActorController() : nullptr)
            controller->Warp(point, player->Rotation());
    };
    Entities::ActivityLauncher::Requirements::ExclusionSettings::ClassroomEdition = [classroomEdition] {
        return classroomEdition;
    };
    Rewards::InstallActivityRewards();
    DigitalActivities::Common::UIs::DebriefPopup::Install();
}

} // namespace Client::Activities
