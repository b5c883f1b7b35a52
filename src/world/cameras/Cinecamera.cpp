/*
 * Drives one virtual camera that sits on the shared camera stack from construction until Pop.
 * SetCamera turns camera data into a Controller; LateUpdate refreshes it and UpdateCamera copies
 * its pose and lens to the camera, unless a smooth move or an animation holds the view. Moves,
 * animated shots, and shakes or pulses run as routines kept in three fields, and a live routine in
 * a field marks that activity as running. With a Controller in charge, shake and pulse are added
 * on top of its values. Delete and Destroy both lead to Pop, which leaves the stack once.
 */
#include "world/cameras/Cinecamera.h"

#include "world/cameras/CameraControllers.h"
#include "world/cameras/CameraStack.h"
#include "world/cameras/GameCamera.h"
#include "world/data/RuntimeObjects.h"

#include "framework/flow/Flow.h"
#include "framework/flow/Timer.h"
#include "framework/flow/VexelMessagesProxy.h"
#include "framework/general/Assert.h"
#include "framework/general/Rand.h"

#include "engine/animation/Animator.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/CameraDamping.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

namespace Client::Cinecameras {

using EditorWorldData::RuntimeObjectCamera;
using Engine::CameraBlendDefinition;
using Engine::CameraBlendStyle;
using Tech::Vexel::CameraMode;

namespace {

Engine::SceneObject& NewNode(Tech::Vexel::Scope& scope, const std::string& name) {
    return scope.NewSceneNode(name);
}

std::optional<CameraBlendDefinition> Definition(Enums::LerpMode mode) {
    return Cinecamera::GetDefinitionFromBlendMode(mode);
}

/// Ends when the tween has ended, so a routine can wait for it.
Engine::Ref<Tech::Flow::Transient> Until(Engine::Ref<Engine::Tween> tween) {
    return Engine::New<Tech::Flow::Sentry>([tween] { return tween->IsDone(); });
}

bool Alive(const Engine::Ref<Tech::Flow::Transient>& transient) {
    return transient && !transient->IsDeleted();
}

} // namespace

// The other constructors delegate here. None sets Controller, so the camera keeps the given pose
// until SetCamera or a caller supplies one. A missing position means the origin, a missing
// rotation the identity.
Cinecamera::Cinecamera(Tech::Vexel::Scope& scope, std::string name, std::optional<glm::vec3> position,
                       std::optional<glm::quat> rotation, std::optional<CameraBlendDefinition> blendIn,
                       float fieldOfView)
    : Physical(NewNode(scope, name), scope, false) {
    // A wrapped object is not destroyed by the deletion itself: the camera leaves the stack and
    // takes its object down here.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { Destroy(); });
    auto& node = SceneNode();
    node.GetTransform().SetPositionAndRotation(position.value_or(glm::vec3(0)),
                                               rotation.value_or(glm::quat(1, 0, 0, 0)));
    auto& camera = node.AddComponent<Engine::VirtualCamera>();
    camera.Lens.FieldOfView = fieldOfView;
    camera.Lens.NearClipPlane = 0.3f;
    camera.Lens.FarClipPlane = 1000.0f;
    _virtualCamera = Engine::Weak<Engine::VirtualCamera>(&camera);
    if (auto* proxy = Tech::Vexel::VexelMessagesProxy::Instance())
        proxy->OnLateUpdate.Add(this, &Cinecamera::LateUpdate);
    if (auto* stack = Physicals::GameCamera::CameraStack())
        stack->Push(camera, blendIn);
    // Only a real blend gets a timer. With no blend or a cut the field holds an already deleted
    // transient, so code waiting on BlendInCoro finds it over instead of meeting null.
    if (blendIn && !blendIn->IsCut())
        BlendInCoro = NewTimerf(blendIn->Time);
    else
        BlendInCoro = Tech::Flow::Transient::DeletedTransient();
}

Cinecamera::Cinecamera(Tech::Vexel::Scope& scope, std::string name, glm::vec3 position, glm::quat rotation,
                       LerpMode blend)
    : Cinecamera(scope, std::move(name), position, rotation, Definition(blend), 60.0f) {}

Cinecamera::Cinecamera(Tech::Vexel::Scope& scope, std::string name, const Engine::Camera& camera,
                       LerpMode blend)
    : Cinecamera(scope, std::move(name), camera.GetTransform().Position(), camera.GetTransform().Rotation(),
                 Definition(blend), camera.FieldOfView()) {}

Cinecamera::Cinecamera(Tech::Vexel::Scope& scope, std::string name, const Cinecamera& other, LerpMode blend)
    : Cinecamera(scope, std::move(name), other.Position(), other.Rotation(), Definition(blend),
                 other.FieldOfView()) {}

// The delegated constructor fixes the planes at 0.3 and 1000, so the data's own are written
// afterwards. The MaxFarClipPlane limit is not applied here but in UpdateCamera, once a Controller
// is in charge.
Cinecamera::Cinecamera(Tech::Vexel::Scope& scope, std::string name, const RuntimeObjectCamera& data,
                       LerpMode blend)
    : Cinecamera(scope, std::move(name), data.Position(), data.Rotation(), Definition(blend), data.Fov) {
    SetNearClipPlane(data.ClippingPlanes[0]);
    SetFarClipPlane(data.ClippingPlanes[1]);
}

Cinecamera::~Cinecamera() = default;

Engine::VirtualCamera* Cinecamera::VirtualCamera() const {
    auto* camera = _virtualCamera.Get();
    return Engine::Exists(camera) ? camera : nullptr;
}

// Snap gives a cut of 0 seconds, any other mode an ease in and out. LerpDuration is read at the
// call, so changing it affects later blends and not those already defined.
CameraBlendDefinition Cinecamera::GetDefinitionFromBlendMode(LerpMode mode) {
    if (mode == LerpMode::Snap)
        return CameraBlendDefinition(CameraBlendStyle::Cut, 0);
    return CameraBlendDefinition(CameraBlendStyle::EaseInOut, LerpDuration);
}

std::shared_ptr<CameraControllers::CameraController>
Cinecamera::GetControllerFromCamera(Engine::Ref<RuntimeObjectCamera> data, Engine::SceneObject* object) {
    Engine::Transform* transform = Engine::Exists(object) ? &object->GetTransform() : nullptr;
    Engine::Camera* camera = Engine::Exists(object) ? object->GetComponent<Engine::Camera>() : nullptr;
    return CameraControllers::CameraController::Create(std::move(data), transform, camera);
}

// --- Moving

Engine::Ref<Tech::Flow::Transient> Cinecamera::SetCamera(Engine::Ref<RuntimeObjectCamera> data, LerpMode mode,
                                                         Engine::SceneObject* object, Easing position,
                                                         Easing rotation) {
    return SetCamera(std::move(data), mode, LerpDuration, object, position, rotation);
}

// Ends whatever holds the view, builds the new Controller, then leaves the jump to the next
// LateUpdate or starts the routine that moves there. Null data throws only after the old move,
// animation and shake have been ended; Controller and CurrentCameraMode then keep their former
// values.
Engine::Ref<Tech::Flow::Transient> Cinecamera::SetCamera(Engine::Ref<RuntimeObjectCamera> data, LerpMode mode,
                                                         float duration, Engine::SceneObject* object,
                                                         Easing position, Easing rotation) {
    if (IsMoving())
        _currentCameraController->Delete();
    // A deleted routine does not reach its own reset of this flag, and LateUpdate would stay shut
    // out of UpdateCamera.
    InTransition = false;
    StopAnimations(true);
    ClearMoveTweens();
    if (!data)
        throw Engine::NullReferenceError("A camera is set from camera data, and none was given");
    Controller = GetControllerFromCamera(data, object);
    // The mode decides whether the camera may be confined, so it is recorded before the
    // data's confiner is applied.
    CurrentCameraMode = data->Mode;
    SetCameraConfiner(*data);
    if (mode == LerpMode::Snap) {
        // Without this a damped follow camera would glide to its new place. UpdateCamera skips the
        // damping for one update and then turns it on again.
        _damping = false;
        // What is returned is the last move, already over, or a ready-made deleted transient, so
        // the caller has something to wait on in either case.
        return _currentCameraController ? _currentCameraController
                                        : Tech::Flow::Transient::DeletedTransient();
    }
    _currentCameraController =
        NewCoroutine(&Cinecamera::SmoothTransitionToNewCamera, this, duration, position, rotation);
    return _currentCameraController;
}

bool Cinecamera::IsMoving() const { return Alive(_currentCameraController); }

// Blends from the starting pose to the Controller's present pose, read anew at each step, so a
// moving target is still met. With a duration of 1 and a first step of 0.25, linear easing covers
// a quarter of the way. A duration of 0 ends at the first test, before the division, and leaves
// the placing to LateUpdate.
Tech::Flow::Routine Cinecamera::SmoothTransitionToNewCamera(float duration, Easing positionEasing,
                                                            Easing rotationEasing) {
    InTransition = true;
    glm::vec3 startPosition = Position();
    glm::quat startRotation = Rotation();
    float startFov = FieldOfView();
    float elapsed = 0;
    for (;;) {
        if (elapsed >= duration) {
            InTransition = false;
            _damping = true;
            co_return;
        }
        elapsed += Engine::Time::DeltaTime();
        float t = elapsed / duration;
        // The last step may overshoot, say to t = 1.1, and an easing may leave the range by
        // itself. The clamp keeps the camera from passing the target, and glm::lerp for
        // quaternions accepts only factors from 0 to 1.
        float u = std::clamp(Tech::Vexel::Easing::Easings::Interpolate(t, positionEasing), 0.0f, 1.0f);
        float v = std::clamp(Tech::Vexel::Easing::Easings::Interpolate(t, rotationEasing), 0.0f, 1.0f);
        Tech::General::Assert::True(HasSceneNode(), "_gameVirtualCamera.SceneNode is null");
        Tech::General::Assert::True(Controller != nullptr, "_controller is null");
        auto& transform = SceneNode().GetTransform();
        transform.SetPosition(startPosition + u * (Controller->GetPosition() - startPosition));
        // A straight mix of two different rotations is shorter than unit length, so it is
        // normalised before use. The field of view shares the rotation's easing, not the
        // position's.
        transform.SetRotation(glm::normalize(glm::lerp(startRotation, Controller->GetRotation(), v)));
        SetFieldOfView(startFov + v * (Controller->GetFOV() - startFov));
        co_yield nullptr;
    }
}

// An animation owns the view while its routine lives, so not even Controller is refreshed. During
// a smooth move Controller is refreshed, because the routine reads its pose, but applying that
// pose is left to the routine.
void Cinecamera::LateUpdate() {
    if (IsDeleted() || !HasSceneNode() || Alive(_cameraAnimationCoro))
        return;
    if (Controller) {
        Controller->Update();
        if (!InTransition)
            UpdateCamera(true);
    }
}

void Cinecamera::UpdateCamera(bool damped) {
    auto* camera = VirtualCamera();
    if (!camera || !Controller)
        return;
    auto& transform = SceneNode().GetTransform();
    glm::vec3 target = Controller->GetPosition();
    // A camera that follows the child trails it a little, so that its small changes of pace
    // do not shake the view.
    bool follows = CurrentCameraMode == CameraMode::FollowPlayer || CurrentCameraMode == CameraMode::Path;
    if (damped && follows && _damping && FollowDamping > 0)
        target = Engine::CameraDamping::Approach(transform.Position(), target, FollowDamping,
                                                 Engine::Time::DeltaTime());
    _damping = true;
    transform.SetRotation(Controller->GetRotation());
    transform.SetPosition(target);
    camera->Lens.FieldOfView = Controller->GetFOV();
    camera->Lens.NearClipPlane = Controller->GetNearPlane();
    // A far plane of 5000 from the controller ends up as 1234.5; smaller ones than the limit pass
    // unchanged.
    camera->Lens.FarClipPlane = std::min(Controller->GetFarPlane(), MaxFarClipPlane);
    // The offsets come after the plain assignments, which would otherwise wipe them out. With a
    // controller field of view of 60 and a pulse offset of -0.75 the lens gets 59.25.
    if (Alive(_screenShakeCoro))
        transform.SetPosition(target + _shakeOffset);
    if (_pulseFrom)
        camera->Lens.FieldOfView = camera->Lens.FieldOfView + _pulseOffset;
}

Engine::Ref<RuntimeObjectCamera> Cinecamera::GetAsRuntimeCamera() const {
    auto data = Engine::New<RuntimeObjectCamera>();
    data->SetPosition(Position());
    data->SetRotation(Rotation());
    data->Fov = FieldOfView();
    data->Mode = CameraMode::Fixed;
    return data;
}

// --- Lens

float Cinecamera::FieldOfView() const {
    auto* camera = VirtualCamera();
    return camera ? camera->Lens.FieldOfView : 60.0f;
}
// While a Controller is applied, UpdateCamera overwrites the field of view and both clip planes at
// each late update, so values set by hand last only without one. The orthographic settings are not
// touched there.
void Cinecamera::SetFieldOfView(float degrees) {
    if (auto* camera = VirtualCamera())
        camera->Lens.FieldOfView = degrees;
}
float Cinecamera::NearClipPlane() const {
    auto* camera = VirtualCamera();
    return camera ? camera->Lens.NearClipPlane : 0.3f;
}
void Cinecamera::SetNearClipPlane(float distance) {
    if (auto* camera = VirtualCamera())
        camera->Lens.NearClipPlane = distance;
}
float Cinecamera::FarClipPlane() const {
    auto* camera = VirtualCamera();
    return camera ? camera->Lens.FarClipPlane : 1000.0f;
}
void Cinecamera::SetFarClipPlane(float distance) {
    if (auto* camera = VirtualCamera())
        camera->Lens.FarClipPlane = distance;
}
bool Cinecamera::Orthographic() const {
    auto* camera = VirtualCamera();
    return camera && camera->Lens.Orthographic;
}
void Cinecamera::SetOrthographic(bool orthographic) {
    if (auto* camera = VirtualCamera())
        camera->Lens.Orthographic = orthographic;
}
float Cinecamera::OrthographicSize() const {
    auto* camera = VirtualCamera();
    return camera ? camera->Lens.OrthographicSize : 5.0f;
}
void Cinecamera::SetOrthographicSize(float size) {
    if (auto* camera = VirtualCamera())
        camera->Lens.OrthographicSize = size;
}

// --- Confiner

Engine::CameraConfiner* Cinecamera::GetConfiner() {
    auto* camera = VirtualCamera();
    if (!camera)
        return nullptr;
    auto* confiner = camera->Owner().GetComponent<Engine::CameraConfiner>();
    // The mode alone decides, so CurrentCameraMode has to be up to date before the call. Asking
    // for the confiner is not a plain read: it can add or destroy a component.
    if (CurrentCameraMode == CameraMode::FollowPlayer || CurrentCameraMode == CameraMode::OrbitalOffset) {
        if (!Engine::Exists(confiner))
            confiner = &camera->Owner().AddComponent<Engine::CameraConfiner>();
        _confiner = Engine::Weak<Engine::CameraConfiner>(confiner);
        return confiner;
    }
    if (Engine::Exists(confiner))
        Engine::SceneObject::DestroyImmediate(*confiner);
    _confiner.Reset();
    return nullptr;
}

// In modes without a confiner the volume is ignored, as GetConfiner gives null there.
void Cinecamera::SetCameraConfiner(Engine::Collider& volume) {
    if (auto* confiner = GetConfiner()) {
        confiner->SetBoundingVolume(&volume);
        confiner->ConfineMode = Engine::CameraConfiner::Mode::Confine3D;
        confiner->Damping = 0;
    }
}

void Cinecamera::SetCameraConfiner(const RuntimeObjectCamera& data) {
    if (!data.CameraConfinerColliderReference.IsSet())
        return;
    if (auto* object = data.CameraConfinerColliderReference.Resolve())
        if (auto* collider = object->GetComponent<Engine::Collider>())
            SetCameraConfiner(*collider);
}

// Uses the confiner last recorded by GetConfiner; with none, or one without a volume, the point
// comes back unchanged.
glm::vec3 Cinecamera::TryConfinePoint(glm::vec3 point) const {
    auto* confiner = _confiner.Get();
    if (Engine::Exists(confiner) && confiner->HasVolume())
        return confiner->ConfinePoint(point);
    return point;
}

// --- Animated shots

Engine::Animator* Cinecamera::EnsureAnimator() {
    if (!HasSceneNode())
        return nullptr;
    auto& node = SceneNode();
    if (auto* animator = node.GetComponent<Engine::Animator>())
        return animator;
    return &node.AddComponent<Engine::Animator>();
}

Engine::Ref<Tech::Flow::Transient>
Cinecamera::PlayAnimation(Engine::Ref<Engine::AnimatorController> controller, std::string state,
                          bool revert) {
    if (Alive(_cameraAnimationCoro))
        _cameraAnimationCoro->Delete();
    _cameraAnimationCoro =
        NewCoroutine(&Cinecamera::PerformAnimation, this, std::move(controller), std::move(state), revert);
    return _cameraAnimationCoro;
}

Tech::Flow::Routine Cinecamera::PerformAnimation(Engine::Ref<Engine::AnimatorController> controller,
                                                 std::string state, bool revert) {
    auto* animator = EnsureAnimator();
    if (!animator)
        co_return;
    // The animator can be destroyed between two steps of the routine, so after a yield it is
    // fetched again through the weak reference instead of being kept as a pointer.
    Engine::Weak<Engine::Animator> weak(animator);
    animator->SetEnabled(true);
    animator->SetSpeed(1);
    animator->SetController(controller);
    animator->Play(state, 0, 0.0f);
    // One step passes before the first look at the state, so the loop does not judge the animator
    // in the same step that started it.
    co_yield nullptr;
    for (;;) {
        auto* playing = weak.Get();
        if (!Engine::Exists(playing))
            break;
        auto current = playing->GetCurrentAnimatorStateInfo(0);
        auto next = playing->GetNextAnimatorStateInfo(0);
        // The next state counts too, so a transition still leading into the shot is not taken for
        // its end.
        if (!current.IsName(state) && !next.IsName(state))
            break;
        if (current.IsName(state) && current.normalizedTime >= 1)
            break;
        co_yield nullptr;
    }
    // The clip has ended: its last pose stays, and the animator no longer drives the view, or
    // the clip would take it back from the camera's controller whenever the animator is
    // enabled again.
    if (auto* playing = weak.Get(); Engine::Exists(playing))
        playing->SetEnabled(false);
    // With revert set, or in a mode other than Fixed, the existing Controller takes the view back
    // at a later update. Otherwise the final pose becomes a new fixed Controller, since the old
    // one would pull the camera back to where it stood before the shot.
    if (!revert && CurrentCameraMode == CameraMode::Fixed) {
        Controller = GetControllerFromCamera(GetAsRuntimeCamera());
        _damping = false;
    }
}

// Deleting the routine skips its closing steps, so the animator is switched off here as well. The
// view is read before the animator loses its controller and, on request, written back after, so
// that SetCamera can start its move from what was last shown.
void Cinecamera::StopAnimations(bool preserveLocation) {
    if (Alive(_cameraAnimationCoro))
        _cameraAnimationCoro->Delete();
    if (!HasSceneNode())
        return;
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    float fov = FieldOfView();
    if (auto* animator = SceneNode().GetComponent<Engine::Animator>()) {
        animator->SetEnabled(false);
        animator->SetController(nullptr);
    }
    if (preserveLocation) {
        SceneNode().GetTransform().SetPositionAndRotation(position, rotation);
        SetFieldOfView(fov);
    }
}

void Cinecamera::RemoveAnimator() {
    StopAnimations(true);
    if (HasSceneNode())
        if (auto* animator = SceneNode().GetComponent<Engine::Animator>())
            Engine::SceneObject::DestroyImmediate(*animator);
}

// --- Shake and pulse

void Cinecamera::ClearMoveTweens() {
    // Shakes and pulses share this field, so starting one ends the other. Ending a pulse also
    // triggers the handler from ScreenPulse that restores the lens.
    if (Alive(_screenShakeCoro))
        _screenShakeCoro->Delete();
    _screenShakeCoro = nullptr;
}

Engine::Ref<Tech::Flow::Transient> Cinecamera::ScreenShake(std::optional<float> amount,
                                                           std::optional<int> count,
                                                           std::optional<float> timePerShake,
                                                           bool vibrateDevice) {
    ClearMoveTweens();
    // Arguments left out fall back to the static defaults: 10 shakes of 0.005 seconds make 0.05
    // seconds of tweening.
    _screenShakeCoro = NewCoroutine(&Cinecamera::DoScreenShake, this, amount.value_or(ShakeAmount),
                                    count.value_or(ShakeCount), timePerShake.value_or(TimePerShake));
    if (vibrateDevice)
        VibrateDevice();
    return _screenShakeCoro;
}

void Cinecamera::VibrateDevice() { Engine::SystemServices::Current().Vibrate(); }

// A pulse runs in the same field, so this is true during a pulse as well.
bool Cinecamera::ScreenIsShaking() const { return Alive(_screenShakeCoro); }

Tech::Flow::Routine Cinecamera::DoScreenShake(float amount, int count, float timePerShake) {
    // The shake is an offset over the controller's pose, so that it shows whatever drives the
    // camera; without a controller it moves the camera about where it stood.
    glm::vec3 origin = Position();
    _shakeOffset = glm::vec3(0);
    Engine::TweenOptions options;
    options.Time = timePerShake * 0.5f;
    options.Ease = ShakeEaseType;
    Engine::Weak<Cinecamera> self(this);
    // The callback holds only a weak reference and does nothing once the camera or its node is
    // gone, in case the tween outlasts them.
    auto apply = [self, origin](glm::vec3 offset) {
        auto* camera = self.Get();
        if (!camera || camera->IsDeleted() || !camera->HasSceneNode())
            return;
        camera->_shakeOffset = offset;
        if (!camera->Controller)
            camera->SceneNode().GetTransform().SetPosition(origin + offset);
    };
    for (int i = 0; i < count; ++i) {
        // A random angle within a full turn gives a unit direction in the camera's own view plane.
        // At angle 0, amount 0.01 and no rotation the offset is (0, 0.01, 0). The view goes out to
        // it and back to zero, each taking half of timePerShake.
        float angle = Tech::General::Rand::NextFloat(0.0f, 6.2831855f);
        glm::vec3 offset = Rotation() * glm::vec3(std::sin(angle), std::cos(angle), 0) * amount;
        co_yield Until(Engine::Tweener::ValueTo(&SceneNode(), glm::vec3(0), offset, options, apply));
        co_yield Until(Engine::Tweener::ValueTo(&SceneNode(), offset, glm::vec3(0), options, apply));
    }
    _shakeOffset = glm::vec3(0);
}

Engine::Ref<Tech::Flow::Transient> Cinecamera::ScreenPulse() {
    ClearMoveTweens();
    // Read after ClearMoveTweens, so that a pulse cut short can first give the lens back its
    // starting value; otherwise repeated pulses would each start narrower.
    float from = FieldOfView();
    _screenShakeCoro = NewCoroutine(&Cinecamera::DoScreenPulse, this, from, from - 0.75f);
    // However the pulse ends, the lens goes back to where it started.
    Engine::Weak<Cinecamera> self(this);
    _screenShakeCoro->Deleted.Add(this, [self, from](Tech::Flow::Transient&) {
        if (auto* camera = self.Get())
            camera->ResetScreenPulse(from);
    });
    return _screenShakeCoro;
}

Tech::Flow::Routine Cinecamera::DoScreenPulse(float from, float to) {
    _pulseFrom = from;
    _pulseOffset = 0;
    Engine::Weak<Cinecamera> self(this);
    auto apply = [self, from](float value) {
        auto* camera = self.Get();
        if (!camera || camera->IsDeleted())
            return;
        // Both writes are needed: SetFieldOfView shows the pulse when no Controller is applied,
        // and the offset lets UpdateCamera repeat it over a Controller's own value.
        camera->_pulseOffset = value - from;
        camera->SetFieldOfView(value);
    };
    Engine::TweenOptions out;
    out.Time = 0.05f;
    out.Ease = Engine::EaseType::OutQuad;
    co_yield Until(Engine::Tweener::ValueTo(&SceneNode(), from, to, out, apply));
    Engine::TweenOptions back = out;
    back.Ease = Engine::EaseType::InOutQuad;
    co_yield Until(Engine::Tweener::ValueTo(&SceneNode(), to, from, back, apply));
}

void Cinecamera::ResetScreenPulse(float fieldOfView) {
    _pulseFrom.reset();
    _pulseOffset = 0;
    SetFieldOfView(fieldOfView);
}

// --- Leaving

void Cinecamera::Pop() {
    // A Delete with a blend pops first, and Destroy pops again through the Deleted handler;
    // _popped keeps that second call from touching the stack. A definition set beforehand wins
    // over BlendOutMode, and with neither the stack cuts.
    if (_popped || !HasSceneNode())
        return;
    _popped = true;
    if (!BlendOutDefinition && BlendOutMode)
        BlendOutDefinition = GetDefinitionFromBlendMode(*BlendOutMode);
    if (auto* stack = Physicals::GameCamera::CameraStack(); stack && VirtualCamera())
        stack->Pop(*VirtualCamera(), BlendOutDefinition);
}

void Cinecamera::Delete(LerpMode blendOut) {
    if (IsDeleted())
        return;
    BlendOutMode = blendOut;
    Pop();
    Delete();
}

void Cinecamera::Delete(CameraBlendDefinition blendOut) {
    if (IsDeleted())
        return;
    BlendOutDefinition = std::move(blendOut);
    Pop();
    Delete();
}

// Pop comes first because it does nothing once the scene node is gone. RemoveAll undoes the
// registration made in the constructor, so late updates no longer reach a camera that is being
// taken down.
void Cinecamera::Destroy() {
    Pop();
    if (auto* proxy = Tech::Vexel::VexelMessagesProxy::Instance())
        proxy->OnLateUpdate.RemoveAll(this);
    Physical::Destroy();
}

// The animator is switched off whether or not a shot is playing; Resume switches it on only for a
// live one.
void Cinecamera::Suspend() {
    Physical::Suspend();
    if (HasSceneNode())
        if (auto* animator = SceneNode().GetComponent<Engine::Animator>())
            animator->SetEnabled(false);
}

void Cinecamera::Resume() {
    Physical::Resume();
    // Only an animation that the pause held goes on; an ended one stays ended.
    if (HasSceneNode() && Alive(_cameraAnimationCoro))
        if (auto* animator = SceneNode().GetComponent<Engine::Animator>())
            animator->SetEnabled(true);
}

} // namespace Client::Cinecameras
