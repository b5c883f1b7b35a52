#pragma once

#include "framework/scene/Physical.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {
class Transform;
}
namespace Client {
struct Animation;
}
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Layouts::Activities::Drawing::Physicals::ArtChest {
class ArtChestLayout;
}
namespace Client::Physicals {
class Effect;
class Prop;
} // namespace Client::Physicals

namespace Client::Activities::Drawing {

/// The art class's paint chest in the formal garden: shut, it keeps its eight art things folded
/// away; opening throws up its lid with a burst of paint and a sound and sets them out on its
/// prop joints. The garden makes it with itself, so it outlives every run of the class.
class ArtChest : public Tech::Vexel::Physical {
public:
    static constexpr int PropCount = 8;
    /// The burst is turned from the template's forward axis to point up.
    static constexpr float BurstTurnRadians = 4.712389f;
    /// Into the opening clip, when the sides stand round the open lid; then the rest of it.
    static constexpr float SidesUpSeconds = 2.15f;
    static constexpr float SettleSeconds = 1.558f;
    /// The name of the clip event at which the lid flies open.
    static constexpr const char* OpenEvent = "open";

    explicit ArtChest(Tech::Vexel::Scope& scope);
    ~ArtChest() override;

    /// The instantiated chest; empty before and once it has gone.
    static Engine::Weak<ArtChest>& Instance();

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Opens the chest for a run of the class; ends once it stands open. The run ending (the
    /// scope deleted) closes it again and ends the opening.
    Engine::Ref<Tech::Flow::Transient> OpenChest(Tech::Vexel::Scope& activityScope);
    /// Shut, the paints put away, the sides no longer in the way.
    void CloseChest();
    /// Stops the opening sound, paused or not.
    void RestartSFX();
    void Reset();
    void Suspend() override;
    void Resume() override;
    using Physical::Suspend;

    /// The eight prop joints, in order; what stands on each is the item of that joint.
    const std::vector<Engine::Weak<Engine::Transform>>& PropBones() const noexcept { return _propBones; }
    const std::array<Engine::Ref<Physicals::Prop>, PropCount>& Items() const noexcept { return _items; }
    /// The burst of the latest opening while it lasts.
    Physicals::Effect* PaintBoxEffect() const;
    /// Whether the sides stand (the collider and the wide obstacle of the open chest).
    bool SidesUp() const;

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Opening(Engine::Ref<Tech::Vexel::Scope> activityScope);
    void OnOpenEvent();
    void SetSides(bool up);
    void Play(const Animation& state);

    std::unique_ptr<Layouts::Activities::Drawing::Physicals::ArtChest::ArtChestLayout> _layout;
    std::vector<Engine::Weak<Engine::Transform>> _propBones;
    std::array<Engine::Ref<Physicals::Prop>, PropCount> _itemMasters;
    std::array<Engine::Ref<Physicals::Prop>, PropCount> _items;
    Engine::Ref<Physicals::Effect> _effectMaster;
    Engine::Ref<Physicals::Effect> _paintBoxEffect;
    /// Weak: the sound belongs to the garden and holds the garden, which holds the chest.
    Engine::Weak<Tech::FMOD::FMODEvent> _openChestSfx;
    /// The run of the class that the latest opening belongs to.
    Engine::Weak<Tech::Vexel::Scope> _openingScope;
};

} // namespace Client::Activities::Drawing
