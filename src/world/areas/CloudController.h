#pragma once

#include "framework/flow/Flow.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <boost/describe/enum.hpp>

#include <map>
#include <memory>
#include <string>

namespace Engine {
class Camera;
class SceneObject;
class Texture2D;
} // namespace Engine

namespace Tech::Vexel {
class Scope;
}

namespace Client::Areas {
class Area;
}

namespace Client {

/// The scenes whose ground shows the shadows of drifting clouds; each has a settings asset.
enum class SceneCloudSettings : int32_t {
    FishingHole = 0,
    FormalGarden = 1,
    MindfulnessScene = 2,
    MonsterLake = 3,
    ThePowerOfYetPart1 = 4,
    ThePowerOfYetPart2 = 5,
    World = 6
};
BOOST_DESCRIBE_ENUM(SceneCloudSettings, FishingHole, FormalGarden, MindfulnessScene, MonsterLake,
                    ThePowerOfYetPart1, ThePowerOfYetPart2, World)

/// How one scene's cloud shadows look: where the imaginary cloud camera looks down from, the
/// drift of the clouds and how dark and large their shadows are.
struct CloudControllerSettings {
    glm::vec3 CameraPosition{0, 10, 0};
    /// Euler angles in degrees; straight down by default.
    glm::vec3 CameraRotation{90, 0, 0};
    glm::vec2 CloudMovementDirection{1, 0};
    float CloudMovementSpeed = 0.3f;
    float CloudStrength = 1;
    float CloudSize = 1;

    /// Reads the settings document; fields it leaves out keep their defaults.
    static CloudControllerSettings FromJson(const std::string& text);
};

/// Sets the values that the ground's shaders read to draw cloud shadows: a camera above the
/// scene maps world positions onto the cloud picture, which drifts. Controllers are made once
/// per scene and scope; entering an area reapplies its scene's values, or switches the clouds
/// off for scenes without settings.
class CloudController {
public:
    static constexpr const char* CloudsEnabledShaderId = "_CloudsEnabled";

    CloudController(Tech::Vexel::Scope* scope, CloudControllerSettings settings,
                    const std::string& sceneName);
    ~CloudController();

    /// Sets up the clouds of a scene in a scope and switches them on; the first use subscribes
    /// to area entries.
    static Tech::Flow::Routine SetupScenesCloudSettings(Tech::Vexel::Scope& scope, std::string sceneName);
    static Tech::Flow::Routine
    SetupScenesCloudSettings(std::shared_ptr<std::map<std::string, std::shared_ptr<CloudController>>> table,
                             Tech::Vexel::Scope* scope, std::string sceneName, bool setActive,
                             bool invertActiveState);
    static void OnEnteredArea_Handler(Areas::Area& area);
    static void SetCloudShadersActive(bool active);
    static void InvertActiveState();
    /// Whether clouds are switched on now.
    static bool CloudsEnabled();
    /// The controllers of the scenes set up, by their sanitised name.
    static const std::map<std::string, std::shared_ptr<CloudController>>& Controllers();
    /// Forgets every controller and the area subscription; the world's next entry subscribes again.
    static void Reset();

    Tech::Flow::Routine Load(Tech::Vexel::Scope* scope);
    void SetGlobals() const;
    const CloudControllerSettings& Settings() const noexcept { return _cloudControllerSettings; }
    /// The orthographic projection of the cloud camera over a picture of this aspect.
    glm::mat4 Projection(float aspect) const;
    glm::mat4 View() const;

private:
    static std::shared_ptr<std::map<std::string, std::shared_ptr<CloudController>>>& CloudSceneList();

    Engine::Weak<Engine::Camera> _camera;
    Engine::Ref<Engine::Texture2D> _cloudTex;
    CloudControllerSettings _cloudControllerSettings;
    Engine::Weak<Engine::SceneObject> cameraGO;
    Engine::Ref<Engine::SceneObject> _ownedCameraObject;
};

} // namespace Client
