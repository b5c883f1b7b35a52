/*
 * Plays the closing show: it moves the camera to the wow view, turns the child and launches clones
 * of the game's master rocket around the sentence's place in the sky, one for each rocket won. A
 * stage whose camera, child or rocket is missing is skipped, and the show goes on with what is
 * left. The _pushed flag carries over from the show to Cleanup, which takes the pushed animation
 * controller off again.
 */
#include "activities/firework/FireworkWowMoment.h"

#include "activities/firework/FireworkActivity.h"
#include "activities/firework/FireworkGame.h"

#include "animations/World/Physicals/Actors/Player/StudentFireworkAnimController.h"
#include "areas/AreaTables.h"
#include "world/actors/ActorController.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"
#include "world/player/Player.h"

#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/scene/SceneObject.h"

namespace Client::Activities::Firework {

using Areas::Generated::ObservatoryAreaData;
using StudentAnims = Client::Animations::World::Physicals::Actors::Player::StudentFireworkAnimController::
    StudentFireworkAnimControllerAnimations;
using Tech::Flow::Routine;
using Tech::General::Rand;

namespace {
// Works in steps of a thousandth of the range: a draw of 250 makes Between(-8, 8) give -4.
float Between(float low, float high) {
    return low + (high - low) * static_cast<float>(Rand::NextInt(1000)) / 1000.0f;
}
} // namespace

FireworkWowMoment::FireworkWowMoment(FireworkActivity& activity)
    : ActivityWowMoment(activity), _fireworkActivity(&activity) {}

Routine FireworkWowMoment::RunWowSequenceInternal() {
    auto* activity = _fireworkActivity.Get();
    if (!activity)
        co_return;
    const int32_t count = activity->RocketsWon();
    const auto& stage = ObservatoryAreaData::FireworkActivity::Get();
    if (activity->ActivityCamera && !activity->ActivityCamera->IsDeleted() && stage.CameraWow)
        activity->ActivityCamera->SetCamera(stage.CameraWow, Enums::LerpMode::Smooth);
    auto* player = Client::Activities::ActivityHost::Get().Child();
    if (player && player->HasSceneNode()) {
        co_yield FireworkActivity::Within(player->NewAnimation(ActorAnimations::Default(), 0.2f), 2.0f);
        auto barrier = NewBarrier();
        if (auto* controller = player->GetActorController();
            controller && activity->StudentFireworkAnimController) {
            _pushed = true;
            barrier->Add(controller->PushAnimatorController(activity->StudentFireworkAnimController));
        }
        // The turn and the controller push share one barrier and so run together; WowLookUp comes
        // after it because that animation belongs to the pushed controller.
        barrier->Add(Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(
            player->SceneNode(), glm::vec3(0, 300, 0), 1.0f, Engine::EaseType::Linear));
        co_yield FireworkActivity::Within(barrier, 3.0f);
        player->PlayAnimation(StudentAnims::WowLookUp, 0, {}, 0.2f);
    }
    const auto& master = activity->Game() && activity->Game()->Rockets ? activity->Game()->Rockets->Master()
                                                                       : Engine::Ref<Rocket>();
    auto show = NewBarrier();
    // The master is tested again on every pass, because time goes by between two rockets.
    for (int32_t i = 0; i < count && master && master->IsLoaded() && stage.Sentence; ++i) {
        auto rocket = master->CloneInstantiate<Rocket>();
        if (!rocket)
            break;
        const glm::vec3 sentence = stage.Sentence->Position();
        // A rocket starts its own range below the sentence, up to 2 units to either side, and its
        // target spreads wider: up to 8 sideways and 4 in height and depth.
        rocket->SetPosition(sentence + glm::vec3(Between(-2, 2), -rocket->Range(), 0));
        rocket->SetRotation(glm::quat(1, 0, 0, 0));
        rocket->SetLocalScale(glm::vec3(1));
        const glm::vec3 destination = sentence + glm::vec3(Between(-8, 8), Between(-4, 4), Between(-4, 4));
        rocket->Launch(0, "", destination, {}, {}, true, nullptr);
        show->Add(rocket);
        ++_launched;
        co_yield MillisecondsBetweenRockets;
    }
    co_yield FireworkActivity::Within(show, 15.0f);
    if (auto* child = Client::Activities::ActivityHost::Get().Child(); child && child->HasSceneNode())
        child->PlayAnimation(ActorAnimations::Default(), 0, {}, 0.2f);
}

Routine FireworkWowMoment::Cleanup() {
    // The flag is cleared before the wait, so a second Cleanup does not pop a controller that this
    // show did not push. The base cleanup comes last.
    if (auto* player = Client::Activities::ActivityHost::Get().Child(); player && _pushed)
        if (auto* controller = player->GetActorController()) {
            _pushed = false;
            co_yield FireworkActivity::Within(controller->PopAnimationController(), 2.0f);
        }
    co_yield ActivityWowMoment::Cleanup();
}

} // namespace Client::Activities::Firework
