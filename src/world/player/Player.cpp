/*
 * Brings the child's avatar into the world and keeps its look, outline, listener and area in step
 * with it. CreateInWorld starts ComeIntoWorld, which waits for loading, instantiates the avatar
 * and moves it to the area that was entered meanwhile. PostInstantiate then builds the look in a
 * fixed order: clothes, merged mesh, outline. Dress repeats that order for a later change of
 * clothes. Walking and pointer input are passed on to the PlayerController.
 */
#include "world/player/Player.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include "world/player/PlayerController.h"

#include "world/actors/Effect.h"
#include "world/player/TappingCircle.h"

#include "world/actors/SkinnedMeshCombiner.h"
#include "world/actors/StudentHat.h"
#include "world/areas/Area.h"

#include "activities/ActivityManager.h"
#include "audio/FMODController.h"
#include "audio/FMODListenerObjects.h"

#include "framework/animation/AnimatorControllerTransition.h"
#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/flow/Flow.h"
#include "layouts/WorldPhysicals.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Physicals {

namespace {
// Holds the avatar constructed last, without keeping it alive. Player::Current adds the check for
// one that is deleted but still referenced.
Engine::Weak<Player>& CurrentPlayer() {
    static Engine::Weak<Player> player;
    return player;
}
} // namespace

namespace {
constexpr const char* OutlineMaterial = "Assets/InternalAssets/Common/Materials/Outline.mat";
}

Player::Player(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope, "Player", Tech::Vexel::Assets::AssetKey(Actor::KidMould)) {}

void Player::OnConstructed() {
    CloneableWrapper::OnConstructed();
    // The circle that marks where a tap on the ground walks the child.
    UIs::TappingCircle::Prepare(GetScope());
    // Made with the avatar, so it loads with the avatar's scope.
    _dragWalk = Engine::New<DragWalkParticles>(GetScope());
    CurrentPlayer() = Engine::Weak<Player>(this);
    // Set once and then kept: the function asks Player::Current at each call, so it also finds an
    // avatar made later.
    if (!Interactable::PlayerLocator())
        Interactable::PlayerLocator() = []() -> Tech::Vexel::Physical* { return Player::Current(); };
}

Player* Player::Current() {
    auto* player = CurrentPlayer().Get();
    return player && !player->IsDeleted() ? player : nullptr;
}

namespace {
// Throws when the model does not stand yet or lacks the joint, so callers of PropBone and
// PropBone2 need an instantiated avatar.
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

// The particles exist from construction on but load separately, so callers get null until they are
// instantiated, and again once they are deleted.
DragWalkParticles* Player::DragWalk() const {
    return _dragWalk && _dragWalk->IsInstatiated() && !_dragWalk->IsDeleted() ? _dragWalk.Get() : nullptr;
}

// The cast is unchecked: it relies on CreateController giving the avatar a PlayerController. Null
// stays null, as before the controller is made.
PlayerController* Player::GetPlayerController() const {
    return static_cast<PlayerController*>(GetActorController());
}

void Player::CreateController() { SetActorController(Engine::New<PlayerController>(*this, SceneNode())); }

Tech::Flow::Routine Player::LoadInternal() {
    // The outline is the player's own copy, so what it changes touches no other outline.
    auto outline = Tech::Vexel::Assets::Asset::LoadAsync<Engine::Material>(
        Tech::Vexel::Assets::AssetKey(OutlineMaterial), &GetScope());
    co_yield outline;
    // If the material is not available the member stays null, and InitialisePlayerHighlight then
    // builds no outline; the avatar still loads.
    if (outline->Available() && outline->Value())
        _playerHighlightMaterial = Engine::New<Engine::Material>(*outline->Value());
    co_yield Actor::LoadInternal();
}

void Player::Destroy() {
    // The listener goes first, as its callback reads the avatar's position.
    SetFMODListenerEnabled(false);
    Actor::Destroy();
}

// The order matters: dressing comes before the combiner exists, so Dress finds nothing to take
// apart, and the outline comes last because it copies the renderers that are enabled after
// merging.
void Player::PostInstantiate() {
    Actor::PostInstantiate();
    SetFMODListenerEnabled(true);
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
    // Drawn as one mesh, lit from the middle of the back; the mouth keeps a renderer of its
    // own so that its shapes can change while the child talks.
    Character::StudentCustomizer::KidLayout layout(SceneNode());
    if (auto* group = layout.MeshGroupParent.Get()) {
        std::vector<Engine::SkinnedMeshRenderer*> excluded;
        if (auto* mouth = layout.MouthRenderer.Get())
            excluded.push_back(mouth);
        _meshCombiner = std::make_shared<Batching::SkinnedMeshCombiner>(
            *this, *group, layout.ProbeAnchor.Get(), layout.RootBone.Get(), excluded);
        _meshCombiner->Enable();
    }
    InitialisePlayerHighlight();
}

// Copies the account's look over the one synced before, then loads what that look reports as
// outstanding. With no account avatar the earlier look is used as it is, and with nothing to load
// the routine still yields once.
Tech::Flow::Routine Player::SyncOutfit() {
    if (auto* world = Tech::Fernwick::Fernwick::WorldService(); world && world->Avatar)
        _syncedLook.CopyAndApply(world->Avatar->StudentData(), StudentData::KidOutfitData::All);
    if (auto loading = _syncedLook.Load(GetScope()))
        co_yield loading;
    else
        co_yield nullptr;
}

void Player::SaveOutfits() {
    if (auto* world = Tech::Fernwick::Fernwick::WorldService(); world && world->Avatar) {
        // A copy is saved, so that clearing the customizer pointer, which belongs to this avatar
        // alone, leaves the worn look able to change its garments.
        auto look = _look;
        look.Customizer = nullptr;
        world->Avatar->Save(look);
    }
}

void Player::SetFMODListenerEnabled(bool enabled) {
    if (!enabled) {
        // The member is emptied before the listener is deleted, so a second call to switch it off
        // finds nothing to do.
        if (auto listener = std::exchange(_playerFMODListener, nullptr); listener && !listener->IsDeleted()) {
            listener->Suspend();
            listener->Delete();
        }
        return;
    }
    // Without the sound system (a test, a silent run) there is nothing to hear with.
    if (_playerFMODListener || !Tech::FMOD::FMODController::Instance())
        return;
    // The callback outlives no promise about the avatar: it looks the player up at each call and
    // gives no position once the player or its scene node is gone.
    Engine::Weak<Player> self(this);
    _playerFMODListener = Engine::New<Tech::FMOD::PlayerListener>(
        [self]() -> std::optional<Engine::Sound::Vector> {
            auto* player = self.Get();
            if (!player || !player->HasSceneNode())
                return std::nullopt;
            glm::vec3 at = player->Position();
            return Engine::Sound::Vector{at.x, at.y, at.z};
        },
        &GetScope());
    _playerFMODListener->Instantiate();
}

namespace {
/// Whether a renderer draws an outline already (the hat's, or an outline made before).
bool DrawsAnOutline(const Engine::Renderer& renderer) {
    for (const auto& material : renderer.SharedMaterials())
        if (material && material->GetShader() && material->GetShader()->Name() == "Wrenfold/Outline")
            return true;
    return false;
}
} // namespace

// Removes the old outline and builds a new one under the avatar's node. Without a scene node or
// outline material the avatar is left with none, and Highlight returns null.
void Player::InitialisePlayerHighlight() {
    if (auto* old = _playerOutlineSceneNode.Get(); old && !old->IsDestroyed())
        Engine::SceneObject::Destroy(*old);
    _playerOutlineSceneNode.Reset();
    if (!HasSceneNode() || !_playerHighlightMaterial)
        return;
    // The child is drawn as one piece for each garment it shows; each gets its outline, on the
    // same mesh and bones, in the outline material in every slot. The hat has its own, and the
    // flat mouth overlay none.
    std::vector<Engine::SkinnedMeshRenderer*> sources;
    // The sources are gathered before the highlight object is made under the same node, so the new
    // copies cannot be taken for garments.
    for (auto* source : SceneNode().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(false))
        if (source->SharedMesh() && source->Enabled() && !DrawsAnOutline(*source) &&
            source->Owner().Name() != "CommonMouthOverlay")
            sources.push_back(source);
    auto highlight = Engine::SceneObject::Create("Player Highlight");
    highlight->SetParent(&SceneNode(), false);
    highlight->GetTransform().SetLocalPosition({0, 0, 0});
    highlight->GetTransform().SetLocalRotation({1, 0, 0, 0});
    highlight->GetTransform().SetLocalScale({1, 1, 1});
    highlight->SetLayer(SceneNode().Layer());
    for (auto* source : sources) {
        auto piece = Engine::SceneObject::Create(source->Owner().Name(), highlight.Get());
        piece->SetLayer(SceneNode().Layer());
        auto& copy = piece->AddComponent<Engine::SkinnedMeshRenderer>();
        copy.SetSharedMesh(source->SharedMesh());
        copy.SetBones(source->Bones());
        copy.SetRootBone(source->RootBone());
        // One outline material per slot of the source: a mesh with three materials gets three, and
        // one with an empty list still gets one.
        size_t slots = std::max<size_t>(1, source->SharedMaterials().size());
        copy.SetSharedMaterials(std::vector<Engine::Ref<Engine::Material>>(slots, _playerHighlightMaterial));
    }
    _playerOutlineSceneNode = Engine::Weak<Engine::SceneObject>(highlight.Get());
}

// Rebuilding comes before the lookup, because it replaces the outline object and the active state
// must go to the new one. The hat keeps its outline apart from the body's, so it is rebuilt and
// switched separately.
void Player::SetPlayerOutlineActive(bool active, bool reinitialiseHighlight) {
    if (reinitialiseHighlight)
        InitialisePlayerHighlight();
    if (auto* outline = _playerOutlineSceneNode.Get())
        outline->SetActive(active);
    if (auto* hat = _customizer ? _customizer->Hat() : nullptr) {
        if (reinitialiseHighlight)
            hat->InitialiseHighlight();
        hat->SetOutlineActive(active);
    }
}

// Before the avatar stands only the look is stored. Afterwards the garments change at once, with
// the combiner switched off around the change, and an existing outline is rebuilt. Its active
// state is read before the rebuild, so a hidden outline stays hidden and a shown one stays shown.
void Player::Dress(const StudentData& look) {
    _look = look;
    // The hat pointer comes from the look that was passed in, so the copy starts without it.
    _look.HatWorn = nullptr;
    if (!HasSceneNode()) {
        _look.Customizer = nullptr;
        return;
    }
    if (!_customizer)
        _customizer =
            std::make_shared<Character::StudentCustomizer>(SceneNode(), "Student", "Student", &GetScope());
    _look.Customizer = _customizer.get();
    // The pieces come apart for the change and are merged again after it.
    if (_meshCombiner)
        _meshCombiner->Disable();
    _look.Apply();
    if (_meshCombiner)
        _meshCombiner->Enable();
    // New clothes need their outline.
    if (auto* outline = _playerOutlineSceneNode.Get(); outline && !outline->IsDestroyed())
        SetPlayerOutlineActive(outline->ActiveSelf(), true);
}

// Registers for area changes before the loading coroutine starts, so an area entered during
// loading is remembered. When the pointer belongs to a screen, no tick handler is added and the
// screen calls HandleInput itself.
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
    // While the scope is in its loading phase the load is left to it and only awaited below; a
    // scope past that phase gets an explicit Load.
    if (!GetScope().InLoadingPhase() && State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield Load();
    while (!IsLoaded() && State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield nullptr;
    // The wait also ends when the state changes without the avatar being loaded; it is then not
    // instantiated.
    if (!IsLoaded())
        co_return;
    auto pending = _pendingArea.Lock();
    // Standing up at the spawn point avoids appearing elsewhere first; MoveToArea afterwards sets
    // the area's name and lets the controller correct the place.
    if (pending && pending->SpawnPoint)
        Instantiate(*pending->SpawnPoint);
    else
        Instantiate();
    if (pending && !pending->IsDeleted())
        MoveToArea(*pending);
    _pendingArea.Reset();
}

// Only the latest area is remembered before the avatar stands: entering A and then B during
// loading puts the child in B.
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

// Returns true when an activity was held, even one already deleted, so the caller learns that the
// slot was occupied and is now free.
bool Player::DismissWorldActivity() {
    if (!WorldActivity)
        return false;
    if (!WorldActivity->IsDeleted())
        WorldActivity->Delete();
    WorldActivity = nullptr;
    return true;
}

} // namespace Client::Physicals
