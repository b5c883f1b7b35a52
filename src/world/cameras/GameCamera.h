#pragma once

#include "world/data/ActorNames.h"
#include "world/data/RuntimeObjects.h"
#include "world/data/WorldEnums.h"

#include "framework/animation/Easings.h"
#include "framework/flow/Service.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace Engine {
class Camera;
class Light;
class SceneObject;
class Transform;
} // namespace Engine

namespace Tech::Vexel {
class Scope;
}

namespace Client::Areas {
class Area;
}

namespace Client::Stories {
class DialogueSequence;
}

namespace Client::Cinecameras {
class CameraStack;
class Cinecamera;
class Cinegroup;
} // namespace Client::Cinecameras

namespace Client::Physicals {

/// The world's render camera, "MainCamera", and the light that goes with it.
struct GameCameraLayout {
    Engine::Weak<Engine::Camera> Camera;
    Engine::Weak<Engine::Light> DirectionalLight;
};

/// The one owner of the world's render camera. It puts the camera stack on it, keeps the
/// game's own long-lived camera ("Game Camera") on the current area's default camera, cuts to a
/// close-up of the character a dialogue belongs to and back, and frames groups of positions.
class GameCamera : public Tech::Flow::Service {
public:
    using LerpMode = Enums::LerpMode;
    using Easing = Tech::Vexel::Easing::Easings::Functions;
    using CameraData = EditorWorldData::RuntimeObjectCamera;

    static constexpr LerpMode DialogueCameraLerpMode = LerpMode::Snap;
    /// Added to the target's position: the point the area cameras look at.
    static constexpr glm::vec3 MountOffset{0, 0.8f, 0};

    /// Made in the runtime's scope; `target` is what the cameras follow (the child's avatar).
    GameCamera(Tech::Vexel::Scope& runtimeScope, Engine::Transform* target);
    ~GameCamera() override;

    static GameCamera* Instance();
    static const GameCameraLayout& CameraLayout();
    /// The engine camera the world is drawn through; null before any game camera bound it.
    static Engine::Camera* CamrigRender();
    static Cinecameras::Cinecamera* Cinecamera();
    static Cinecameras::CameraStack* CameraStack();

    /// The render camera's culling mask when the service was made.
    uint32_t DefaultCullingMask = 0;

    float NearClipPlane() const;
    void SetNearClipPlane(float distance);
    float FarClipPlane() const;
    void SetFarClipPlane(float distance);

    /// The target's position raised by the mount offset; the area's spawn point stands in
    /// while the target is not there yet.
    glm::vec3 LookAtPosition() const;
    void SetTarget(Engine::Transform* target);
    Engine::SceneObject* SceneNode() const;

    Engine::Ref<CameraData> DefaultCamera() const { return _defaultCamera; }
    /// Replaces the default camera without moving the camera.
    void SetDefaultCamera(Engine::Ref<CameraData> camera) { _defaultCamera = std::move(camera); }
    glm::vec3 ControllerPosition() const;

    Engine::Ref<Tech::Flow::Transient> RevertToDefaultCameraForArea(LerpMode mode, float duration,
                                                                    Easing position, Easing rotation);
    Engine::Ref<Tech::Flow::Transient> RevertToDefaultCameraForArea(LerpMode mode);

    /// Cuts to the close-up of the character registered under the name in the current area;
    /// nothing when it has no dialogue camera.
    void SetCameraCloseupWithNPC(Stories::ActorNames npc);
    void UnsetCameraCloseup();
    /// The close-up being shown, or null.
    Cinecameras::Cinecamera* DialogueCamera() const;
    /// A camera that frames the positions, settled at once; delete it to leave.
    Engine::Ref<Cinecameras::Cinegroup> CreateCloseUpOfPositions(const std::vector<glm::vec3>& locations,
                                                                 float minDistance, LerpMode mode);
    Engine::Ref<Cinecameras::Cinegroup> SetCameraCloseupWithPlayer(float minDistance, LerpMode mode);

    void SetOrthographic(bool orthographic, float size);
    /// Shows or hides the game's own camera (a cut between areas hides it).
    void SetActive(bool active);

    /// A character's dialogue camera and the scope it lives in, as the characters of the
    /// current area give them; supplied by the world's characters.
    struct Closeup {
        Engine::Ref<CameraData> Camera;
        Engine::Weak<Tech::Vexel::Scope> Scope;
    };
    using CloseupFinder = std::function<std::optional<Closeup>(Stories::ActorNames)>;
    static CloseupFinder& NPCCloseups();

private:
    void OnAreaEntered(Areas::Area& area);
    void OnDialogueStarted(Stories::DialogueSequence& sequence);
    void OnDialogueFinished(Stories::DialogueSequence& sequence);
    void OnServiceDeleted(Tech::Flow::Transient&);

    Engine::Weak<Engine::Transform> _target;
    Engine::Ref<CameraData> _defaultCamera;
    Engine::Weak<Tech::Vexel::Scope> _scope;
    Engine::Ref<Cinecameras::Cinecamera> _dialogVirtualCamera;
    Engine::Ref<Cinecameras::CameraStack> _stack;
    Engine::Ref<Cinecameras::Cinecamera> _gameCamera;
};

} // namespace Client::Physicals
