#include "activities/common/ICustomAreaHandler.h"

#include "activities/ActivityMainLoop.h"
#include "activities/ActivitySequence.h"

#include "world/actors/ActorController.h"
#include "world/areas/AreaManager.h"
#include "world/player/Player.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <memory>

namespace Client::Activities::Common {

using Areas::AreaManager;
using Areas::Transitions::TransitionType;
using Engine::Ref;
using Tech::Flow::Routine;
using Tech::Flow::Transient;

namespace {

Areas::AreaNames CurrentAreaName() {
    auto* manager = AreaManager::Instance();
    auto* current = manager ? manager->Current() : nullptr;
    return current && !current->IsDeleted() ? current->AreaName() : Areas::AreaNames::Undefined;
}

/// Where the child stands in the world: the areas place the child by world coordinates.
Tech::Vexel::GeTransform TransformOf(Physicals::Player& player) {
    return Tech::Vexel::GeTransform(player.Position(), player.Rotation(), player.GetTransform().LocalScale());
}

/// The child leaves the objects of the area it stood in, which hide while another is shown.
void DetachPlayer(CustomAreaPlacement& loop, Physicals::Player& player) {
    if (!player.HasSceneNode() || !player.SceneNode().Parent())
        return;
    loop.PlayerParent = Engine::Weak<Engine::SceneObject>(player.SceneNode().Parent());
    player.RemoveParent();
    Engine::SceneManager::MoveObjectToScene(player.SceneNode(), Engine::SceneManager::PersistentScene());
}

void ReattachPlayer(CustomAreaPlacement& loop, Physicals::Player* player) {
    auto parent = loop.PlayerParent.Lock();
    loop.PlayerParent.Reset();
    if (parent && player && player->HasSceneNode())
        player->SetParent(*parent, true);
}

/// Whether the area manager turned the change down (it does so when play time has run out):
/// what it hands back has then already ended.
bool Refused(const Ref<Transient>& change) { return !change || change->IsDeleted(); }

} // namespace

Routine GameWorldCustomAreaHandler::SendPlayerToCustomArea(CustomAreaPlacement& loop,
                                                           ActivitySequence& sequence,
                                                           bool restartedActivity) {
    if (!AreaManager::Instance() || !loop.SelectedAreaDetail)
        co_return;
    auto* player = Client::Activities::ActivityHost::Get().Child();
    if (!restartedActivity) {
        loop.OriginalAreaName = CurrentAreaName();
        if (sequence.LauncherPlayerTransform)
            loop.OriginalPlayerTransform = *sequence.LauncherPlayerTransform;
        else if (player && player->HasSceneNode())
            loop.OriginalPlayerTransform = TransformOf(*player);
    }
    auto* controller = player ? player->GetActorController() : nullptr;
    if (loop.PlayerStatic() && controller)
        controller->SetAsStatic(true, false, 1.0f);
    const auto& spot = loop.SelectedAreaDetail->Player;
    if (CurrentAreaName() == loop.SelectedAreaName) {
        if (controller && spot)
            controller->Warp(spot->Transform);
        co_return;
    }
    if (player)
        DetachPlayer(loop, *player);
    std::optional<Tech::Vexel::GeTransform> spawn;
    if (spot)
        spawn = spot->Transform;
    auto change = AreaManager::EnterArea(loop.SelectedAreaName, spawn, TransitionType::CircleFade, false,
                                         !loop.PlayerStatic());
    if (Refused(change)) {
        // Play time ran out in this very frame: nothing would ever bring the child there, so
        // the run ends instead of waiting for the place.
        ReattachPlayer(loop, player);
        if (controller && loop.PlayerStatic())
            controller->SetAsMobile(true);
        loop.OriginalAreaName = Areas::AreaNames::Undefined;
        sequence.Quit();
        co_return;
    }
    co_yield change;
}

Routine GameWorldCustomAreaHandler::SendPlayerBackToOriginalArea(CustomAreaPlacement& loop) {
    auto* player = Client::Activities::ActivityHost::Get().Child();
    if (!player)
        co_return;
    if (auto* controller = player->GetActorController())
        controller->SetAsMobile(true);
    if (!AreaManager::Instance() || loop.OriginalAreaName == Areas::AreaNames::Undefined)
        co_return;
    if (CurrentAreaName() == loop.OriginalAreaName) {
        ReattachPlayer(loop, player);
        if (auto* controller = player->GetActorController(); controller && loop.OriginalPlayerTransform)
            controller->Warp(*loop.OriginalPlayerTransform);
        co_return;
    }
    if (player->HasSceneNode())
        player->SceneNode().SetActive(true);
    ReattachPlayer(loop, player);
    auto& main = loop.PlacedLoop();
    Ref<ActivityMainLoop> keep(&main);
    auto change = AreaManager::EnterArea(loop.OriginalAreaName, loop.OriginalPlayerTransform,
                                         TransitionType::CircleFade, true, true);
    // A loop already taken down (a run quit while it loaded) has nothing left to clear.
    if (!main.IsDeleted()) {
        auto started = main.NewTransient("WaitForTransitionToStart");
        auto once = std::make_shared<Engine::Subscription>();
        *once = AreaManager::Instance()->OnTransitionStarted.Add(started.Get(), [started, once] {
            if (auto* m = AreaManager::Instance())
                m->OnTransitionStarted.Remove(*once);
            if (!started->IsDeleted())
                started->Delete();
        });
        // A change that ends without starting (the manager went) would leave the wait for ever.
        change->Deleted.Add(started.Get(), [started](Transient&) {
            if (!started->IsDeleted())
                started->Delete();
        });
        co_yield started;
        if (auto* m = AreaManager::Instance(); m && m->TransitionStart())
            co_yield m->TransitionStart();
        // The screen is covered: the activity's objects go where nobody sees them go.
        if (!main.IsDeleted()) {
            main.DeleteAllPhysicals(false);
            main.DestroyActivityCamera();
        }
    }
    co_yield change;
}

Routine GameWorldCustomAreaHandler::SendPlayerToAppropriateAreaWhenRestart(CustomAreaPlacement&) {
    co_return;
}

Routine ClassroomCustomAreaHandler::SendPlayerToCustomArea(CustomAreaPlacement& loop, ActivitySequence&,
                                                           bool) {
    // A restart comes here with the first run's manager still up: it goes first.
    if (AreaManager::Instance())
        AreaManager::Deinitialise();
    AreaManager::Initialize();
    if (!loop.SelectedAreaDetail)
        co_return;
    std::optional<Tech::Vexel::GeTransform> spawn;
    if (loop.SelectedAreaDetail->Player)
        spawn = loop.SelectedAreaDetail->Player->Transform;
    co_yield AreaManager::EnterArea(loop.SelectedAreaName, spawn, TransitionType::CircleFade, false,
                                    !loop.PlayerStatic());
}

void ClassroomCustomAreaHandler::DeinitialiseAreaManager(Transient&) {
    ++_takedowns;
    AreaManager::Deinitialise();
}

Routine ClassroomCustomAreaHandler::SendPlayerBackToOriginalArea(CustomAreaPlacement& loop) {
    auto& main = loop.PlacedLoop();
    if (main.IsDeleted()) {
        AreaManager::Deinitialise();
        co_return;
    }
    main.Deleted.Remove(this, &ClassroomCustomAreaHandler::DeinitialiseAreaManager);
    main.Deleted.Add(this, &ClassroomCustomAreaHandler::DeinitialiseAreaManager);
    co_return;
}

Routine ClassroomCustomAreaHandler::SendPlayerToAppropriateAreaWhenRestart(CustomAreaPlacement& loop) {
    co_yield SendPlayerBackToOriginalArea(loop);
}

} // namespace Client::Activities::Common
