#pragma once

#include "world/data/ActivityLauncherSettings.h"
#include "world/data/AreaNames.h"
#include "world/data/CameraSettings.h"
#include "world/data/CrowdSettings.h"
#include "world/data/SceneObjectReference.h"
#include "world/data/WorldEnums.h"

#include "audio/FMODEvent.h"
#include "curriculum/CurriculumEnums.h"
#include "framework/animation/BezierSpline.h"
#include "framework/engine/GeTransform.h"
#include "framework/flow/Timer.h"

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tech::Vexel {
class Scope;
}
namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Client::EditorWorldData {

/// A placed object of an area's world data: a transform and a run-wide number.
class RuntimeObject : public Engine::Object {
public:
    RuntimeObject();

    Tech::Vexel::GeTransform Transform;
    int32_t ID;

    glm::vec3 Position() const { return Transform.Position; }
    void SetPosition(glm::vec3 value) { Transform.Position = value; }
    glm::quat Rotation() const { return Transform.Rotation; }
    void SetRotation(glm::quat value) { Transform.Rotation = value; }
    glm::vec3 LocalScale() const { return Transform.Scale; }
    void SetLocalScale(glm::vec3 value) { Transform.Scale = value; }

    /// The next number the counter gives; for tests.
    static int32_t NextId();
};

/// A placed spline that cameras run along or track the player on.
class RuntimeObjectSpline : public RuntimeObject {
public:
    Engine::Ref<Tech::Vexel::Splines::BezierSpline> Spline;
};

/// Where and how a virtual camera stands.
class RuntimeObjectCamera : public RuntimeObject, public CameraSettings {
public:
    /// The two end cameras of a path camera, which moves on the segment between them.
    Engine::Ref<RuntimeObjectCamera> CameraA;
    Engine::Ref<RuntimeObjectCamera> CameraB;
    /// The spline a spline camera moves on, and the one it tracks the player along, if any.
    Engine::Ref<RuntimeObjectSpline> CameraSpline;
    Engine::Ref<RuntimeObjectSpline> TrackSpline;

    /// Samples `cameraNodes` at `time`: between two nodes the rotation is slerped and the field
    /// of view blended; before the first and after the last the end node holds; without nodes
    /// the view is unturned with the camera's own field of view. The clipping planes are
    /// always the camera's.
    static CameraData GetCameraData(const std::vector<CameraNode>& cameraNodes, const Engine::Camera& camera,
                                    float time);
};

/// A volume of an area that reacts when the player walks into it.
class RuntimeObjectTrigger : public RuntimeObject {
public:
    Areas::AreaNames Area = Areas::AreaNames::Undefined;
    glm::vec3 InteractionPoint{0.0f};
};

/// A way from one area to another.
class RuntimeObjectTriggerDoorWay : public RuntimeObjectTrigger {
public:
    Areas::AreaNames TargetArea = Areas::AreaNames::Undefined;
    /// A key of the target area's trigger table: where the player comes out.
    std::string TargetTriggerName;
    Areas::Transitions::TransitionType Transition = Areas::Transitions::TransitionType::None;
    Engine::Color FadeColor{0, 0, 0, 0};
    float FadeDuration = 0;
    Engine::Ref<RuntimeObject> PlayerPosition;
    /// Where the player stands after walking through.
    glm::vec3 ExitPoint{0.0f};
    Physicals::DoorType DoorType = Physicals::DoorType::None;
    /// Where the door model stands, when there is one.
    Engine::Ref<RuntimeObject> DoorTransform;
    /// The trigger spawned from this data; empty until the area spawns it.
    Engine::Weak<Engine::Object> Trigger;
};

class RuntimeObjectTriggerCamera : public RuntimeObjectTrigger {
public:
    Engine::Ref<RuntimeObjectCamera> Camera;
    bool SmoothTransition = false;
};

/// A line that switches between two cameras as the player crosses it.
class RuntimeObjectTriggerCameraThreshold : public RuntimeObjectTrigger {
public:
    Engine::Ref<RuntimeObjectCamera> FrontCamera;
    Engine::Ref<RuntimeObjectCamera> BackCamera;
    float TransitionTime = 0;
};

/// A place the story asks the child to reach, with how near counts as there.
class RuntimeObjectActionPoint : public RuntimeObject {
public:
    float Radius = 0;
};

class RuntimeObjectGroup : public RuntimeObject {
public:
    std::vector<Engine::Ref<RuntimeObject>> Objects;
};

class RuntimeObjectCrowdSpot : public RuntimeObject, public CrowdSpotSettings {
public:
    /// Seats or leaning places of the spot.
    std::vector<Engine::Ref<RuntimeObject>> Objects;
};

class RuntimeObjectCrowdGroup : public RuntimeObject, public CrowdGroupSettings {
public:
    std::vector<Engine::Ref<RuntimeObjectCrowdSpot>> Spots;
};

class RuntimeObjectNpcHotspot : public RuntimeObject {
public:
    Engine::Ref<RuntimeObjectCamera> Camera;
    Engine::Ref<RuntimeObject> PlayerPosition;
    Engine::Ref<RuntimeObject> NpcPosition;
    Areas::AreaNames Area = Areas::AreaNames::Undefined;
    bool IsDefaultHotspot = false;
};

/// Character spots of which one is the group's default.
class RuntimeObjectHotspotGroup : public RuntimeObject {
public:
    std::vector<Engine::Ref<RuntimeObjectNpcHotspot>> Hotspots;
};

/// A battle place: where the two sides stand and the camera that shows them.
class RuntimeObjectCombatHotspot : public RuntimeObject {
public:
    std::string Name;
    bool Boss = false;
    Engine::Ref<RuntimeObject> PlayerPosition;
    Engine::Ref<RuntimeObject> EnemyPosition;
    Engine::Ref<RuntimeObjectCamera> Camera;
    Engine::Ref<RuntimeObjectNpcHotspot> NpcHotspot;
};

class RuntimeObjectStudentCrowdSpot : public RuntimeObject {
public:
    bool SittingAllowed = false;
};

/// A crowd told as a range of students around spots.
class RuntimeObjectStudentCrowdSpots : public RuntimeObject, public StudentCrowdSettings {
public:
    std::vector<Engine::Ref<RuntimeObjectStudentCrowdSpot>> Spots;
};

/// A placed sound that plays while its area is entered.
class RuntimeObjectFMODEventInstance : public RuntimeObject {
public:
    Engine::EnumKey FMODEventKey;
    bool OverrideAttenuation = false;
    float MinAttenuation = 0;
    float MaxAttenuation = 0;
    bool FadeOutWhenStopping = false;
    bool TriggerOnce = false;
    Engine::Ref<Tech::FMOD::FMODEvent> Event;
    Engine::Ref<Tech::Flow::Timer> DebugTimer;

    /// Creates and plays the event in the scope unless it is already running.
    void StartIfNotAlready(Tech::Vexel::Scope& scope);
    /// Deletes the running event and forgets it.
    void Stop();
};

/// A bare sound key read by an activity; the area never plays it.
class RuntimeObjectFMODEventKey : public RuntimeObject {
public:
    Engine::EnumKey FMODEventKey;
};

} // namespace Client::EditorWorldData

namespace Client::EditorWorldData::RuntimeObjects {

/// Where an activity is launched from.
class RuntimeObjectActivityLauncher : public RuntimeObject, public ActivityLauncherSettings {
public:
    /// The asset key text of the launcher's object template.
    std::string RepresentativeObjectAssetKey;
};

/// A word-labelled object the child taps to hear its word.
class InteractableLearningRuntimeObject : public RuntimeObject {
public:
    std::vector<std::string> Words;
    std::string PlayerAnimation;
};

/// A data-driven interactive object of the scene.
class NewInteractiveRuntimeObject : public RuntimeObject {
public:
    std::string Name;
    std::string CustomNameTag;
    std::string MouldType;
    std::string PropType;
    std::optional<std::vector<std::string>> PropTypes;
    std::vector<std::string> PropBones;
    Engine::Ref<RuntimeObjectCamera> InteractedCamera;
    Enums::LerpMode InteractedCameraLerpMode = Enums::LerpMode::Snap;
    float InteractedCameraExitDelay = 0;
    float PropLifetime = 0;
    bool UsesLoopingAnimation = false;
    glm::vec3 InteractionPoint{0.0f};
    glm::quat InteractionPointRotation{0, 0, 0, 0};
    std::string PlayerAnimation;
    int32_t LightmapIndex = 0;
    std::array<float, 4> LightmapScaleOffset{};
    int32_t RealtimeLightmapIndex = 0;
    std::array<float, 4> RealtimeLightmapScaleOffset{};
    SceneObjectReference SceneObjRef;
    bool HasTargetAnimation = false;
};

class InteractiveActivityLauncherRuntimeObject : public NewInteractiveRuntimeObject {
public:
    Engine::Ref<RuntimeObjectActivityLauncher> RuntimeActivityLauncher;
};

} // namespace Client::EditorWorldData::RuntimeObjects

namespace Client::EditorWorldData {

/// The records of one generated table by field name, in field order.
using NamedRecords = std::vector<std::pair<std::string, Engine::Ref<RuntimeObject>>>;
/// The tables of one area by name, in declaration order.
using NamedTables = std::vector<std::pair<std::string, NamedRecords>>;

} // namespace Client::EditorWorldData
