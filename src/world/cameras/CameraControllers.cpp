/*
 * Turns camera data into a position, a rotation and lens values, with one controller class per
 * camera mode. Create picks the class, checks what that mode needs and runs Update once, so the
 * pose can be read straight away. The path and spline cameras compute and store their pose in
 * Update and must be updated each frame; the others work it out when the getters are called. The
 * point to look at and the player's place come from two shared provider functions, which must be
 * set before a camera that uses them is updated or read. Followed objects are held weakly, and the
 * getters have a fallback for when they are gone.
 */
#include "world/cameras/CameraControllers.h"

#include "framework/animation/MathHelper.h"
#include "framework/flow/Transient.h"
#include "framework/general/Assert.h"

#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Client::CameraControllers {

using EditorWorldData::RuntimeObjectCamera;
using Tech::Vexel::CameraMode;

namespace {
constexpr glm::vec3 Forward{0, 0, 1};
constexpr glm::vec3 Up{0, 1, 0};

// Brings an angle into one positive turn: fmod keeps the sign, so -90 stays -90 and becomes 270 by
// the added turn, while 450 becomes 90.
float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

/// Degrees applied z, then x, then y, as the engine composes Euler angles.
glm::quat FromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, Up) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) * glm::angleAxis(r.z, Forward);
}
} // namespace

CameraController::CameraController(Engine::Ref<RuntimeObjectCamera> data) : _cameraData(std::move(data)) {
    // Derived constructors read _cameraData in their initializers, which run after this body, so
    // null data throws here before they touch it. They must read the member and not their
    // parameter, which has been moved from by then.
    if (!_cameraData)
        throw Engine::NullReferenceError("A camera controller needs camera data");
}

// One provider shared by every controller, empty until assigned; assigning a new one redirects
// existing cameras at their next read.
std::function<glm::vec3()>& CameraController::LookAtPosition() {
    static std::function<glm::vec3()> provider;
    return provider;
}

std::function<glm::vec3()>& CameraController::PlayerPosition() {
    static std::function<glm::vec3()> provider;
    return provider;
}

glm::vec3 CameraController::LookAt() {
    if (!LookAtPosition())
        throw Engine::InvalidOperationError("The cameras have nothing to look at: no game camera is running");
    return LookAtPosition()();
}

glm::vec3 CameraController::Player() {
    if (!PlayerPosition())
        throw Engine::InvalidOperationError("The cameras cannot see the player: no player is in the world");
    return PlayerPosition()();
}

glm::quat CameraController::Looking(glm::vec3 direction, glm::quat fallback) {
    float length = glm::length(direction);
    // A direction this short can't be normalized without dividing by nearly zero, so the caller's
    // fallback stands in.
    if (length <= 0.00001f)
        return fallback;
    // The left-handed variant turns +z onto the direction, which matches Forward above; the
    // right-handed one would face the camera backwards.
    return glm::quatLookAtLH(direction / length, Up);
}

std::unique_ptr<CameraController> CameraController::Create(Engine::Ref<RuntimeObjectCamera> data,
                                                           Engine::Transform* object,
                                                           Engine::Camera* camera) {
    std::unique_ptr<CameraController> made;
    // Null data takes the Fixed branch only to avoid reading its mode; the base constructor then
    // throws.
    switch (data ? data->Mode : CameraMode::Fixed) {
    case CameraMode::Fixed: made = std::make_unique<FixedCamera>(data); break;
    case CameraMode::FollowPlayer: made = std::make_unique<FollowPlayer>(data); break;
    case CameraMode::Pivot: made = std::make_unique<PivotCamera>(data); break;
    case CameraMode::Path: made = std::make_unique<FollowPath>(data); break;
    case CameraMode::FollowTransform:
        if (!object)
            throw Engine::InvalidArgumentError("A camera that follows a transform needs the transform");
        made = std::make_unique<FollowTransform>(data, *object);
        break;
    case CameraMode::Spline: made = std::make_unique<FollowSpline>(data); break;
    // A null object is let through here, unlike in the follow and match modes: the orbit camera's
    // getters check its reference and use the data's own pose.
    case CameraMode::OrbitalOffset: made = std::make_unique<OrbitalOffsetCamera>(data, object); break;
    case CameraMode::MatchTransform:
        if (!object)
            throw Engine::InvalidArgumentError("A camera that matches a transform needs the transform");
        made = std::make_unique<MatchTransformCamera>(data, *object);
        break;
    case CameraMode::MatchCamera:
        if (!camera)
            throw Engine::InvalidArgumentError("A camera that matches a camera needs the camera");
        made = std::make_unique<MatchCamera>(data, *camera);
        break;
    default:
        throw std::out_of_range(
            "Specified argument was out of the range of valid values. (Parameter 'Mode')");
    }
    // The path camera's pose is still at its defaults and the spline camera has not started until
    // this call. For those two it throws if their provider is not set.
    made->Update();
    return made;
}

// --- Follow the player

FollowPlayer::FollowPlayer(Engine::Ref<RuntimeObjectCamera> data)
    : CameraController(std::move(data)), _followDistance(_cameraData->FollowDistance),
      _fixedRotation(_cameraData->Rotation()), _rotationDirection(_fixedRotation * Forward) {}

// Steps back from the look-at point along the direction fixed at construction. Looking along +z at
// (0, 1, 0) from a distance of 5 gives (0, 1, -5).
glm::vec3 FollowPlayer::GetPositionByDistance(float distance) const {
    return LookAt() - _rotationDirection * distance;
}

glm::quat PivotCamera::GetRotation() const {
    return Looking(LookAt() - _cameraData->Position(), _cameraData->Rotation());
}

// --- Path between two cameras

FollowPath::FollowPath(Engine::Ref<RuntimeObjectCamera> data) : CameraController(std::move(data)) {
    if (!_cameraData->CameraA || !_cameraData->CameraB)
        throw Engine::InvalidArgumentError("A path camera needs its cameras A and B");
}

void FollowPath::Update() {
    glm::vec3 a = _cameraData->CameraA->Position();
    glm::vec3 b = _cameraData->CameraB->Position();
    glm::vec3 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    // Projects the look-at point onto the line from A to B and clamps it to the segment. With A at
    // the origin, B at (10, 0, 0) and the point at (4, 3, 0), t is 40 / 100 = 0.4. Cameras at the
    // same place would divide by zero, so t is 0 then.
    float t = lengthSquared > 0 ? glm::clamp(glm::dot(LookAt() - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    _position = a + t * ab;
    glm::vec3 fa = _cameraData->CameraA->Rotation() * Forward;
    glm::vec3 fb = _cameraData->CameraB->Rotation() * Forward;
    // Blends the viewing directions, not the rotations, so any roll of A or B is dropped. Opposite
    // directions cancel out halfway, and A's rotation is used there.
    _rotation = Looking(fa + t * (fb - fa), _cameraData->CameraA->Rotation());
}

// --- Follow a transform

FollowTransform::FollowTransform(Engine::Ref<RuntimeObjectCamera> data, Engine::Transform& followed)
    : CameraController(std::move(data)), _lookAtTransform(&followed),
      _offset(_cameraData->Position() - followed.Position()), _lookAtPosition(followed.Position()) {}

// The offset was measured in world space at construction, so it doesn't turn with the object. Once
// the object is gone the last position seen is kept and the camera stays put.
glm::vec3 FollowTransform::GetPosition() const {
    if (auto followed = _lookAtTransform.Lock())
        _lookAtPosition = followed->Position();
    return _lookAtPosition + _offset;
}

// --- Spline tracking

FollowSpline::FollowSpline(Engine::Ref<RuntimeObjectCamera> data)
    : CameraController(std::move(data)), _fieldOfView(_cameraData->Fov),
      _nearPlane(_cameraData->ClippingPlanes[0]), _farPlane(_cameraData->ClippingPlanes[1]) {
    Tech::General::Assert::True(
        _cameraData->CameraSpline && _cameraData->CameraSpline->Spline,
        "You must set a spline for this RuntimeObjectCamera to use the FollowSpline Controller!");
    _isTrackingSpline = _cameraData->TrackSpline && _cameraData->TrackSpline->Spline;
    // Converts the look-ahead length into spline time: on a track 30 long, 1.5 becomes 0.05.
    // Without a track spline there is no look-ahead.
    _maxLookAheadTime =
        _isTrackingSpline ? MaxLookAheadLength / _cameraData->TrackSpline->Spline->GetLength() : 0.0f;
}

// The spline on which the player's time is searched. The camera's place is read from the camera
// spline at that same time, so a track spline has to run in step with it.
const Tech::Vexel::Splines::BezierSpline& FollowSpline::Sampled() const {
    return _isTrackingSpline ? *_cameraData->TrackSpline->Spline : *_cameraData->CameraSpline->Spline;
}

void FollowSpline::Start() {
    glm::vec3 player = Player();
    // Filling the whole buffer with the present place makes the player count as standing still at
    // first, not as having jumped from the origin.
    _movementAccumulationBuffer.fill(player);
    _time = Sampled().FindTime(player, 5, 0.05f, 0.0f, 1.0f);
    _targetPosition = _position = _cameraData->CameraSpline->Spline->GetUniformDataPoint(_time).Position();
    // Reads _time and _targetPosition, so both must be set before. The rotation is then taken over
    // at once, without easing.
    SetTargetRotationAndLens();
    _rotation = _targetRotation;
    _hasStarted = true;
}

void FollowSpline::SetTargetRotationAndLens() {
    glm::vec3 look = Player() - _targetPosition;
    // Aims from the target position, not the eased one; if the player is exactly there, the
    // previous target rotation stays.
    glm::quat looking = Looking(look, _targetRotation);
    auto* camera = Engine::Camera::Main();
    if (!_cameraData->UseRotationNodes || !camera) {
        _targetRotation = looking;
        return;
    }
    auto sampled = RuntimeObjectCamera::GetCameraData(_cameraData->CameraNodes, *camera, _time);
    // Halfway between the rotation sampled from the nodes and the one facing the player. The lens
    // values below are taken over without easing.
    _targetRotation = glm::slerp(sampled.Rotation, looking, 0.5f);
    _fieldOfView = sampled.FOV;
    _nearPlane = sampled.NearPlane;
    _farPlane = sampled.FarPlane;
}

void FollowSpline::Update() {
    if (!_hasStarted) {
        Start();
        return;
    }
    glm::vec3 player = Player();
    _movementAccumulationBuffer[_accumulationBufferIndex] = player;
    int newest = _accumulationBufferIndex;
    _accumulationBufferIndex = (_accumulationBufferIndex + 1) % AccumulationBufferSize;
    float previous = _time;
    // The search starts from the previous frame's time, so the old value is saved first for the
    // direction test below.
    _time = Sampled().FindTime(player, 5, 0.0005f, _time - 0.1f, 0.2f);
    // After the advance the index points at the oldest sample, so this compares the player's place
    // now with that of nine updates ago.
    bool moving = glm::distance(_movementAccumulationBuffer[newest],
                                _movementAccumulationBuffer[_accumulationBufferIndex]) >=
                  ConsiderPlayerMovedAfterDistance;
    // Smaller changes keep the last direction, so jitter in the search doesn't swing the
    // look-ahead from one side to the other.
    if (std::abs(_time - previous) >= 0.001f)
        _movingForwards = _time > previous;
    _timeOffset = !moving ? 0.0f : (_movingForwards ? _maxLookAheadTime : -_maxLookAheadTime);
    _targetPosition =
        _cameraData->CameraSpline->Spline->GetUniformDataPoint(glm::clamp(_time + _timeOffset, 0.0f, 1.0f))
            .Position();
    SetTargetRotationAndLens();
    float dt = Tech::Flow::Transient::DeltaTimeSeconds();
    glm::vec3 toTarget = _targetPosition - _position;
    float d2 = glm::dot(toTarget, toTarget);
    float target = _cameraData->TargetRadius;
    // Inside the target radius the camera stops moving, but its rotation still eases below.
    if (d2 >= target * target) {
        float speed = _cameraData->MaxTrackSpeed;
        float slow = _cameraData->SlowDownRadius;
        // Slows with the square of the distance: at half the slow-down radius the speed is a
        // quarter.
        if (d2 < slow * slow)
            speed *= d2 / (slow * slow);
        float distance = std::sqrt(d2);
        if (distance > 0.00001f)
            _position += toTarget / distance * speed * dt;
    }
    // The clamp keeps a long frame from turning past the target: a speed of 5 over 0.5 seconds
    // gives 2.5, which becomes 1.
    _rotation =
        glm::slerp(_rotation, _targetRotation, glm::clamp(_cameraData->MaxRotationSpeed * dt, 0.0f, 1.0f));
}

// --- Orbit

OrbitalOffsetCamera::OrbitalOffsetCamera(Engine::Ref<RuntimeObjectCamera> data, Engine::Transform* orbited)
    : CameraController(std::move(data)), LookAtTransform(orbited), OrbitRadius(_cameraData->OrbitRadius),
      OrbitHeight(_cameraData->OrbitHeight), OrbitOffset(_cameraData->OrbitOffset),
      PivotOffset(_cameraData->PivotOffset), _limitToHemisphere(_cameraData->LimitToHemisphere),
      _hemisphereLimitStart(_cameraData->HemisphereLimitStart) {}

// The offset is along the object's own axes, so the pivot turns with it. The object must be alive:
// the getters check that before calling.
glm::vec3 OrbitalOffsetCamera::Pivot() const {
    auto orbited = LookAtTransform.Lock();
    glm::quat r = orbited->Rotation();
    return orbited->Position() + r * glm::vec3(1, 0, 0) * PivotOffset.x + r * Up * PivotOffset.y +
           r * Forward * PivotOffset.z;
}

glm::quat OrbitalOffsetCamera::ClampOrbitWithinHemisphere(glm::vec3 euler) const {
    if (!_limitToHemisphere)
        return FromEuler(euler);
    float a = euler.y;
    float s = _hemisphereLimitStart;
    float e = s + 180.0f;
    // A yaw outside the half circle is turned to the opposite side, not held at the nearer edge.
    // With a start of 90, 300 becomes 480 and then 120. A start of 270 passes through zero, so the
    // excluded yaws lie between 90 and 270, and 180 becomes 0. Yaws are expected within one turn,
    // as GetPosition passes them.
    if (e >= 360.0f) {
        if (a > std::fmod(e, 360.0f) && a < s)
            a += 180.0f;
    } else if (a > e || a < s) {
        a += 180.0f;
    }
    a = std::fmod(a, 360.0f);
    return FromEuler({euler.x, a, euler.z});
}

glm::vec3 OrbitalOffsetCamera::GetPosition() const {
    auto orbited = LookAtTransform.Lock();
    if (!orbited || orbited->Owner().IsDestroyed())
        return _cameraData->Position();
    glm::vec3 e = orbited->EulerAngles();
    e = {Wrap360(e.x), Wrap360(Wrap360(e.y) + OrbitOffset), Wrap360(e.z)};
    glm::quat orbit = ClampOrbitWithinHemisphere(e);
    // The radius follows the orbit's rotation, pitch included, while the height is added along
    // world up.
    return Pivot() + orbit * Forward * OrbitRadius + Up * OrbitHeight;
}

glm::quat OrbitalOffsetCamera::GetRotation() const {
    auto orbited = LookAtTransform.Lock();
    if (!orbited || orbited->Owner().IsDestroyed())
        return _cameraData->Rotation();
    glm::vec3 p = GetPosition();
    // The aim is taken from the confined point, while GetPosition returns the unconfined one;
    // whoever places the camera must apply ConfinePoint too for the two to agree.
    if (ConfinePoint)
        p = ConfinePoint(p);
    return Looking(Pivot() - p, _cameraData->Rotation());
}

// --- Copies

MatchTransformCamera::MatchTransformCamera(Engine::Ref<RuntimeObjectCamera> data, Engine::Transform& locked)
    : CameraController(std::move(data)), _lockTransform(&locked) {}

glm::vec3 MatchTransformCamera::GetPosition() const {
    auto locked = _lockTransform.Lock();
    return locked ? locked->Position() : _cameraData->Position();
}

glm::quat MatchTransformCamera::GetRotation() const {
    auto locked = _lockTransform.Lock();
    return locked ? locked->Rotation() : _cameraData->Rotation();
}

// The base class copies the pose through the camera's transform; the camera itself is kept only
// for its lens, which falls back to the data's values once it is gone.
MatchCamera::MatchCamera(Engine::Ref<RuntimeObjectCamera> data, Engine::Camera& camera)
    : MatchTransformCamera(std::move(data), camera.GetTransform()), _camera(&camera) {}

float MatchCamera::GetFOV() const {
    auto camera = _camera.Lock();
    return camera ? camera->FieldOfView() : _cameraData->Fov;
}
float MatchCamera::GetNearPlane() const {
    auto camera = _camera.Lock();
    return camera ? camera->NearClipPlane() : _cameraData->ClippingPlanes[0];
}
float MatchCamera::GetFarPlane() const {
    auto camera = _camera.Lock();
    return camera ? camera->FarClipPlane() : _cameraData->ClippingPlanes[1];
}

} // namespace Client::CameraControllers
