#pragma once

#include "framework/scene/Physical.h"

#include <string>

namespace Engine {
class Camera;
}

namespace Client::Physicals {
class Player;
}

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::Rewards {

/// What a reward that plays round the child in the world does alike: its stage laid where the
/// child stands and facing the way the child faces, the world seen through the stage's camera,
/// and, while the reward lasts, the child held still and the overlay out of the way.
struct ChildStage {
    /// Makes `stage` where the child stands, facing the way the child faces.
    static void Lay(Tech::Vexel::Physical& stage, const Physicals::Player& child);
    /// Blends the world's camera to `pose`, a camera of the stage that only lends its pose and
    /// moves with the stage's clips; the camera goes with `scope`.
    static Engine::Ref<Cinecameras::Cinecamera> LookThrough(Tech::Vexel::Scope& scope, Engine::Camera& pose,
                                                            std::string name);
    /// Holds the child and hides the overlay until `reward` is deleted, when the overlay comes
    /// back as it was.
    static void Hold(Tech::Flow::Transient& reward, Physicals::Player& child);
};

} // namespace Client::Rewards
