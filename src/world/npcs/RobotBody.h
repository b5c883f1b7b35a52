#pragma once

#include "engine/core/Ref.h"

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

    float Pitch = DefaultPitch;
    float SliderLevel() const noexcept { return _sliderLevel; }
    /// The pitch for a lever level from 0 (lowest) to 1 (highest).
    static float PitchForLevel(float level);
    /// Reads the lever's height into its level and the pitch.
    void UpdateSliderLevel();

private:
    Engine::Weak<Physicals::Robot> _robot;
    Engine::Weak<Physicals::RobotButtons> _buttons;
    float _sliderInitialPosY = 0, _sliderMinPosY = 0, _sliderMaxPosY = 0;
    float _sliderLevel = 0.5f;
};

} // namespace Client::Activities::RobotTalk
