#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Client::Activities::Common {

/// The differences of a spot-the-difference picture, as its template marks them: for each, the
/// object of the left picture and the object of the right picture that differ, by their paths
/// below the object the component is on.
class DifferenceContainer : public Engine::Cloneable<DifferenceContainer, Engine::Component> {
public:
    struct Difference {
        std::string ParentSceneNodeA;
        std::string ParentSceneNodeB;
    };
    std::vector<Difference> Differences;

    /// The two objects of a difference; throws InvalidOperationError naming a path that finds
    /// nothing.
    std::pair<Engine::SceneObject*, Engine::SceneObject*> Resolve(const Difference& difference);

    /// "a" and "b": parallel lists of paths, the left and the right object of each difference.
    void Read(Engine::TemplateReader& reader) override;
    static void Register();
};

} // namespace Client::Activities::Common
