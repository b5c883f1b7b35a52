#pragma once

namespace Engine {
class NavMeshPath;
}

namespace Client::Physicals {

/// Measures paths over the ground.
class NavigationHelper {
public:
    /// The sum of the straight lengths between consecutive corners; 0 without corners.
    static float GetTotalDist(const Engine::NavMeshPath& path);
};

} // namespace Client::Physicals
