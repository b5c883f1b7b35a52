#pragma once

#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Camera;

/// When a brain moves its camera.
enum class CameraUpdateMethod : int32_t {
    /// Once a frame, after every late update and before drawing (so it sees this frame's poses).
    LateUpdate = 1,
    /// Only when ManualUpdate is called.
    Manual = 2,
};

/// A blend between two cameras in progress. `From` is a camera that keeps moving during the
/// blend, or (when it is gone, or when a blend was cut short) the state it had.
struct CameraBlend {
    Weak<VirtualCamera> From;
    CameraState FromState;
    Weak<VirtualCamera> To;
    CameraBlendDefinition Definition;
    float Elapsed = 0;

    float Duration() const { return Definition.Time; }
    /// The incoming camera's weight now.
    float Weight() const { return Definition.Weight(Duration() > 0 ? Elapsed / Duration() : 1); }
    bool IsComplete() const { return Elapsed >= Duration(); }
};

/// Sits on a real camera and gives it the pose and lens of the live virtual camera of the
/// highest priority. When that changes, it blends from the old to the new one by the custom
/// blend for the pair (by camera object names; `AnyCamera` matches any) or the default blend,
/// and the blend ends exactly on the new camera's state.
///
/// Overrides put another choice on top: an override shows the mix of camera A and camera B at
/// B's weight, A or B being none for what the brain would show without it, until released.
/// Later overrides lie over earlier ones.
class CameraBrain : public Cloneable<CameraBrain, Component> {
public:
    struct CustomBlend {
        std::string From;
        std::string To;
        CameraBlendDefinition Blend;
    };
    static constexpr const char* AnyCamera = "**ANY CAMERA**";

    CameraBrain() = default;
    /// A copy keeps the settings, not the blend or the overrides under way.
    CameraBrain(const CameraBrain& other);
    ~CameraBrain() override;

    CameraBlendDefinition DefaultBlend{CameraBlendStyle::EaseInOut, 2};
    std::vector<CustomBlend> CustomBlends;
    CameraUpdateMethod UpdateMethod = CameraUpdateMethod::LateUpdate;
    glm::vec3 WorldUp{0, 1, 0};

    /// Places (id -1: a new one) or renews an override; returns its id. A negative
    /// `deltaTime` updates the two cameras without damping.
    int SetCameraOverride(int overrideId, VirtualCamera* cameraA, VirtualCamera* cameraB, float weightB,
                          float deltaTime);
    void ReleaseCameraOverride(int overrideId);

    /// The camera chosen by priority (overrides aside), or null.
    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    bool IsBlending() const { return _blend.has_value(); }
    const std::optional<CameraBlend>& ActiveBlend() const { return _blend; }
    /// What the brain showed at its last update.
    const CameraState& CurrentState() const { return _output; }
    /// The real camera it drives (on the same object).
    Camera* OutputCamera() const;

    /// Updates the cameras and moves the real one, by the frame's time.
    void ManualUpdate();
    /// The same with a given time step.
    void UpdateBrain(float deltaTime);

    /// Raised when the chosen camera changes: the incoming and the outgoing camera (either null).
    Event<VirtualCamera*, VirtualCamera*> CameraActivated;

    /// Every enabled brain, for the frame loop.
    static void UpdateAll(float deltaTime);
    /// Steps the brains before each frame is drawn.
    static void AttachToFrameLoop();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Read(TemplateReader& reader) override;

private:
    struct Override {
        int Id;
        Weak<VirtualCamera> A;
        Weak<VirtualCamera> B;
        float Weight;
        float DeltaTime;
    };

    VirtualCamera* ChooseCamera() const;
    CameraBlendDefinition BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;
    CameraState Blended(float deltaTime);

    Weak<VirtualCamera> _active;
    std::optional<CameraBlend> _blend;
    std::vector<Override> _overrides;
    int _nextOverrideId = 1;
    CameraState _output;
    bool _hasOutput = false;
};

} // namespace Engine
