#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace Client::Activities {

/// A game's hold on the main camera: the first move remembers the pose and lens the camera
/// had, Release gives them back. Whoever holds one releases it both in its clean-up and when it
/// is deleted, since a run can be quit at any frame.
class ActivityCameraHold {
public:
    ActivityCameraHold() = default;
    ActivityCameraHold(const ActivityCameraHold&) = delete;
    ActivityCameraHold& operator=(const ActivityCameraHold&) = delete;
    ~ActivityCameraHold() { Release(); }

    /// Puts the camera at the pose at once, in perspective with the field of view when given.
    void Show(glm::vec3 position, glm::quat rotation, std::optional<float> fieldOfView = {});
    /// Moves the camera to the pose linearly over the time.
    void MoveTo(glm::vec3 position, glm::quat rotation, float seconds);
    /// Gives the camera back as it was before the first move; nothing when it was not moved.
    void Release();
    bool IsHeld() const noexcept { return _held; }

private:
    void Remember();

    bool _held = false;
    glm::vec3 _position{0.0f};
    glm::quat _rotation{1, 0, 0, 0};
    bool _orthographic = false;
    float _fieldOfView = 60.0f;
};

} // namespace Client::Activities
