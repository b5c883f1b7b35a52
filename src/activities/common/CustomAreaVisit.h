#pragma once

#include "world/data/AreaNames.h"

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace Engine {
class SceneObject;
}
namespace Client::EditorWorldData {
class RuntimeObject;
}
namespace Tech::Flow {
class Transient;
}

namespace Client::Activities::Common {

/// Takes the child of the world to an activity's own area and back. The child leaves the
/// village's objects (which hide while the other area is shown) and, when the visit ends, comes
/// back under them at the place they stood.
class CustomAreaVisit {
public:
    /// Enters the area with the child at the spot; what to wait for. None without a child or
    /// an area manager.
    Engine::Ref<Tech::Flow::Transient> Enter(Areas::AreaNames area,
                                             const EditorWorldData::RuntimeObject& spot);
    /// Back to where the child was; once, and only after an Enter.
    void Leave();
    bool Entered() const noexcept { return _entered; }
    Areas::AreaNames ReturnArea() const noexcept { return _returnArea; }
    glm::vec3 ReturnPosition() const noexcept { return _returnPosition; }

private:
    Areas::AreaNames _returnArea = Areas::AreaNames::Undefined;
    glm::vec3 _returnPosition{0.0f};
    Engine::Weak<Engine::SceneObject> _playerParent;
    bool _entered = false;
};

} // namespace Client::Activities::Common
