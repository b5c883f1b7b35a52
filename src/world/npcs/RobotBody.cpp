#include "world/npcs/RobotBody.h"

#include "world/npcs/Animals.h"
#include "world/npcs/RobotWorldCanvas.h"

#include "layouts/WorldPhysicals.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Client::Activities::RobotTalk {

RobotBody::RobotBody(Tech::Vexel::Scope&) {}

void RobotBody::PostInstantiate(Physicals::Robot& robot) {
    _robot = Engine::Weak<Physicals::Robot>(&robot);
    UpdateSliderLevel();
}

void RobotBody::StartActivity(Physicals::RobotButtons& buttons) {
    _buttons = Engine::Weak<Physicals::RobotButtons>(&buttons);
    if (auto* robot = _robot.Get())
        buttons.EquipOn(*robot);
    auto* slider = buttons.GetLayout() ? buttons.GetLayout()->SliderSceneNode.Get() : nullptr;
    _sliderInitialPosY = slider ? slider->GetTransform().Position().y : 0.0f;
    _sliderMinPosY = _sliderInitialPosY - SliderMaxDistance;
    _sliderMaxPosY = _sliderInitialPosY + SliderMaxDistance;
}

void RobotBody::EndActivity() {
    if (auto* buttons = _buttons.Get())
        buttons->SetActivated(false);
    _buttons.Reset();
}

void RobotBody::DisplayPitchLever(bool display) {
    if (auto* buttons = _buttons.Get())
        buttons->SetActivated(display);
}

float RobotBody::PitchForLevel(float level) {
    if (level < 0.5f) {
        float t = level < 0 ? 0.0f : std::min(level, 0.5f - SliderDeadZone) / (0.5f - SliderDeadZone);
        return MinPitch + t * (1.0f - MinPitch);
    }
    if (level > 0.5f) {
        float t = level >= 0.5f + SliderDeadZone
                      ? (std::min(level, 1.0f) - (0.5f + SliderDeadZone)) / (0.5f - SliderDeadZone)
                      : 0.0f;
        return 1.0f + t * (MaxPitch - 1.0f);
    }
    return DefaultPitch;
}

void RobotBody::UpdateSliderLevel() {
    auto* buttons = _buttons.Get();
    auto* slider = buttons && buttons->GetLayout() ? buttons->GetLayout()->SliderSceneNode.Get() : nullptr;
    if (!slider || _sliderMaxPosY <= _sliderMinPosY)
        return;
    float height = slider->GetTransform().Position().y;
    _sliderLevel = std::clamp((height - _sliderMinPosY) / (_sliderMaxPosY - _sliderMinPosY), 0.0f, 1.0f);
    Pitch = PitchForLevel(_sliderLevel);
}

} // namespace Client::Activities::RobotTalk
