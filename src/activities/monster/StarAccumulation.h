#pragma once

#include "framework/scene/Physical.h"

#include "layouts/SpellFighting.h"

#include <optional>
#include <vector>

namespace Client::Activities::Monster {

class MonsterActivity;

/// The row of stars at the top of the screen (wings, snails, cakes or dragonflies by the place):
/// one flies out of each monster beaten at its first stop. The stars are the run's score.
class StarAccumulation : public Tech::Vexel::CloneableWrapper<StarAccumulation, Tech::Vexel::Physical> {
public:
    explicit StarAccumulation(MonsterActivity& activity);
    StarAccumulation(const StarAccumulation& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    int32_t StarCount() const noexcept { return static_cast<int32_t>(_stars.size()); }
    /// Adds copies of the hidden icon, or destroys icons from the end, to that many.
    void SetStarCount(int32_t count);
    /// A star pops up at the thing, spins and flies to its place in the row.
    Tech::Flow::Routine AddStarFrom(Engine::Ref<Tech::Vexel::Physical> physical);
    /// Where the n-th star (from 1) of the row ends, from the row's first place.
    static glm::vec3 SlotOf(glm::vec3 first, int32_t n);

protected:
    void PostInstantiate() override;

private:
    void DestroyIcons();

    std::optional<Layouts::Activities::Monster::Physicals::StarAccumulation::StarAccumulationLayout> _layout;
    Engine::Weak<Engine::SceneObject> _master;
    Engine::Weak<MonsterActivity> _activity;
    std::vector<Engine::Weak<Engine::SceneObject>> _stars;
};

} // namespace Client::Activities::Monster
