/*
 * Reads poses out of the fishing hole's scene node, so that positions are set in the stage asset
 * and looked up by child name. A missing node or name gives an empty result, not an error.
 */
#include "activities/fishing/FishingStage.h"

#include "assets/Activities.h"

#include "engine/scene/SceneObject.h"

namespace Client::Activities::Fishing {

std::optional<Tech::Vexel::Assets::AssetKey> FishingStage::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Fishing::FishingStage);
}

// The path is resolved on each call; callers must handle the empty result.
std::optional<std::pair<glm::vec3, glm::quat>> FishingStage::Spot(std::string_view path) const {
    if (!HasSceneNode())
        return std::nullopt;
    auto* spot = SceneNode().Find(path);
    if (!spot)
        return std::nullopt;
    return std::make_pair(spot->GetTransform().Position(), spot->GetTransform().Rotation());
}

// An unknown group and a group without children both give an empty list.
std::vector<glm::vec3> FishingStage::Points(std::string_view group) const {
    std::vector<glm::vec3> points;
    if (auto* parent = HasSceneNode() ? SceneNode().Find(group) : nullptr)
        for (auto& child : parent->Children())
            points.push_back(child->GetTransform().Position());
    return points;
}

// Walks the children in the same order as Points, so index i in both lists belongs to the same
// child.
std::vector<glm::quat> FishingStage::Rotations(std::string_view group) const {
    std::vector<glm::quat> rotations;
    if (auto* parent = HasSceneNode() ? SceneNode().Find(group) : nullptr)
        for (auto& child : parent->Children())
            rotations.push_back(child->GetTransform().Rotation());
    return rotations;
}

} // namespace Client::Activities::Fishing
