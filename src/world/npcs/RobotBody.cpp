/*
 * Turns the height of a lever on the robot's button panel into a pitch. StartActivity mounts the
 * panel and records where the lever rests, and each drag then moves the lever along a track
 * measured around that rest point. UpdateSliderLevel reads the height back as a level from 0 to 1,
 * and PitchForLevel maps it to Pitch. Without a panel there is no lever, and the input and
 * measuring steps do nothing.
 */
#include "world/npcs/RobotBody.h"

#include "world/npcs/Animals.h"
#include "world/npcs/RobotWorldCanvas.h"

#include "activities/ActivityPointer.h"
#include "app/widgets/DialogueHud.h"
#include "layouts/WorldPhysicals.h"

#include "framework/scene/GameCanvas.h"

#include "engine/physics/Collider.h"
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
    // Slider() finds the lever through this reference, so it is set before the rest position is
    // read below.
    _buttons = Engine::Weak<Physicals::RobotButtons>(&buttons);
    _isDraggingSlider = false;
    if (auto* robot = _robot.Get())
        buttons.EquipOn(*robot);
    auto* slider = Slider();
    _sliderRestLocal = slider ? slider->GetTransform().LocalPosition() : glm::vec3(0.0f);
    MeasureTrack();
}

void RobotBody::EndActivity() {
    // The flap is told to close while the panel can still be reached through _buttons.
    if (auto* buttons = _buttons.Get())
        buttons->SetActivated(false);
    _buttons.Reset();
    _isDraggingSlider = false;
}

Engine::SceneObject* RobotBody::Slider() const {
    auto* buttons = _buttons.Get();
    return buttons && buttons->GetLayout() ? buttons->GetLayout()->SliderSceneNode.Get() : nullptr;
}

void RobotBody::MeasureTrack() {
    auto* slider = Slider();
    if (!slider)
        return;
    const auto* parent = slider->GetTransform().Parent();
    _sliderInitialPosY = (parent ? parent->TransformPoint(_sliderRestLocal) : _sliderRestLocal).y;
    _sliderMinPosY = _sliderInitialPosY - SliderMaxDistance;
    _sliderMaxPosY = _sliderInitialPosY + SliderMaxDistance;
}

// A hit counts when its collider's owner has the lever's name. The result points into `hits`, so
// the caller must keep that vector alive while using it.
const Engine::RaycastHit* RobotBody::HitOnSlider(const std::vector<Engine::RaycastHit>& hits) const {
    auto* slider = Slider();
    if (!slider)
        return nullptr;
    auto found = std::find_if(hits.begin(), hits.end(), [slider](const Engine::RaycastHit& hit) {
        auto* collider = hit.GetCollider();
        return collider && collider->Owner().Name() == slider->Name();
    });
    return found == hits.end() ? nullptr : &*found;
}

void RobotBody::HandleInput(const ActivityPointer& pointer) {
    // An idle pointer returns here, before any ray is cast.
    if (!Slider() || !(pointer.Pressed || _isDraggingSlider))
        return;
    HandleInput(Tech::Vexel::GameCanvas::PointerRay(pointer.Position), pointer.Pressed, pointer.Released,
                UIs::DialogueHud::HasControlOfMouse());
}

void RobotBody::HandleInput(const std::optional<Engine::Ray>& ray, bool pressed, bool released,
                            bool mouseTaken) {
    auto* slider = Slider();
    if (!slider)
        return;
    auto& transform = slider->GetTransform();
    auto hits = [&ray] {
        return ray ? Engine::Physics::RaycastAll(*ray) : std::vector<Engine::RaycastHit>{};
    };
    if (!mouseTaken && pressed) {
        const auto found = hits();
        if (const auto* hit = HitOnSlider(found)) {
            _isDraggingSlider = true;
            // Held where the finger took it, the lever does not jump to the finger.
            _grabOffsetY = hit->Point.y - transform.Position().y;
        }
    }
    if (!_isDraggingSlider)
        return;
    // Checked before any movement, so the lever stays at the height of the last drag step.
    if (released) {
        _isDraggingSlider = false;
        return;
    }
    MeasureTrack();
    glm::vec3 position = transform.Position();
    const auto found = hits();
    // When the ray misses the lever, its height stays as it was and the drag goes on.
    if (const auto* hit = HitOnSlider(found))
        position.y = std::clamp(hit->Point.y - _grabOffsetY, _sliderMinPosY, _sliderMaxPosY);
    transform.SetPosition(position);
    UpdateSliderLevel();
}

void RobotBody::DisplayPitchLever(bool display) {
    if (auto* buttons = _buttons.Get())
        buttons->SetActivated(display);
}

// Levels from 0.35 to 0.65 give 1. Below that band the pitch falls evenly to 0.5, above it rises
// evenly to 2: level 0.175 gives 0.75 and level 0.825 gives 1.5. Levels outside 0 to 1 count as
// the nearest end.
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
    auto* slider = Slider();
    if (!slider)
        return;
    MeasureTrack();
    // Keeps the division below from having a zero or negative divisor.
    if (_sliderMaxPosY <= _sliderMinPosY)
        return;
    float height = slider->GetTransform().Position().y;
    // With a track from 1.1 to 1.3, a height of 1.25 gives level 0.75.
    _sliderLevel = std::clamp((height - _sliderMinPosY) / (_sliderMaxPosY - _sliderMinPosY), 0.0f, 1.0f);
    Pitch = PitchForLevel(_sliderLevel);
}

} // namespace Client::Activities::RobotTalk
