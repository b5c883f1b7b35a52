/*
 * Adds up the straight segments of a navigation path, giving 0 for a path with fewer than two
 * corners.
 */
#include "world/actors/NavigationHelper.h"

#include "engine/navigation/NavMesh.h"

#include <glm/geometric.hpp>

namespace Client::Physicals {

float NavigationHelper::GetTotalDist(const Engine::NavMeshPath& path) {
    const auto& corners = path.Corners();
    float total = 0;
    // Starts at 1 because each step looks back one corner; corners at 0, 3 and 7 along a line add
    // 3 + 4 = 7.
    for (size_t i = 1; i < corners.size(); ++i)
        total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

} // namespace Client::Physicals
