#pragma once

#include "world/actors/Actor.h"
#include "world/actors/KidCustomizer.h"

#include "avatar/StudentData.h"
#include "world/data/AreaNames.h"

namespace Client::Areas {
class Area;
}
namespace Engine {
class Material;
}
namespace Tech::FMOD {
class PlayerListener;
}
namespace Client::Batching {
class SkinnedMeshCombiner;
}

namespace Client::Physicals {

class PlayerController;
class DragWalkParticles;

/// The child's avatar in the world. It walks by the pointer through its PlayerController and
/// refuses to be interacted with itself.
class Player : public Tech::Vexel::CloneableWrapper<Player, Actor> {
public:
    bool IsPlayer() const override { return true; }
    explicit Player(Tech::Vexel::Scope& scope);

    Areas::AreaNames CurrentArea = Areas::AreaNames::Undefined;
    /// The world activity the avatar has joined, or null.
    Engine::Ref<Tech::Flow::Transient> WorldActivity;

    /// The avatar of the world, while one exists.
    static Player* Current();
    /// Makes the avatar of the world in `scope`: it loads, stands in each area as the area is
    /// entered and, unless a screen hands it the pointer (`HandleInput`), takes it every frame.
    static Engine::Ref<Player> CreateInWorld(Tech::Vexel::Scope& scope, bool takesPointer = true);

    PlayerController* GetPlayerController() const;
    void HandleInput();
    void MoveToArea(Areas::Area& area);
    void MoveToTransform(glm::vec3 position, glm::quat rotation);
    using Actor::MoveToTransform;
    bool DismissWorldActivity();
    bool CanInteract() const override { return false; }
    /// The kid model's hand joints, which hold the toys of the games the child joins.
    Engine::Transform& PropBone() const override;
    Engine::Transform& PropBone2() const override;
    /// Dresses the avatar in `look` (its garments go on at once once the avatar stands).
    void Dress(const StudentData& look);
    /// The look the avatar wears now.
    const StudentData& Look() const noexcept { return _look; }
    const Character::StudentCustomizer* Customizer() const { return _customizer.get(); }
    /// What draws the child as one mesh once it stands; null before.
    Batching::SkinnedMeshCombiner* MeshCombiner() const { return _meshCombiner.get(); }
    /// The sparkles under the finger while the child walks by holding it; null until loaded.
    DragWalkParticles* DragWalk() const;

    /// Loads the garments of the account avatar's look into the avatar's scope (the runtime's),
    /// so that dressing finds them ready; only what changed since the last sync loads again.
    Tech::Flow::Routine SyncOutfit();
    /// Keeps the look the avatar wears as the account's avatar.
    void SaveOutfits();
    /// Hears the world from where the child stands (once the sound system runs), or stops.
    void SetFMODListenerEnabled(bool enabled);
    Tech::FMOD::PlayerListener* Listener() const { return _playerFMODListener.Get(); }
    /// Shows or hides the ink outline round the child (and its hat); rebuilt first when asked,
    /// after the child changed clothes, say.
    void SetPlayerOutlineActive(bool active, bool reinitialiseHighlight);
    /// Makes the outline again over the pieces the child shows now.
    void InitialisePlayerHighlight();
    /// The outline object ("Player Highlight"), or null.
    Engine::SceneObject* Highlight() const { return _playerOutlineSceneNode.Get(); }

protected:
    Tech::Flow::Routine ComeIntoWorld();
    void OnAreaEntering(Areas::Area& area);
    void CreateController() override;
    void OnConstructed() override;
    void PostInstantiate() override;
    Tech::Flow::Routine LoadInternal() override;
    void Destroy() override;

private:
    Engine::Weak<Areas::Area> _pendingArea;
    StudentData _look;
    /// The account's look as last synced; it remembers what is loaded already.
    StudentData _syncedLook;
    std::shared_ptr<Character::StudentCustomizer> _customizer;
    std::shared_ptr<Batching::SkinnedMeshCombiner> _meshCombiner;
    Engine::Ref<DragWalkParticles> _dragWalk;
    Engine::Ref<Engine::Material> _playerHighlightMaterial;
    Engine::Weak<Engine::SceneObject> _playerOutlineSceneNode;
    Engine::Ref<Tech::FMOD::PlayerListener> _playerFMODListener;
};

} // namespace Client::Physicals
