#include "world/player/Player.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include "world/player/PlayerController.h"

#include "world/actors/Effect.h"
#include "world/player/TappingCircle.h"

#include "world/areas/Area.h"

#include "framework/animation/AnimatorControllerTransition.h"
#include "framework/flow/Flow.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Physicals {

namespace {
Engine::Weak<Player>& CurrentPlayer() {
    static Engine::Weak<Player> player;
    return player;
}
} // namespace

Player::Player(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, "Player", Tech::Vexel::Assets::AssetKey(Actor::KidMould)) {}

void Player::OnConstructed() {
    CloneableWrapper::OnConstructed();
    // The circle that marks where a tap on the ground walks the child.
    UIs::TappingCircle::Prepare(GetScope());
    // Made with the avatar, so it loads with the avatar's scope.
    _dragWalk = Engine::New<DragWalkParticles>(GetScope());
    CurrentPlayer() = Engine::Weak<Player>(this);
    if (!Interactable::PlayerLocator())
        Interactable::PlayerLocator() = []() -> Tech::Vexel::Physical* { return Player::Current(); };
}

Player* Player::Current() {
    auto* player = CurrentPlayer().Get();
    return player && !player->IsDeleted() ? player : nullptr;
}

namespace {
Engine::Transform& KidJoint(const Player& player, std::string_view path) {
    if (player.HasSceneNode())
        if (auto* joint = player.SceneNode().Find(path))
            return joint->GetTransform();
    throw Engine::InvalidOperationError(player.ToString() + " has no joint " + std::string(path));
}
} // namespace

Engine::Transform& Player::PropBone() const {
    return KidJoint(*this, "kid_anim_default/RIG_GROUP/skin_joint_group/skin_prop_1_jnt");
}

Engine::Transform& Player::PropBone2() const {
    return KidJoint(*this, "kid_anim_default/RIG_GROUP/skin_joint_group/skin_prop_2_jnt");
}

DragWalkParticles* Player::DragWalk() const {
    return _dragWalk && _dragWalk->IsInstatiated() && !_dragWalk->IsDeleted() ? _dragWalk.Get() : nullptr;
}

PlayerController* Player::GetPlayerController() const {
    return static_cast<PlayerController*>(GetActorController());
}

void Player::CreateController() { SetActorController(Engine::New<PlayerController>(*this, SceneNode())); }

void Player::PostInstantiate() {
    Actor::PostInstantiate();
    // The avatar is on its own layer, so the pointer ray passes through it.
    if (int layer = Engine::Layers::NameToLayer("Player"); layer >= 0)
        for (auto* collider : Colliders)
            collider->Owner().SetLayer(layer);
    SceneNode().SetName("Player");
    if (_dragWalk && _dragWalk->IsLoaded() && !_dragWalk->IsInstatiated())
        _dragWalk->Instantiate();
    // The child wears the look of the account's avatar.
    if (auto* world = Tech::Fernwick::Fernwick::WorldService(); world && world->Avatar)
        Dress(world->Avatar->StudentData());
}

void Player::Dress(const StudentData& look) {
    _look = look;
    _look.HatWorn = nullptr;
    if (!HasSceneNode()) {
        _look.Customizer = nullptr;
        return;
    }
    if (!_customizer)
        _customizer =
            std::make_shared<Character::StudentCustomizer>(SceneNode(), "Student", "Student", &GetScope());
    _look.Customizer = _customizer.get();
    _look.Apply();
}

Engine::Ref<Player> Player::CreateInWorld(Tech::Vexel::Scope& scope, bool takesPointer) {
    auto player = Engine::New<Player>(scope);
    Areas::Area::PlayerEntering().Add(player.Get(),
                                      [raw = player.Get()](Areas::Area& area) { raw->OnAreaEntering(area); });
    if (takesPointer)
        player->Tick.Add(player.Get(), [raw = player.Get()] {
            if (raw->IsInstatiated())
                raw->HandleInput();
        });
    player->NewCoroutine(&Player::ComeIntoWorld, player.Get());
    return player;
}

Tech::Flow::Routine Player::ComeIntoWorld() {
    if (!GetScope().InLoadingPhase() && State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield Load();
    while (!IsLoaded() && State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield nullptr;
    if (!IsLoaded())
        co_return;
    auto pending = _pendingArea.Lock();
    if (pending && pending->SpawnPoint)
        Instantiate(*pending->SpawnPoint);
    else
        Instantiate();
    if (pending && !pending->IsDeleted())
        MoveToArea(*pending);
    _pendingArea.Reset();
}

void Player::OnAreaEntering(Areas::Area& area) {
    if (IsInstatiated())
        MoveToArea(area);
    else
        _pendingArea = Engine::Weak<Areas::Area>(&area);
}

void Player::HandleInput() {
    if (auto* controller = GetPlayerController())
        controller->HandleInput();
}

void Player::MoveToArea(Areas::Area& area) {
    CurrentArea = area.AreaName();
    if (auto* controller = GetPlayerController())
        controller->MoveToArea(area);
}

void Player::MoveToTransform(glm::vec3 position, glm::quat rotation) {
    Controller().Warp(position, rotation);
}

bool Player::DismissWorldActivity() {
    if (!WorldActivity)
        return false;
    if (!WorldActivity->IsDeleted())
        WorldActivity->Delete();
    WorldActivity = nullptr;
    return true;
}

} // namespace Client::Physicals
