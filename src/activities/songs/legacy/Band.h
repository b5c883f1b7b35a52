#pragma once

#include "activities/ActivityBeat.h"

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "framework/flow/Flow.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class AnimatorController;
}

namespace Client {
struct Animation;
}

namespace Client::EditorWorldData {
class RuntimeObject;
}

namespace Client::Physicals {
class DummyNPC;
}

namespace Tech::Vexel {
class PhysicalGeneric;
}

namespace Client::Activities::Songs::Legacy {

/// A musician's place in the band: its spot, what it plays and what it holds.
struct BandRole {
    Engine::Ref<EditorWorldData::RuntimeObject> Position;
    const Animation* PlayingAnim = nullptr;
    const Animation* OutroAnim = nullptr;
    /// Each prop with the path of the hand joint that holds it.
    std::vector<std::pair<Engine::Ref<Tech::Vexel::PhysicalGeneric>, std::string>> PropAndBoneList;
};

/// The four animal musicians of every scripted show, each at its spot on the music room's
/// stage with its instrument in its hands.
class Band : public ActivityBeat {
public:
    explicit Band(ActivityMainLoop& activity);

    /// Places the band and starts it playing; a prop whose joint the musician lacks is left out.
    void Instantiate();
    void ResetAnimations();
    /// The band plays its ending; a musician already ending goes on. The key is an animation
    /// event's and is not read.
    void Ends(const std::string& key = {});
    void SetSpeed(float stork, float squirrel, float bulldog, float otter);

    const std::vector<std::pair<Engine::Ref<Physicals::DummyNPC>, BandRole>>& Members() const {
        return _members;
    }

private:
    std::vector<std::pair<Engine::Ref<Physicals::DummyNPC>, BandRole>> _members;
};

/// The show's camera moves, played on the activity's camera from one animator controller; one
/// move at a time.
class SongsCamera : public ActivityBeat {
public:
    SongsCamera(ActivityMainLoop& activity, Engine::EnumKey animationControllerAsset);

    Tech::Flow::Routine Load();
    /// Starts the move, ending the one under way; the move is deleted once it has played.
    Engine::Ref<Tech::Flow::Transient> Run(const std::string& animation, bool revert);
    void BackToArea();

    Tech::Flow::Transient* Current() const;

private:
    Engine::EnumKey _animationControllerAsset;
    Engine::Ref<Engine::AnimatorController> _controller;
    Engine::Weak<Tech::Flow::Transient> _camTransient;
};

} // namespace Client::Activities::Songs::Legacy
