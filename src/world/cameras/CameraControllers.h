#pragma once

#include "world/data/RuntimeObjects.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <memory>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Client::CameraControllers {

/// Turns one set of camera data into a pose and a lens, every frame.
class CameraController {
public:
    explicit CameraController(Engine::Ref<EditorWorldData::RuntimeObjectCamera> data);
    virtual ~CameraController() = default;

    virtual void Update() {}
    virtual glm::vec3 GetPosition() const = 0;
    virtual glm::quat GetRotation() const = 0;
    virtual float GetFOV() const { return _cameraData->Fov; }
    virtual float GetNearPlane() const { return _cameraData->ClippingPlanes[0]; }
    virtual float GetFarPlane() const { return _cameraData->ClippingPlanes[1]; }

    /// What the cameras look at, normally the avatar raised by the game camera's mount offset;
    /// supplied by the game camera.
    static std::function<glm::vec3()>& LookAtPosition();
    /// Where the player stands; supplied by the world's runtime.
    static std::function<glm::vec3()>& PlayerPosition();

    /// The controller for the data's mode, updated once. `object` is the followed, orbited or
    /// copied placement, or the camera to copy (MatchCamera).
    static std::unique_ptr<CameraController> Create(Engine::Ref<EditorWorldData::RuntimeObjectCamera> data,
                                                    Engine::Transform* object = nullptr,
                                                    Engine::Camera* camera = nullptr);

protected:
    static glm::vec3 LookAt();
    static glm::vec3 Player();
    /// The rotation that looks along a direction, with world up; none for a zero direction.
    static glm::quat Looking(glm::vec3 direction, glm::quat fallback);

    Engine::Ref<EditorWorldData::RuntimeObjectCamera> _cameraData;
};

class FixedCamera : public CameraController {
public:
    using CameraController::CameraController;
    glm::vec3 GetPosition() const override { return _cameraData->Position(); }
    glm::quat GetRotation() const override { return _cameraData->Rotation(); }
};

class FollowPlayer : public CameraController {
public:
    explicit FollowPlayer(Engine::Ref<EditorWorldData::RuntimeObjectCamera> data);
    glm::vec3 GetPosition() const override { return GetPositionByDistance(_followDistance); }
    glm::quat GetRotation() const override { return _fixedRotation; }
    float FollowDistance() const noexcept { return _followDistance; }
    /// Another place on the same line of sight.
    glm::vec3 GetPositionByDistance(float distance) const;

private:
    float _followDistance;
    glm::quat _fixedRotation;
    glm::vec3 _rotationDirection;
};

class PivotCamera : public CameraController {
public:
    using CameraController::CameraController;
    glm::vec3 GetPosition() const override { return _cameraData->Position(); }
    glm::quat GetRotation() const override;
};

/// Slides between the data's two cameras, to the point of their line nearest what it looks at.
class FollowPath : public CameraController {
public:
    explicit FollowPath(Engine::Ref<EditorWorldData::RuntimeObjectCamera> data);
    void Update() override;
    glm::vec3 GetPosition() const override { return _position; }
    glm::quat GetRotation() const override { return _rotation; }

private:
    glm::vec3 _position{0.0f};
    glm::quat _rotation{1, 0, 0, 0};
};

class FollowTransform : public CameraController {
public:
    FollowTransform(Engine::Ref<EditorWorldData::RuntimeObjectCamera> data, Engine::Transform& followed);
    glm::vec3 GetPosition() const override;
    glm::quat GetRotation() const override { return _cameraData->Rotation(); }

private:
    Engine::Weak<Engine::Transform> _lookAtTransform;
    glm::vec3 _offset;
    mutable glm::vec3 _lookAtPosition;
};

/// A tracking camera on the data's camera spline that keeps the player in view, looking ahead
/// the way the player walks.
class FollowSpline : public CameraController {
public:
    explicit FollowSpline(Engine::Ref<EditorWorldData::RuntimeObjectCamera> data);
    void Update() override;
    glm::vec3 GetPosition() const override { return _position; }
    glm::quat GetRotation() const override { return _rotation; }
    float GetFOV() const override { return _fieldOfView; }
    float GetNearPlane() const override { return _nearPlane; }
    float GetFarPlane() const override { return _farPlane; }
    float Time() const noexcept { return _time; }
    glm::vec3 TargetPosition() const noexcept { return _targetPosition; }

    static constexpr int AccumulationBufferSize = 10;
    static constexpr float ConsiderPlayerMovedAfterDistance = 0.15f;
    static constexpr float MaxLookAheadLength = 1.5f;

private:
    void Start();
    void SetTargetRotationAndLens();
    const Tech::Vexel::Splines::BezierSpline& Sampled() const;

    glm::vec3 _targetPosition{0.0f}, _position{0.0f};
    glm::quat _targetRotation{1, 0, 0, 0}, _rotation{1, 0, 0, 0};
    float _fieldOfView, _nearPlane, _farPlane;
    float _time = 0;
    bool _hasStarted = false;
    std::array<glm::vec3, AccumulationBufferSize> _movementAccumulationBuffer{};
    int _accumulationBufferIndex = 0;
    float _timeOffset = 0;
    bool _movingForwards = true;
    float _maxLookAheadTime = 0;
    bool _isTrackingSpline = false;
};

/// Circles an object at a radius and height, looking back at a point beside it.
class OrbitalOffsetCamera : public CameraController {
public:
    OrbitalOffsetCamera(Engine::Ref<EditorWorldData::RuntimeObjectCamera> data, Engine::Transform* orbited);
    glm::vec3 GetPosition() const override;
    glm::quat GetRotation() const override;

    Engine::Weak<Engine::Transform> LookAtTransform;
    float OrbitRadius, OrbitHeight, OrbitOffset;
    glm::vec3 PivotOffset;
    std::function<glm::vec3(glm::vec3)> ConfinePoint;

    glm::vec3 Pivot() const;
    /// Keeps the orbit's yaw on the half circle that starts at the limit.
    glm::quat ClampOrbitWithinHemisphere(glm::vec3 eulerDegrees) const;

private:
    bool _limitToHemisphere;
    float _hemisphereLimitStart;
};

class MatchTransformCamera : public CameraController {
public:
    MatchTransformCamera(Engine::Ref<EditorWorldData::RuntimeObjectCamera> data, Engine::Transform& locked);
    glm::vec3 GetPosition() const override;
    glm::quat GetRotation() const override;

protected:
    Engine::Weak<Engine::Transform> _lockTransform;
};

class MatchCamera : public MatchTransformCamera {
public:
    MatchCamera(Engine::Ref<EditorWorldData::RuntimeObjectCamera> data, Engine::Camera& camera);
    float GetFOV() const override;
    float GetNearPlane() const override;
    float GetFarPlane() const override;

private:
    Engine::Weak<Engine::Camera> _camera;
};

} // namespace Client::CameraControllers
