/*
 * Plays the celebration at the end of a run of the robot game. The earned hearts first fly off the
 * HUD one by one, then the HUD is hidden and DidOverrideMicrophone picks one of two scenes: a high
 * five between the child and the robot, or a group dance with up to two classmates. Both scenes
 * place people and cameras through FindPos, relative to where the robot or the child stands.
 * Walks, loads and animator changes are waited for through Within with a limit, so that a stuck
 * step does not hold up the ending. Animator controllers and the static flag set for the scene are
 * undone once the celebration time is over.
 */
#include "activities/robottalk/RobotTalkWowMoment.h"

#include "activities/robottalk/RobotTalkActivity.h"
#include "activities/robottalk/RobotTalkHud.h"

#include "animations/Activities/RobotTalk/Misc/CameraRobotTalk.h"
#include "animations/World/Physicals/Actors/Player/StudentRobotAnimController.h"
#include "animations/World/Physicals/Actors/Robot/RobotAnimController.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "world/actors/ActorController.h"
#include "world/actors/Effect.h"
#include "world/actors/Journey.h"
#include "world/cameras/Cinecamera.h"
#include "world/npcs/Animals.h"
#include "world/player/Player.h"
#include "world/students/Student.h"

#include "SoundKeys.h"

#include "framework/assets/Asset.h"
#include "framework/engine/Extensions.h"
#include "framework/flow/Barrier.h"

#include "engine/animation/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

namespace Client::Activities::RobotTalk {

using StudentAnims = Client::Animations::World::Physicals::Actors::Player::StudentRobotAnimController::
    StudentRobotAnimControllerAnimations;
using RobotAnims =
    Client::Animations::World::Physicals::Actors::Robot::RobotAnimController::RobotAnimControllerAnimations;
using Effects = Client::Assets::Activities::RobotTalk::Physicals::Effects;
using CameraAnims =
    Client::Animations::Activities::RobotTalk::Misc::CameraRobotTalk::CameraRobotTalkAnimations;
using Tech::Flow::Routine;
constexpr auto Within = &RobotTalkActivity::Within;

namespace {
/// Seconds the dance and the high five are given, whatever their clips say.
constexpr float CelebrationSeconds = 3.0f;

// Tolerates a null, deleted or uninstantiated actor, so the scenes can call it without checks of
// their own.
void Play(Physicals::Actor* actor, const Animation& animation) {
    if (actor && !actor->IsDeleted() && actor->HasSceneNode())
        actor->PlayAnimation(animation, 0, {}, 0.2f);
}

// Returns an empty reference when there is no body to place the effect at or the scope's assets
// lack the key. Otherwise the effect appears one unit above the actor's position.
Engine::Ref<Physicals::Effect> Spawn(Tech::Vexel::Scope& scope, Effects effect, Physicals::Actor* at) {
    const Tech::Vexel::Assets::AssetKey key(effect);
    if (!at || !at->HasSceneNode() || !scope.Assets.Contains(key))
        return {};
    return Physicals::Effect::Spawn(scope, key, at->Position() + glm::vec3(0, 1.0f, 0));
}
} // namespace

RobotTalkWowMoment::RobotTalkWowMoment(RobotTalkActivity& activity) : ActivityWowMoment(activity) {}

// Turns an offset in the pivot's own frame into a world position, with x counted towards the left.
// For a pivot at the origin with no rotation, the offset {2, 1, 0.5} gives (-2, 1, 0.5). Flipping
// the sign of x would mirror every camera and standing place in both scenes.
glm::vec3 RobotTalkWowMoment::FindPos(glm::vec3 pivot, glm::quat rotation, glm::vec3 offset) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 left = rotation * glm::vec3(-1, 0, 0);
    return pivot + offset.z * forward + offset.y * up + offset.x * left;
}

Engine::Ref<EditorWorldData::RuntimeObjectCamera> RobotTalkWowMoment::MakeCameraData(glm::vec3 robotPosition,
                                                                                     glm::quat robotRotation,
                                                                                     glm::vec3 offsetPos,
                                                                                     glm::vec3 offsetRot) {
    auto camera = Engine::New<EditorWorldData::RuntimeObjectCamera>();
    camera->SetPosition(FindPos(robotPosition, robotRotation, offsetPos));
    // The angles are in degrees and apply within the robot's frame, so a shot keeps its framing
    // whichever way the robot faces. With an unrotated robot, {0, 90, 0} turns the view from +z to
    // +x, which from a place at x = -2 looks across towards the robot.
    camera->SetRotation(robotRotation * glm::quat(glm::radians(offsetRot)));
    camera->Fov = 60;
    camera->Mode = Tech::Vexel::CameraMode::Fixed;
    camera->ClippingPlanes = {0.2f, 1000.0f};
    return camera;
}

// Brings one classmate to a place beside the child, walking if possible and warping if the walk
// falls short. It ends quietly for a null or deleted kid or one without a controller.
Routine RobotTalkWowMoment::Join(Engine::Ref<Physicals::Actor> kid, glm::vec3 place) {
    auto* controller = kid && !kid->IsDeleted() ? kid->GetActorController() : nullptr;
    if (!controller)
        co_return;
    if (controller->IsStatic())
        controller->SetIsStatic(false);
    Physicals::Journey::Options options;
    // A partial path is accepted because the warp below makes up for what is left.
    options.AllowPartialPath = true;
    if (auto walk = controller->WalkToWorldPoint(place, options))
        co_yield Within(walk, 3.0f);
    // The kid can disappear during the walk, so both it and its controller are checked again
    // before use.
    if (kid->IsDeleted() || !kid->GetActorController())
        co_return;
    const glm::vec3 at = kid->Position();
    // Height is ignored here. A kid that stops 0.2 away stays where it is, while one 0.5 away is
    // warped onto the place with its rotation kept.
    if (Tech::Vexel::Extensions::Distance2D(at, place) > 0.3f)
        kid->GetActorController()->Warp(place, kid->Rotation());
}

Routine RobotTalkWowMoment::RunWowSequenceInternal() {
    auto* activity = dynamic_cast<RobotTalkActivity*>(Activity.Get());
    if (!activity)
        co_return;
    // Holds a strong reference across the waits, because the raw pointer alone would not keep the
    // activity alive.
    Engine::Ref<RobotTalkActivity> keep(activity);
    auto hud = activity->HUD();
    // Without a HUD the count is 0, which skips both the flights and the pause after them.
    const int32_t hearts = hud ? activity->RightCount() : 0;
    // Flies from the end of the row to its start, one heart at a time. Three hearts fly as 2, 1, 0
    // and sound CountingWonStars3, 4 and 5, so the count ends on the same sound however many there
    // are. The 2 second limit leaves ample room for a flight of FlySeconds.
    for (int32_t i = 0; i < hearts; ++i)
        co_yield Within(hud->FlyBulbToCenter(*activity, hearts - 1 - i), 2.0f);
    if (hearts > 0)
        co_yield 400;
    // Hidden only after the flights, since the hearts are children of the HUD while they fly.
    if (hud && hud->HasSceneNode())
        hud->SceneNode().SetActive(false);
    if (activity->DidOverrideMicrophone)
        co_yield WowSequence(*activity);
    else
        co_yield SuperWowSequence(*activity);
}

Routine RobotTalkWowMoment::WowSequence(RobotTalkActivity& activity) {
    Engine::Ref<RobotTalkActivity> keep(&activity);
    auto wow = Physicals::Effect::Initialize(*this, {Tech::Vexel::Assets::AssetKey(Effects::RobotWowEffect)});
    // Here the classmates leave before the celebration, which belongs to the child and the robot
    // alone; in the group scene they leave after it.
    co_yield Within(NewCoroutine(&RobotTalkActivity::MakeBotsRunOff, &activity), 6.0f);
    auto* player = Client::Activities::ActivityHost::Get().Child();
    auto* robot = activity.Robot();
    if (!player || !robot)
        co_return;
    if (activity.PlayerAnimatorController)
        if (auto* controller = player->GetActorController())
            co_yield Within(controller->PushAnimatorController(activity.PlayerAnimatorController), 2.0f);
    // The child's turn is started without waiting and the robot's turn is waited for, so the two
    // turn towards each other together.
    player->LookAt(*robot, true);
    co_yield Within(robot->LookAt(*player, true), 1.0f);
    activity.ShowCamera(*MakeCameraData(robot->Position(), robot->Rotation(), {2, 1, 0.5f}, {0, 90, 0}),
                        1.0f);
    Play(player, StudentAnims::RobotWow);
    Play(robot, RobotAnims::Wow);
    Tech::FMOD::FMODEvent::PlayOneShot(
        &activity, Engine::EnumKey(Client::FMOD::SoundKey(
                       Client::FMOD::Banks::RobotTalk::sfx::Activities::RobotTalk::Robot_Kid_Hi5)));
    Spawn(*this, Effects::RobotWowEffect, robot);
    co_yield CelebrationSeconds;
    // The pop repeats the push's test on PlayerAnimatorController, so nothing is taken off when
    // nothing was put on. The actor's controller is fetched again because time has passed since
    // the push.
    if (auto* controller = player->GetActorController(); controller && activity.PlayerAnimatorController)
        co_yield Within(controller->PopAnimationController(), 2.0f);
}

Routine RobotTalkWowMoment::SuperWowSequence(RobotTalkActivity& activity) {
    Engine::Ref<RobotTalkActivity> keep(&activity);
    // The camera clip starts loading before the effect is initialised, so the two overlap and only
    // the clip is waited for.
    auto sweep = Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimatorController>(
        Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::RobotTalk::Misc::CameraRobotTalk),
        &activity);
    Physicals::Effect::Initialize(*this, {Tech::Vexel::Assets::AssetKey(Effects::RobotSuperWowEffect)});
    co_yield Within(sweep, 5.0f);
    auto* player = Client::Activities::ActivityHost::Get().Child();
    auto* robot = activity.Robot();
    if (!player || !robot || !player->GetActorController())
        co_return;
    auto* controller = player->GetActorController();
    // One unit straight ahead of the robot, in the direction it faces.
    const glm::vec3 front = FindPos(robot->Position(), robot->Rotation(), {0, 0, 1});
    co_yield Within(controller->WalkToWorldPoint(front), 5.0f);
    co_yield Within(player->LookAt(*robot, true), 1.0f);
    // Set only once the child has walked up and turned, and cleared again after the dance.
    controller->SetIsStatic(true);
    // The view sweeps round the group from behind the children to the robot's side; without
    // its clip it comes round in front of the robot to take in the whole group.
    if (activity.ActivityCamera && !activity.ActivityCamera->IsDeleted() && sweep->Available())
        activity.ActivityCamera->PlayAnimation(sweep->Value(), CameraAnims::Superwow.Name, false);
    else
        activity.ShowCamera(
            *MakeCameraData(robot->Position(), robot->Rotation(), {-0.4f, 1.0f, 3.2f}, {8, 180, 0}), 1.5f);
    // Gathers the walks and the animator change so that they run side by side under a single limit
    // of 5 seconds.
    auto gather = Engine::New<Tech::Flow::Barrier>(true);
    gather->DependsOn(this);
    // Worked out from where the child actually ended up, not from the intended front place. For an
    // unrotated child at the origin the two places are x = 0.5 and x = -0.5, in that order.
    const glm::vec3 sides[2] = {FindPos(player->Position(), player->Rotation(), {-0.5f, 0, 0}),
                                FindPos(player->Position(), player->Rotation(), {0.5f, 0, 0})};
    std::vector<Physicals::Actor*> kids;
    for (size_t i = 0; i < activity.Bots.size() && i < 2; ++i) {
        // Places go by the index in Bots, dances by the index in kids. If the first classmate is
        // missing, the second still walks to the second place but dances the first dance. The
        // loop's limit of 2 keeps both arrays in range.
        auto* bot = activity.Bots[i].Get();
        if (!bot || bot->IsDeleted() || !bot->GetActorController())
            continue;
        kids.push_back(bot);
        gather->Add(
            NewCoroutine(&RobotTalkWowMoment::Join, this, Engine::Ref<Physicals::Actor>(bot), sides[i]));
    }
    if (activity.PlayerAnimatorController)
        gather->Add(controller->PushAnimatorController(activity.PlayerAnimatorController));
    co_yield Within(gather, 5.0f);
    for (auto* kid : kids)
        if (kid->HasSceneNode()) {
            Engine::TweenOptions turn;
            turn.Time = Physicals::Actor::TurnDuration;
            turn.Ease = Engine::EaseType::Linear;
            // glm gives Euler angles in radians, so they are converted to degrees for the tween.
            // The kids end up facing the same way as the child, not towards the child.
            Engine::Tweener::RotateTo(kid->SceneNode(), glm::degrees(glm::eulerAngles(player->Rotation())),
                                      turn);
        }
    // Matches the length of the turns started above, so no dance begins in the middle of one.
    co_yield Physicals::Actor::TurnDuration;
    const Animation* dances[2] = {&StudentAnims::RobotGameSuperwow1, &StudentAnims::RobotGameSuperwow2};
    for (size_t i = 0; i < kids.size(); ++i)
        Play(kids[i], *dances[i]);
    Play(player, StudentAnims::RobotGameSuperwow3);
    Play(robot, RobotAnims::Superwow);
    Tech::FMOD::FMODEvent::PlayOneShot(
        &activity, Engine::EnumKey(Client::FMOD::SoundKey(
                       Client::FMOD::Banks::Robot::sfx::Character::Robot::Robot_SuperWow)));
    Spawn(*this, Effects::RobotSuperWowEffect, robot);
    co_yield CelebrationSeconds;
    // The classmates start running off while the child is still being released, and the scene
    // waits for them last.
    auto off = NewCoroutine(&RobotTalkActivity::MakeBotsRunOff, &activity);
    controller->SetIsStatic(false);
    if (activity.PlayerAnimatorController)
        co_yield Within(controller->PopAnimationController(), 2.0f);
    co_yield Within(off, 6.0f);
}

} // namespace Client::Activities::RobotTalk
