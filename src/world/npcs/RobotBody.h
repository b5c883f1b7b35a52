#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

#include <optional>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Client::Activities {
struct ActivityPointer;
}
namespace Tech::Vexel {
class Scope;
}
namespace Client::Physicals {
class Robot;
class RobotButtons;
} // namespace Client::Physicals

namespace Client::Activities::RobotTalk {

/// The robot's body in the speaking game: the button panel on its head and the pitch that its
/// lever chooses.
class RobotBody {
public:
    static constexpr float DefaultPitch = 1.0f;
    static constexpr float MinPitch = 0.5f;
    static constexpr float MaxPitch = 2.0f;
    /// World units the lever travels each way from where it starts.
    static constexpr float SliderMaxDistance = 0.1f;
    /// Half the width of the middle band of the lever that keeps the pitch at 1.
    static constexpr float SliderDeadZone = 0.15f;

    explicit RobotBody(Tech::Vexel::Scope& scope);

    void PostInstantiate(Physicals::Robot& robot);
    /// Mounts the panel on the robot for a run of the game.
    void StartActivity(Physicals::RobotButtons& buttons);
    void EndActivity();
    void DisplayPitchLever(bool display);

    /// Drags the lever up and down with the pointer: a press on the lever takes it, and it
    /// follows the pointer's height along its track until the press ends.
    void HandleInput(const ActivityPointer& pointer);
    /// The same with the ray through the pointer already cast (none when there is no camera);
    /// `mouseTaken` when something other than the world has the pointer, which starts no drag.
    void HandleInput(const std::optional<Engine::Ray>& ray, bool pressed, bool released, bool mouseTaken);

    float Pitch = DefaultPitch;
    float SliderLevel() const noexcept { return _sliderLevel; }
    bool IsDraggingSlider() const noexcept { return _isDraggingSlider; }
    /// The lowest and highest world height of the lever now.
    float SliderMinPosY() const noexcept { return _sliderMinPosY; }
    float SliderMaxPosY() const noexcept { return _sliderMaxPosY; }
    /// The pitch for a lever level from 0 (lowest) to 1 (highest).
    static float PitchForLevel(float level);
    /// Reads the lever's height into its level and the pitch.
    void UpdateSliderLevel();

private:
    Engine::SceneObject* Slider() const;
    /// The track runs from where the lever rests on the panel, read where the head is now: the
    /// robot moves its head, and a track measured once would drift with it.
    void MeasureTrack();
    const Engine::RaycastHit* HitOnSlider(const std::vector<Engine::RaycastHit>& hits) const;

    Engine::Weak<Physicals::Robot> _robot;
    Engine::Weak<Physicals::RobotButtons> _buttons;
    float _sliderInitialPosY = 0, _sliderMinPosY = 0, _sliderMaxPosY = 0;
    /// Where the lever rests in the panel's frame, taken when the panel is mounted.
    glm::vec3 _sliderRestLocal{0.0f};
    float _sliderLevel = 0.5f;
    bool _isDraggingSlider = false;
    /// How far above the lever's own height the finger took it.
    float _grabOffsetY = 0;
};

} // namespace Client::Activities::RobotTalk
