#pragma once

#include "world/actors/DummyNPC.h"

#include <memory>

namespace Client::Layouts::World::Physicals::Actors::Robot {
class RobotLayout;
}

namespace Client::Physicals {
class RobotWorldCanvas;
}

namespace Client::Intro {

/// The robot as a standing character, with its face screen on its head like the robot of the
/// world, but without the speaking game's body and face states.
class DummyRobot : public Tech::Vexel::CloneableWrapper<DummyRobot, Physicals::DummyNPC> {
public:
    using Layout = Layouts::World::Physicals::Actors::Robot::RobotLayout;

    /// What the screen's prompt says while the robot stands in a scene.
    static constexpr const char* PromptText = "Mmm... pi";

    DummyRobot(Tech::Vexel::Scope& scope, bool disableNavMesh = false);
    DummyRobot(const DummyRobot& other);
    ~DummyRobot() override;

    Layout* RobotLayout() const { return _layout.get(); }
    Physicals::RobotWorldCanvas* WorldCanvas() const { return _robotWorldCanvas.Get(); }

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    Engine::Ref<Physicals::RobotWorldCanvas> _robotWorldCanvas;
    std::shared_ptr<Layout> _layout;
};

} // namespace Client::Intro
