/*
 * Runs the fireworks game as one long coroutine: it loads the content, puts the child on a fixed
 * spot, plays rounds through the FireworkGame it owns and gives the world back at the end.
 * RunActivityInternal holds the order of a round, and FireworkActivityState is set along the way
 * to show how far it has come. What was taken from the world is remembered in _playerLocked,
 * _controllerPushed and _reEnableWorldNPCAtExitTransition. Cleanup undoes it on the ordinary way
 * out, and GiveBackTheWorld does so when the activity is deleted at some other moment.
 */
#include "activities/firework/FireworkActivity.h"

#include "activities/common/WorldGameArea.h"
#include "activities/firework/FireworkActivitySettings.h"
#include "activities/firework/FireworkGame.h"

#include "activities/ActivitySequence.h"
#include "areas/AreaTables.h"
#include "assets/World.h"
#include "world/actors/ActorController.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/Cinecamera.h"
#include "world/npcs/NPC.h"
#include "world/npcs/NPCManager.h"
#include "world/player/Player.h"
#include "world/stories/Actors.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Until.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/Scope.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <limits>

namespace Client::Activities::Firework {

using Areas::Generated::ObservatoryAreaData;
using Settings = FireworkActivitySettings;
using State = FireworkActivity::ActivityState;
using Tech::Flow::Routine;

Routine FireworkActivity::Within(Engine::Ref<Tech::Flow::Transient> what, float seconds) {
    return Tech::Flow::Within(std::move(what), seconds);
}

FireworkActivity::FireworkActivity(const ActivityBlueprint& blueprint) : LoadedActivityMainLoop(blueprint) {
    // Quitting at any frame gives the child and the hidden world back.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { GiveBackTheWorld(); });
}

// False until ActivityData is set. CreatePhysicals passes the value to the game once, so a later
// change of the data would not reach the rockets.
bool FireworkActivity::AuralHelpActivated() const { return ActivityData && ActivityData->ProvideAuralHelp(); }

void FireworkActivity::CreatePhysicals() {
    LoadedActivityMainLoop::CreatePhysicals();
    _game = SetDependant(Engine::New<FireworkGame>(*this, AuralHelpActivated()));
}

// The child must exist before anything is loaded, and the trip to the observatory comes before the
// content. An animator controller that fails to load is no error: the reference stays null and
// RunActivityInternal plays on without pushing it.
Routine FireworkActivity::LoadAllContent() {
    if (!Run().Child())
        throw Engine::InvalidOperationError(
            "The fireworks are played by the child of the world: enter the world first");
    // Started away from the observatory (from a menu or the driver), the child is taken there.
    if (!Areas::AreaManager::CurrentAreaIs(Areas::AreaNames::Observatory)) {
        const auto& stage = ObservatoryAreaData::FireworkActivity::Get();
        co_yield Common::TakeTheChildTo(Areas::AreaNames::Observatory, *stage.Player, "The fireworks",
                                        "the observatory");
    }
    co_yield LoadedActivityMainLoop::LoadAllContent();
    co_yield AssetLoader->Load();
    auto controller = Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimatorController>(
        Tech::Vexel::Assets::AssetKey(
            Client::Assets::World::Physicals::Actors_::Player::StudentFireworkAnimController),
        this);
    co_yield controller;
    if (controller->Available())
        StudentFireworkAnimController = controller->Value();
}

Engine::Ref<EditorWorldData::RuntimeObjectCamera> FireworkActivity::GetStartCameraData() const {
    return ObservatoryAreaData::FireworkActivity::Get().Camera;
}

// The list is empty until CreatePhysicals has made the game. The HUD is kept out of the reset
// because RunActivityInternal deletes it itself once the rounds are over.
std::vector<Engine::Ref<Tech::Flow::Transient>>
FireworkActivity::GetTransientsToExcludeFromPhysicalsReset() const {
    std::vector<Engine::Ref<Tech::Flow::Transient>> kept;
    if (_game && _game->Hud)
        kept.emplace_back(_game->Hud.Get());
    return kept;
}

// Shows or hides the world's own bat and one named scene group. Either may be missing, in which
// case it is passed over and the other is still switched.
void FireworkActivity::SetWorldObjectsVisible(bool visible) {
    auto* manager = Areas::AreaManager::Instance();
    if (auto* npcs = Client::Physicals::NPCManager::Of(manager ? manager->Current() : nullptr)) {
        Client::Physicals::NPC* npc = nullptr;
        if (npcs->TryGet(Stories::ActorNames::Bat, npc) && npc && npc->Actor && !npc->Actor->IsDeleted() &&
            npc->Actor->HasSceneNode())
            npc->Actor->SceneNode().SetActive(visible);
    }
    // The group found at the first call is kept weakly, so showing it again normally needs no
    // second search; the search is repeated only if nothing was found or the object has gone.
    auto* group = _customObjectGroup.Get();
    if (!group) {
        group = Engine::SceneManager::FindObject("Turn_off_for_activity");
        _customObjectGroup = group;
    }
    if (group)
        group->SetActive(visible);
}

void FireworkActivity::CreateActivityCamera() {
    LoadedActivityMainLoop::CreateActivityCamera();
    SetWorldObjectsVisible(false);
    // This handler shows the world again when the camera goes before the rounds are finished.
    // After a finished run the flag is set and CreateExitTransition does it instead.
    if (ActivityCamera)
        _cameraDeleted = ActivityCamera->Deleted.Add(this, [this](Tech::Flow::Transient&) {
            if (!_reEnableWorldNPCAtExitTransition)
                SetWorldObjectsVisible(true);
        });
}

Engine::Ref<Areas::Transitions::Transition>
FireworkActivity::CreateExitTransition(Tech::Vexel::Scope& scope) {
    if (_reEnableWorldNPCAtExitTransition)
        SetWorldObjectsVisible(true);
    return LoadedActivityMainLoop::CreateExitTransition(scope);
}

Routine FireworkActivity::WaitForCameraPositionIsSet() {
    const auto& spot = ObservatoryAreaData::FireworkActivity::Get().Camera;
    float waited = 0;
    // The positions are compared exactly, with no tolerance, so a camera resting a hair's breadth
    // away is waited for until the limit. With 5 seconds and 30 frames a second that is about 150
    // passes.
    while (spot && ActivityCamera && !ActivityCamera->IsDeleted() && ActivityCamera->HasSceneNode() &&
           ActivityCamera->Position() != spot->Position()) {
        // A move that never lands (the camera shaken, or taken by another move) holds no round.
        if ((waited += Tech::Flow::Transient::DeltaTimeSeconds()) > Settings::LongestCameraWaitSeconds)
            break;
        co_yield nullptr;
    }
}

Engine::Ref<Tech::Vexel::Physical> FireworkActivity::Pick(glm::vec2 screenPosition) const {
    return PickInteractable(screenPosition);
}

Routine FireworkActivity::RunActivityInternal() {
    _game->Init();
    // Set before the walk begins, so that a deletion on the way still reaches the unlocking in
    // GiveBackTheWorld, which checks IsStatic as well because the child may not have been fixed
    // yet.
    _playerLocked = true;
    co_yield _game->SetPlayerInPosition(true);
    co_yield LoadedActivityMainLoop::RunActivityInternal();
    if (auto* player = Run().Child(); player && StudentFireworkAnimController)
        if (auto* controller = player->GetActorController()) {
            // Noted before the wait: if the activity is deleted while the push is under way, the
            // controller is still popped.
            _controllerPushed = true;
            co_yield Within(controller->PushAnimatorController(StudentFireworkAnimController), 2.0f);
        }
    FireworkActivityState = State::Started;
    while (_game->NextRound()) {
        co_yield WaitForCameraPositionIsSet();
        FireworkActivityState = State::RoundBegan;
        co_yield _game->RevealPicture();
        FireworkActivityState = State::PictureRevealed;
        co_yield _game->AskQuestion();
        FireworkActivityState = State::QuestionAsked;
        co_yield _game->FireRocketsToCreateSentence();
        FireworkActivityState = State::SentenceInTheSkySet;
        co_yield _game->WaitForClozes();
        // One pass is one launch. The first uses the words chosen above; after a wrong one
        // ResetRound prepares the open blanks, WaitForClozes collects new choices and the loop
        // launches again. The number of tries has no limit.
        for (;;) {
            FireworkActivityState = State::ClozesSelected;
            co_yield _game->LaunchRockets();
            FireworkActivityState = State::RocketsFiredAndExploded;
            if (_game->IsRoundCompleted())
                break;
            co_yield WaitForCameraPositionIsSet();
            FireworkActivityState = State::WrongAnswerRetry;
            co_yield _game->ResetRound();
            co_yield _game->WaitForClozes();
        }
        co_yield _game->Rockets->DismissRockets();
        co_yield WaitForCameraPositionIsSet();
        FireworkActivityState = State::RightAnswerCompleted;
        co_yield _game->Celebrate();
        // Raised after Celebrate, which has recorded the answer by then, so a listener reading
        // RocketsWon sees this round counted.
        RoundEnded.Raise();
    }
    FireworkActivityState = State::Finished;
    Complete();
    if (_game->Hud && !_game->Hud->IsDeleted())
        _game->Hud->Delete();
    if (_game->WordBlocks)
        _game->WordBlocks->SetSentence({""}, -1, true);
    // With the flag set and the camera's handler removed below, the end of the camera does not
    // bring the world back; it stays hidden through the last camera move until
    // CreateExitTransition shows it.
    _reEnableWorldNPCAtExitTransition = true;
    if (ActivityCamera && !ActivityCamera->IsDeleted()) {
        ActivityCamera->Deleted.Remove(_cameraDeleted);
        if (const auto& wow = ObservatoryAreaData::FireworkActivity::Get().CameraWow)
            co_yield Within(ActivityCamera->SetCamera(wow, Enums::LerpMode::Smooth), 5.0f);
    }
}

Routine FireworkActivity::Cleanup() {
    // Popped before SetPlayerInPosition(false) plays the default animation, so that it plays on
    // the child's usual controller.
    if (auto* player = Run().Child(); player && _controllerPushed)
        if (auto* controller = player->GetActorController()) {
            _controllerPushed = false;
            controller->PopAnimationController();
        }
    if (_game) {
        co_yield _game->SetPlayerInPosition(false);
        // Cleared only after the child has been released, so a deletion during that step still
        // leaves GiveBackTheWorld its part to do.
        _playerLocked = false;
        const bool restarting = ActivitySequence.Get() && ActivitySequence->IsRestarting;
        if (!Completed && !restarting)
            co_yield _game->Quit();
    }
    co_yield LoadedActivityMainLoop::Cleanup();
}

// Runs from the Deleted event, so it does everything at once without waiting. The flags make it
// harmless after Cleanup: a popped controller is not popped twice, and a child already released is
// not warped again.
void FireworkActivity::GiveBackTheWorld() {
    if (auto* player = Run().Child()) {
        if (auto* controller = player->GetActorController()) {
            if (_controllerPushed) {
                _controllerPushed = false;
                controller->PopAnimationController();
            }
            if (_playerLocked && controller->IsStatic()) {
                controller->SetIsStatic(false);
                controller->Warp(player->Position(), player->Rotation(), true);
            }
        }
    }
    _playerLocked = false;
    SetWorldObjectsVisible(true);
}

} // namespace Client::Activities::Firework
