#pragma once

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include <memory>

namespace Tech::Vexel {
class Scope;
}

namespace Client::CameraControllers {
class CameraController;
}

namespace Client::Areas {
class Area;
}

namespace Client::Screens::Runtime {

/// Puts the world's render camera where the entered area's camera wants it, following the
/// avatar, every frame. A cutscene holds it (`Hold`) while it moves the camera itself.
class RuntimeCamera : public Tech::Flow::Transient {
public:
    RuntimeCamera() : Transient("RuntimeCamera") {}

    /// Made in the runtime's scope and deleted with it.
    static Engine::Ref<RuntimeCamera> Create(Tech::Vexel::Scope& scope);
    static RuntimeCamera* Instance();

    /// The camera stays where others put it while the returned transient lives.
    Engine::Ref<Tech::Flow::Transient> Hold();
    bool IsHeld() const;
    /// Places the camera at once for the current area.
    void Snap();

private:
    void OnAreaEntered(Areas::Area& area);
    Tech::Flow::Routine Follow();
    void Place();

    std::shared_ptr<CameraControllers::CameraController> _controller;
    std::vector<Engine::Weak<Tech::Flow::Transient>> _holds;
    Engine::Weak<Tech::Vexel::Scope> _owner;
};

} // namespace Client::Screens::Runtime
