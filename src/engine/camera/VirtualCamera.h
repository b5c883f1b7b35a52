#pragma once

#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <vector>

namespace Engine {

class VirtualCamera;

/// A step that corrects a virtual camera's state after its body and aim: confining it,
/// shaking it. Extensions on the camera's object (or its pipeline object) run in component
/// order, confiners before shakes so a shake is never flattened against a wall.
class CameraExtension : public Component {
public:
    virtual void Apply(VirtualCamera& camera, CameraState& state, float deltaTime) = 0;
    /// Lower runs first.
    virtual int Order() const { return 0; }
};

/// The body stage of a virtual camera: where it stands relative to what it follows. Without
/// one, the camera's own follow settings place it.
class CameraBody : public Component {
public:
    /// `state` holds the camera's pose so far; sets its position.
    virtual void Place(VirtualCamera& camera, CameraState& state, float deltaTime) = 0;
};

/// The aim stage of a virtual camera when its look-at needs more than turning towards a point
/// (framing a group, say): it may also move the camera along its view and change its lens.
class CameraAim : public Component {
public:
    /// `state` holds the body's position and the camera's lens; sets the rotation and may
    /// move the position and change the lens.
    virtual void Aim(VirtualCamera& camera, CameraState& state, float deltaTime) = 0;
};

/// Holds the stages of a virtual camera on an object of their own (a child of the camera).
/// It does nothing itself: the camera looks for its aim and extensions here as on its own object.
class VirtualCameraPipeline : public Cloneable<VirtualCameraPipeline, Component> {};

/// A camera that does not draw: it says where a real camera should be, and the brain on the
/// real camera shows the live virtual camera of the highest priority (on a tie, the one that
/// became live last), blending when it changes.
///
/// Its body follows `Follow` at `FollowOffset` (or `FollowDistance` back along its own view)
/// and its aim turns it towards `LookAt`, each with damping (seconds to close most of the
/// gap; 0 follows at once). Without them it stays where its object is. What the camera
/// computes is written to its object, so code and timelines may also set its pose and lens
/// directly, frame by frame.
class VirtualCamera : public Cloneable<VirtualCamera, Component> {
public:
    VirtualCamera();
    VirtualCamera(const VirtualCamera& other);
    ~VirtualCamera() override;

    int Priority() const noexcept { return _priority; }
    void SetPriority(int priority);

    LensSettings Lens;

    SceneObject* Follow() const { return _follow.Get(); }
    void SetFollow(SceneObject* target) { _follow = Weak<SceneObject>(target); }
    SceneObject* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(SceneObject* target) { _lookAt = Weak<SceneObject>(target); }

    /// Where the body sits relative to the followed object, in world axes.
    glm::vec3 FollowOffset{0, 0, -10};
    /// When above 0, the body sits this far behind the followed object along the camera's
    /// view instead of at `FollowOffset`.
    float FollowDistance = 0;
    float PositionDamping = 0;
    float RotationDamping = 0;

    /// False makes the next update skip damping (after a jump, or on a new camera).
    bool PreviousStateIsValid = false;

    /// Live: enabled on an active object in a loaded scene. Only live cameras are chosen.
    bool IsLive() const noexcept { return IsActiveAndEnabled(); }
    /// The state of the last update.
    const CameraState& State() const noexcept { return _state; }
    /// Runs the body, aim and extensions once; `deltaTime` below 0 means no damping.
    void UpdateCameraState(glm::vec3 worldUp, float deltaTime);
    /// Forgets damping and takes the pose at once (after a teleport).
    void ForceCameraPosition(glm::vec3 position, glm::quat rotation);

    /// The stage or extension of kind T on the camera's object or its pipeline object.
    template <class T>
    T* Stage() const;

    /// Every live virtual camera, in the order they became live.
    static std::vector<VirtualCamera*> AllLive();
    /// The order in which it last became live (larger is later).
    uint64_t LiveOrder() const noexcept { return _liveOrder; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Read(TemplateReader& reader) override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    SceneObject* PipelineObject() const;

    int _priority = 10;
    Weak<SceneObject> _follow;
    Weak<SceneObject> _lookAt;
    CameraState _state;
    uint64_t _liveOrder = 0;
};

template <class T>
T* VirtualCamera::Stage() const {
    if (T* own = GetComponent<T>())
        return own;
    if (SceneObject* pipeline = PipelineObject())
        return pipeline->GetComponent<T>();
    return nullptr;
}

/// Registers the virtual-camera kinds for documents: "VirtualCamera", "VirtualCameraPipeline",
/// "CameraBrain", "CameraConfiner", "CameraTargetGroup", "GroupComposer", "Transposer", "CameraNoise",
/// "CameraImpulseSource" and "CameraImpulseListener".
void RegisterCameraKinds();

} // namespace Engine
