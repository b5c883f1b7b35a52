#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <array>

namespace Client::EditorWorldData {
class RuntimeObjectCamera;
}

namespace Client::Physicals {

class NPC;

/// The camera a dialogue with one character is seen from: the authored camera of the
/// character's hotspot, or, for characters that walk about, a camera placed round the two
/// speakers and turned until nothing hides them.
class NPCDialogueCamera : public Engine::Object {
public:
    explicit NPCDialogueCamera(NPC& npc);

    /// The hotspot's camera, or a placed one; null when a standing character's hotspot has none.
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> GetDialogueCamera() const;
    /// The turn from the speakers' side, in degrees, of the nth try: each preferred orientation
    /// in turn, on both sides of both speakers.
    float GetAngleForAttempt(int attempt) const;
    /// Whether something other than the two speakers stands between the camera and the far
    /// end of the conversation.
    bool CheckForObstructions(glm::vec3 cameraPosition, glm::vec3 conversationDir, float distance) const;

    static constexpr float DynamicCameraPadding = 0.0f;
    /// The world height a placed camera stands at, whatever the height of the speakers.
    static constexpr float DynamicCameraHeight = 2.0f;
    static constexpr float CollisionWhiskerAngle = 5.0f;

    /// Makes the game camera find the dialogue cameras of the current area's characters.
    static void Register();

private:
    Engine::Weak<NPC> _NPC;
    std::array<float, 3> _PreferredCameraOrientations{45, 30, 15};
};

} // namespace Client::Physicals
