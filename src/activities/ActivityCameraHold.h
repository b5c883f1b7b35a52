#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"

#include <optional>

namespace Client::Cinecameras {
class Cinecamera;
}
namespace Tech::Flow {
class Transient;
}

namespace Client::Activities {

/// A game's hold on the world's view: the first move puts a camera of the game's own on top of
/// the world's camera stack, Release takes it off and the view is the world's again. A game
/// played with no world around it moves the render camera itself and gives back the pose and
/// lens it had. Whoever
/// holds one releases it both in its clean-up and when it is deleted, since a run can be quit
/// at any frame.
class ActivityCameraHold {
public:
    ActivityCameraHold();
    ActivityCameraHold(const ActivityCameraHold&) = delete;
    ActivityCameraHold& operator=(const ActivityCameraHold&) = delete;
    ~ActivityCameraHold();

    /// Puts the camera at the pose at once, in perspective with the field of view when given.
    void Show(glm::vec3 position, glm::quat rotation, std::optional<float> fieldOfView = {});
    /// Moves the camera to the pose linearly over the time.
    void MoveTo(glm::vec3 position, glm::quat rotation, float seconds);
    /// Shakes the game's camera about where it is; null without a world camera to shake.
    Engine::Ref<Tech::Flow::Transient> ScreenShake(std::optional<float> amount = {},
                                                   std::optional<int> count = {},
                                                   std::optional<float> timePerShake = {});
    bool IsShaking() const;
    /// Gives the view back; nothing when the camera was not moved.
    void Release();
    bool IsHeld() const;

private:
    /// The game's camera, made on the first move where the view is; null without a world camera.
    Cinecameras::Cinecamera* Camera();

    /// Without a world camera: the render camera's own pose and lens before the first move.
    void Remember();

    Engine::Ref<Cinecameras::Cinecamera> _camera;
    bool _held = false;
    glm::vec3 _position{0.0f};
    glm::quat _rotation{1, 0, 0, 0};
    bool _orthographic = false;
    float _fieldOfView = 60.0f;
};

} // namespace Client::Activities
