#include "activities/catalogue/ActivityCatalogue.h"

#include "activities/ActivityConfigurations.h"
#include "activities/ActivityHost.h"
#include "activities/ActivityManager.h"
#include "activities/ClassroomActivityStarter.h"
#include "activities/MediaActivityData.h"
#include "activities/Requirements.h"
#include "activities/common/SceneItemLayout.h"
#include "activities/fishing/FishingActivityConfiguration.h"
#include "activities/mushroom/MushroomActivityConfiguration.h"

#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "framework/flow/Coroutine.h"

#include "rewards/ActivityRewards.h"

namespace Client::Activities {

void RegisterActivities() {
    using Factory = Entities::ActivityLauncher::ActivityConfigurationsFactory;
    using Orvane::Curriculum::Data::VexelActivityType;
    Factory::ClearRegistrations();
    // The component kinds that the games' shared templates carry.
    Common::SceneItemLayout::Register();
    RegisterMediaActivityDataMakers();
    InstallClassroomActivityStarter();
    // One line for each game, in launcher order.
    Factory::Register<MushroomCollector::MushroomActivityConfiguration>(VexelActivityType::Mushroom);
    Factory::Register<Fishing::FishingActivityConfiguration>(VexelActivityType::Fishing);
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
}

} // namespace Client::Activities
