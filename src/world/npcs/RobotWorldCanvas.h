#pragma once

#include "framework/scene/Physical.h"

#include <memory>

namespace Client::Layouts::World::Physicals::Actors::Robot::RobotWorldCanvas {
class RobotWorldCanvasLayout;
}
namespace Client::Layouts::World::Physicals::Actors::Robot::RobotButtons {
class RobotButtonsLayout;
}

namespace Client::Physicals {

class Robot;

/// The screen on the robot's head: its face, and the display of the speaking game.
class RobotWorldCanvas : public Tech::Vexel::CloneableWrapper<RobotWorldCanvas, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::World::Physicals::Actors::Robot::RobotWorldCanvas::RobotWorldCanvasLayout;

    explicit RobotWorldCanvas(Tech::Vexel::Scope& scope);
    RobotWorldCanvas(const RobotWorldCanvas& other);
    ~RobotWorldCanvas() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Layout* GetLayout() const { return _layout.get(); }

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
};

/// The button panel with the pitch lever that the speaking game mounts on the robot's head.
class RobotButtons : public Tech::Vexel::CloneableWrapper<RobotButtons, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::World::Physicals::Actors::Robot::RobotButtons::RobotButtonsLayout;
    static constexpr float FlapSeconds = 0.5f;
    /// The box a press on the lever hits, in the panel model's frame, where the knob lies.
    static constexpr glm::vec3 SliderGripCentre{0.12f, 0.06f, 0.0f};
    static constexpr glm::vec3 SliderGripSize{0.06f, 0.06f, 0.14f};

    explicit RobotButtons(Tech::Vexel::Scope& scope);
    RobotButtons(const RobotButtons& other);
    ~RobotButtons() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Layout* GetLayout() const { return _layout.get(); }

    /// Mounts the panel on the robot's head with the lever hidden.
    void EquipOn(Robot& robot);
    /// Shows the lever and opens its flap, or closes the flap and then hides the lever.
    Engine::Ref<Tech::Flow::Transient> SetActivated(bool activated);

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
    Engine::Ref<Tech::Flow::Transient> _flap;
};

} // namespace Client::Physicals
