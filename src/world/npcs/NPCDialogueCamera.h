#pragma once

#include "framework/flow/Transient.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace Client::EditorWorldData {
class RuntimeObjectCamera;
}

namespace Client::Physicals {

class NPC;

/// The camera a dialogue with one character is seen from: the authored camera of the
/// character's hotspot. While such a dialogue runs the render camera is cut to it, and cut
/// back to where it was when the dialogue ends.
class NPCDialogueCamera : public Engine::Object {
public:
    explicit NPCDialogueCamera(NPC& npc);

    /// The hotspot's camera, or null when the data gives none.
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> GetCamera() const;
    /// Cuts to the close-up; nothing when there is no camera to cut to.
    void CutIn();
    void CutOut();
    bool IsShowing() const noexcept { return _showing; }
    /// Whether any character's close-up is being shown.
    static bool AnyShowing() noexcept { return ShowingCount() > 0; }

    /// Keeps whatever places the render camera from moving it while the returned transient
    /// lives; supplied by the world's runtime.
    static std::function<Engine::Ref<Tech::Flow::Transient>()>& HoldWorldCamera();

private:
    static int& ShowingCount() noexcept;
    Engine::Weak<NPC> _npc;
    Engine::Ref<Tech::Flow::Transient> _hold;
    bool _showing = false;
    glm::vec3 _previousPosition{0.0f};
    glm::quat _previousRotation{1, 0, 0, 0};
    float _previousFov = 60;
};

} // namespace Client::Physicals
