#pragma once

#include "world/data/WorldEnums.h"

#include "framework/scene/Physical.h"

#include "engine/camera/CameraState.h"
#include "engine/camera/CameraTargetGroup.h"

#include <string>
#include <vector>

namespace Engine {
class CameraBrain;
class GroupComposer;
class Transposer;
} // namespace Engine

namespace Client::Cinecameras {

class Cinecamera;

/// Frames a set of world points with one camera of the stack: the camera turns to the group,
/// moves in and then zooms until the group fills a share of the view.
class Cinegroup : public Tech::Vexel::Physical {
public:
    using LerpMode = Enums::LerpMode;
    using PositionMode = Engine::CameraTargetGroup::PositionMode;

    static constexpr float DefaultGroupFrameSize = 0.58f;

    Cinegroup(std::string name, Tech::Vexel::Scope& scope, PositionMode mode);

    /// A group over the positions. Ground positions are framed at one height, half a unit above
    /// their mean (where the characters' bodies are); the others where they are. Either list may
    /// be null.
    static Engine::Ref<Cinegroup> Spawn(Tech::Vexel::Scope& scope,
                                        const std::vector<glm::vec3>* groundPositions,
                                        const std::vector<glm::vec3>* otherPositions,
                                        const std::string& groupName, PositionMode mode, LerpMode blendIn);

    Engine::Ref<Cinecameras::Cinecamera> Cinecamera;
    Engine::CameraTargetGroup* TargetGroup() const;
    Engine::GroupComposer* LookTransposer() const;
    /// The body stage; none unless a caller adds one.
    Engine::Transposer* FollowTransposer() const;

    glm::vec3 CameraHorizontalAngle() const;
    float GroupFrameSize() const;

    /// A child object at the position (world space) as a target with that weight and room.
    Engine::CameraTargetGroup::Target CreateTarget(const std::string& name, glm::vec3 position, float weight,
                                                   float radius);

    using Transient::Delete;
    /// Leaves the close-up with the blend-out, then ends.
    void Delete(LerpMode blendOut);
    void Delete(Engine::CameraBlendDefinition blendOut);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }

private:
    Engine::Weak<Engine::CameraTargetGroup> _targetGroup;
    Engine::Weak<Engine::GroupComposer> _composer;
    Engine::Weak<Engine::SceneObject> _focus;
};

/// Small helpers on the camera brain of the render camera.
struct CamrigExtensionMethods {
    /// The brain's name for any camera, as the source of a custom blend.
    static constexpr const char* AnyCamera = "**ANY CAMERA**";

    /// Leaves the brain one custom blend: from the source camera to the destination camera
    /// (by their object names), with that style and time.
    static void SetCustomBlend(Engine::CameraBrain& brain, const std::string& destinationCameraName,
                               Engine::CameraBlendStyle style, float blendTime,
                               const std::string& sourceCameraName = AnyCamera);
};

} // namespace Client::Cinecameras
