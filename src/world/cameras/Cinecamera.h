#pragma once

#include "world/data/RuntimeObjects.h"
#include "world/data/WorldEnums.h"

#include "framework/animation/Easings.h"
#include "framework/scene/Physical.h"

#include "engine/camera/CameraState.h"
#include "engine/tween/EaseType.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class AnimatorController;
class Camera;
class CameraConfiner;
class Collider;
class VirtualCamera;
} // namespace Engine

namespace Client::CameraControllers {
class CameraController;
}

namespace Client::Cinecameras {

/// One virtual camera of the world's camera stack. It pushes itself on the stack when made and
/// pops itself when deleted, and moves under the controller of the camera data it was last
/// given, at once or by a smooth move. It also plays animated shots, shakes and pulses the
/// view and keeps inside a confining volume.
class Cinecamera : public Tech::Vexel::Physical {
public:
    using LerpMode = Enums::LerpMode;
    using Easing = Tech::Vexel::Easing::Easings::Functions;
    using CameraData = EditorWorldData::RuntimeObjectCamera;

    /// Seconds of a smooth move and of a smooth blend.
    static inline float LerpDuration = 1.0f;
    static inline float ShakeAmount = 0.01f;
    static inline int ShakeCount = 10;
    static inline float TimePerShake = 0.005f;
    static inline Engine::EaseType ShakeEaseType = Engine::EaseType::InOutBounce;
    /// No far plane beyond this, whatever the data says.
    static constexpr float MaxFarClipPlane = 1234.5f;

    Cinecamera(Tech::Vexel::Scope& scope, std::string name, std::optional<glm::vec3> position,
               std::optional<glm::quat> rotation, std::optional<Engine::CameraBlendDefinition> blendIn,
               float fieldOfView);
    Cinecamera(Tech::Vexel::Scope& scope, std::string name, glm::vec3 position, glm::quat rotation,
               LerpMode blend);
    Cinecamera(Tech::Vexel::Scope& scope, std::string name, const Engine::Camera& camera, LerpMode blend);
    Cinecamera(Tech::Vexel::Scope& scope, std::string name, const Cinecamera& other, LerpMode blend);
    Cinecamera(Tech::Vexel::Scope& scope, std::string name, const CameraData& data, LerpMode blend);
    ~Cinecamera() override;

    Engine::VirtualCamera* VirtualCamera() const;
    std::optional<Engine::CameraBlendDefinition> BlendOutDefinition;
    std::optional<LerpMode> BlendOutMode;
    Tech::Vexel::CameraMode CurrentCameraMode = Tech::Vexel::CameraMode::Fixed;
    /// Deleted once the blend onto this camera has completed.
    Engine::Ref<Tech::Flow::Transient> BlendInCoro;
    bool InTransition = false;
    std::shared_ptr<CameraControllers::CameraController> Controller;
    /// Seconds the camera takes to catch up with a controller that follows the child; 0 keeps
    /// it exactly on the controller's pose.
    float FollowDamping = 0;

    static Engine::CameraBlendDefinition GetDefinitionFromBlendMode(LerpMode mode);
    /// The controller for the data's mode, updated once. `object` is the followed, orbited or
    /// copied object, or carries the camera a MatchCamera copies.
    static std::shared_ptr<CameraControllers::CameraController>
    GetControllerFromCamera(Engine::Ref<CameraData> data, Engine::SceneObject* object = nullptr);

    /// Moves under the data's controller: at the next late update (Snap), or by a smooth move
    /// of `LerpDuration` seconds (Smooth). Returns the move, to wait on.
    Engine::Ref<Tech::Flow::Transient> SetCamera(Engine::Ref<CameraData> data, LerpMode mode,
                                                 Engine::SceneObject* object = nullptr,
                                                 Easing position = Easing::Linear,
                                                 Easing rotation = Easing::Linear);
    Engine::Ref<Tech::Flow::Transient> SetCamera(Engine::Ref<CameraData> data, LerpMode mode, float duration,
                                                 Engine::SceneObject* object = nullptr,
                                                 Easing position = Easing::Linear,
                                                 Easing rotation = Easing::Linear);
    bool IsMoving() const;
    /// The current view as Fixed camera data, to come back to or hold.
    Engine::Ref<CameraData> GetAsRuntimeCamera() const;

    float FieldOfView() const;
    void SetFieldOfView(float degrees);
    float NearClipPlane() const;
    void SetNearClipPlane(float distance);
    float FarClipPlane() const;
    void SetFarClipPlane(float distance);
    bool Orthographic() const;
    void SetOrthographic(bool orthographic);
    float OrthographicSize() const;
    void SetOrthographicSize(float size);

    /// The confiner in the follow and orbital modes (added when missing); in every other mode
    /// any confiner is removed and the result is null.
    Engine::CameraConfiner* GetConfiner();
    void SetCameraConfiner(Engine::Collider& volume);
    /// Confines to the collider the data names, when it names one.
    void SetCameraConfiner(const CameraData& data);
    glm::vec3 TryConfinePoint(glm::vec3 point) const;

    /// Plays an animator state on the camera; the animator drives the view until it ends.
    Engine::Ref<Tech::Flow::Transient> PlayAnimation(Engine::Ref<Engine::AnimatorController> controller,
                                                     std::string state, bool revert);
    void StopAnimations(bool preserveLocation);
    void RemoveAnimator();

    /// Shakes the view; with `vibrateDevice` the device buzzes once as the shake starts.
    Engine::Ref<Tech::Flow::Transient> ScreenShake(std::optional<float> amount = {},
                                                   std::optional<int> count = {},
                                                   std::optional<float> timePerShake = {},
                                                   bool vibrateDevice = false);
    bool ScreenIsShaking() const;
    /// Narrows the field of view by 0.75 degrees and back, in a tenth of a second.
    Engine::Ref<Tech::Flow::Transient> ScreenPulse();
    void ResetScreenPulse(float fieldOfView);
    static void VibrateDevice();

    using Transient::Delete;
    /// Leaves the stack with the blend-out, then ends.
    void Delete(LerpMode blendOut);
    void Delete(Engine::CameraBlendDefinition blendOut);

    /// Applies the controller; runs from the engine's late update.
    void LateUpdate();
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
    void Suspend() override;
    void Resume() override;
    using Physical::Suspend;

protected:
    void Destroy() override;

private:
    void Pop();
    void UpdateCamera(bool damped);
    void ClearMoveTweens();
    Tech::Flow::Routine SmoothTransitionToNewCamera(float duration, Easing position, Easing rotation);
    Tech::Flow::Routine PerformAnimation(Engine::Ref<Engine::AnimatorController> controller,
                                         std::string state, bool revert);
    Tech::Flow::Routine DoScreenShake(float amount, int count, float timePerShake);
    Tech::Flow::Routine DoScreenPulse(float from, float to);
    Engine::Animator* EnsureAnimator();

    Engine::Weak<Engine::VirtualCamera> _virtualCamera;
    Engine::Ref<Tech::Flow::Transient> _screenShakeCoro;
    Engine::Ref<Tech::Flow::Transient> _currentCameraController;
    Engine::Ref<Tech::Flow::Transient> _cameraAnimationCoro;
    Engine::Weak<Engine::CameraConfiner> _confiner;
    bool _popped = false;
    bool _damping = false;
    glm::vec3 _shakeOffset{0.0f};
    std::optional<float> _pulseFrom;
    float _pulseOffset = 0;
};

} // namespace Client::Cinecameras
