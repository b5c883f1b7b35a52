/*
 * Brings up the activities at start-up for one edition. SetUpActivities fills the configuration
 * factory through RegisterActivities, initialises the registry, then installs a host that answers
 * for the edition and the child. The host derives the edition's rules from a single flag and looks
 * the player up again at each call, so it keeps no player between calls.
 */
#include "activities/catalogue/ActivityCatalogue.h"

#include "activities/ActivityConfigurations.h"
#include "activities/ActivityHost.h"
#include "activities/ActivityManager.h"
#include "activities/ClassroomActivityStarter.h"
#include "activities/MediaActivityData.h"
#include "activities/Requirements.h"
#include "activities/common/DifferenceContainer.h"
#include "activities/common/SceneItemLayout.h"
#include "activities/digital/ReadyScreen.h"

#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "framework/flow/Coroutine.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include <memory>

#include "rewards/ActivityRewards.h"

namespace Client::Activities {

namespace Games {
/// Written by the build: each game's registration, in launcher order.
void RegisterAll();
} // namespace Games

void RegisterActivities() {
    // Clearing first lets a repeated call start from an empty factory instead of adding to the
    // earlier registrations.
    Entities::ActivityLauncher::ActivityConfigurationsFactory::ClearRegistrations();
    // The component kinds that the games' shared templates carry.
    Common::SceneItemLayout::Register();
    Common::DifferenceContainer::Register();
    RegisterMediaActivityDataMakers();
    InstallClassroomActivityStarter();
    // Every folder that declares itself a game, in launcher order.
    Games::RegisterAll();
}

namespace {

/// The edition decides the classroom's way and the rewards; the child is the world's player.
class EditionHost final : public ActivityHost {
public:
    explicit EditionHost(bool classroomEdition) : _classroom(classroomEdition) {}

    bool ClassroomMode() const override { return _classroom; }
    bool ClassroomEdition() const override { return _classroom; }
    bool RewardsAllowed() const override { return !_classroom; }
    // No value means that the world or its avatar is absent, which callers must keep apart from
    // false.
    std::optional<bool> PlayerIsBoy() const override {
        auto* world = Tech::Fernwick::Fernwick::WorldService();
        if (world == nullptr || !world->Avatar)
            return std::nullopt;
        return world->Avatar->StudentData().Gender == Orvane::Wrenfold::Shared::Gender::Boy;
    }
    Physicals::Player* Child() const override { return Physicals::Player::Current(); }
    std::optional<glm::vec3> PlayerPosition() const override {
        // A player without a scene node has no position to give and counts as absent.
        auto* player = Child();
        return player && player->HasSceneNode() ? std::optional<glm::vec3>(player->Position()) : std::nullopt;
    }
    Engine::Ref<Tech::Flow::Transient> WalkPlayerTo(glm::vec3 point) override {
        auto* player = Child();
        auto* controller = player ? player->GetActorController() : nullptr;
        // Without a player or controller the caller gets an empty reference, so there is no walk
        // to wait for.
        if (!controller)
            return {};
        // The coroutine can run after this call has returned, so it owns a reference to the player
        // and fetches the controller again instead of capturing the raw pointer.
        Engine::Ref<Physicals::Player> keep(player);
        return Engine::New<Tech::Flow::Coroutine>(
            [keep, point] { return keep->GetActorController()->WalkToWorldPointUninterruptible(point); });
    }
    void WarpPlayerTo(glm::vec3 point) override {
        auto* player = Child();
        if (auto* controller = player ? player->GetActorController() : nullptr)
            controller->Warp(point, player->Rotation());
    }

private:
    bool _classroom;
};

} // namespace

void SetUpActivities(bool classroomEdition) {
    ActivityManager::Initialize();
    // The games must be registered before the registry is initialised on the next line.
    RegisterActivities();
    Entities::ActivityLauncher::ActivityConfigurations::Initialise();
    ActivityHost::Install(std::make_shared<EditionHost>(classroomEdition));
    Rewards::InstallActivityRewards();
    DigitalActivities::Common::UIs::DebriefPopup::Install();
}

} // namespace Client::Activities
