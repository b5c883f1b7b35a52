#pragma once

#include "framework/scene/Physical.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace Client::Activities::Fishing {

/// The fishing hole the game is played at, with its camera spots, the pelicans' spots, the
/// bait's rest and the lanes' spawn points on both banks.
class FishingStage : public Tech::Vexel::CloneableWrapper<FishingStage, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// The world pose of a named child; none when the stage has no such child.
    std::optional<std::pair<glm::vec3, glm::quat>> Spot(std::string_view path) const;
    /// The positions of a group's children, in order.
    std::vector<glm::vec3> Points(std::string_view group) const;
    std::vector<glm::quat> Rotations(std::string_view group) const;
};

} // namespace Client::Activities::Fishing
