#pragma once

#include "framework/flow/Service.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraState.h"

#include <optional>
#include <vector>

namespace Engine {
class Camera;
class CameraBrain;
class VirtualCamera;
} // namespace Engine

namespace Tech::Vexel {
class Scope;
}

namespace Client::Cinecameras {

/// Decides which virtual camera drives the world's render camera: the one pushed last. Every
/// change of top is a blend of the stack's own, from a snapshot of what the render camera
/// showed to the new top, held in the brain as an override.
class CameraStack : public Tech::Flow::Service {
public:
    CameraStack(Tech::Vexel::Scope& scope, Engine::Camera& renderCamera);

    /// Appends the camera and blends to it; without a definition it cuts.
    void Push(Engine::VirtualCamera& camera, std::optional<Engine::CameraBlendDefinition> blend = {});
    /// Removes the camera wherever it is; only the top's leaving blends to the one below.
    void Pop(Engine::VirtualCamera& camera, std::optional<Engine::CameraBlendDefinition> blend = {});
    /// The top camera, or null when the stack is empty or deleted.
    Engine::VirtualCamera* Peek() const;
    Engine::CameraBrain* Brain() const { return _brain.Get(); }
    size_t Count() const { return _stack.size(); }

    /// Seconds since the current blend began.
    float BlendElapsed() const noexcept { return _blendDuration; }
    bool HoldsOverride() const noexcept { return _blendId.has_value(); }

    void Step() override;

private:
    void NewBlendDestination(Engine::VirtualCamera& destination,
                             std::optional<Engine::CameraBlendDefinition> blend);
    void ReleaseOverride();
    void OnStackDeleted(Tech::Flow::Transient&);

    Engine::Weak<Engine::CameraBrain> _brain;
    Engine::CameraBlendDefinition _blend;
    Engine::Weak<Engine::VirtualCamera> _blendSource;
    Engine::Weak<Engine::VirtualCamera> _blendDestination;
    float _blendDuration = 0;
    std::optional<int> _blendId;
    std::vector<Engine::Weak<Engine::VirtualCamera>> _stack;
    Engine::Weak<Engine::Camera> _renderCamera;
};

} // namespace Client::Cinecameras
