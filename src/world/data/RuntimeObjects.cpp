/*
 * Numbers placed objects, samples camera nodes over time and runs the sounds placed in an area.
 * The numbers come from one counter shared by the whole process, so creation order decides them. A
 * placed sound holds its running event in Event: StartIfNotAlready fills it, and either Stop or
 * the event's own deletion empties it, after which the sound can be started again.
 */
#include "world/data/RuntimeObjects.h"

#include "audio/FMODEvent.h"
#include "framework/flow/Timer.h"
#include "framework/scene/Scope.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace Client::EditorWorldData {

namespace {

/// The process-wide counter that numbers every placed object of every kind.
int32_t& Counter() {
    static int32_t counter = 0;
    return counter;
}

/// A fixed place in the world for a placed sound.
class FixedSoundTransform : public Tech::FMOD::ISoundTransform {
public:
    // Position and directions are worked out once here, so moving the placed object afterwards
    // does not move a sound that is already playing.
    explicit FixedSoundTransform(const Tech::Vexel::GeTransform& transform) {
        glm::vec3 forward = transform.Rotation * glm::vec3(0, 0, 1);
        glm::vec3 up = transform.Rotation * glm::vec3(0, 1, 0);
        // An all-zero quaternion is no rotation; it is read as unturned, facing +Z with +Y up.
        if (transform.Rotation == glm::quat(0, 0, 0, 0)) {
            forward = {0, 0, 1};
            up = {0, 1, 0};
        }
        _attributes.Position = {transform.Position.x, transform.Position.y, transform.Position.z};
        _attributes.Forward = {forward.x, forward.y, forward.z};
        _attributes.Up = {up.x, up.y, up.z};
    }
    bool Alive() const override { return true; }
    Engine::Sound::Attributes3D Attributes() const override { return _attributes; }

private:
    Engine::Sound::Attributes3D _attributes;
};

} // namespace

Engine::SceneObject* SceneObjectReference::Resolve() const {
    return IsSet() ? Engine::SceneManager::FindByPersistentId(Id) : nullptr;
}

RuntimeObject::RuntimeObject() : ID(Counter()++) {}

// Reads the counter without advancing it, so repeated calls agree until another object is made.
int32_t RuntimeObject::NextId() { return Counter(); }

CameraData RuntimeObjectCamera::GetCameraData(const std::vector<CameraNode>& cameraNodes,
                                              const Engine::Camera& camera, float time) {
    CameraData data;
    data.NearPlane = camera.NearClipPlane();
    data.FarPlane = camera.FarClipPlane();
    if (cameraNodes.empty()) {
        data.Rotation = glm::quat(1, 0, 0, 0);
        data.FOV = camera.FieldOfView();
        return data;
    }
    // Picks the last node whose time has been reached. The scan stops at the first later node, so
    // the nodes must be in ascending time order. With nodes at 0, 2 and 6 and time 3, i is 1 and t
    // is (3 - 2) / 4 = 0.25; fields of view of 40 and 60 then blend to 45.
    size_t i = 0;
    for (size_t at = 0; at < cameraNodes.size() && cameraNodes[at].SplineTime <= time; ++at)
        i = at;
    if (i + 1 == cameraNodes.size()) {
        data.Rotation = cameraNodes[i].Rotation;
        data.FOV = cameraNodes[i].FieldOfView;
        return data;
    }
    const auto& a = cameraNodes[i];
    const auto& b = cameraNodes[i + 1];
    float span = b.SplineTime - a.SplineTime;
    // Two nodes at one time: the first holds until the time passes them.
    float t = span > 0 ? std::clamp((time - a.SplineTime) / span, 0.0f, 1.0f) : 0.0f;
    data.Rotation = glm::slerp(a.Rotation, b.Rotation, t);
    data.FOV = a.FieldOfView + t * (b.FieldOfView - a.FieldOfView);
    return data;
}

void RuntimeObjectFMODEventInstance::StartIfNotAlready(Tech::Vexel::Scope& scope) {
    // An event that is still held but already deleted counts as not running and is replaced.
    if (Event && !Event->IsDeleted())
        return;
    auto event = Engine::New<Tech::FMOD::FMODEvent>(FMODEventKey, &scope, false, true, FadeOutWhenStopping,
                                                    Engine::New<FixedSoundTransform>(Transform));
    Event = event;
    Engine::Weak<RuntimeObjectFMODEventInstance> self(this);
    Engine::Weak<Tech::FMOD::FMODEvent> weakEvent(event.Get());
    // The handler holds both objects weakly, so it keeps neither alive. It clears Event only while
    // that is still the event being deleted; otherwise the end of an older event would drop its
    // successor.
    event->Deleted.Add(this, [self, weakEvent](Tech::Flow::Transient&) {
        if (auto owner = self.Lock(); owner && owner->Event.Get() == weakEvent.Get())
            owner->Event = nullptr;
    });
}

void RuntimeObjectFMODEventInstance::Stop() {
    if (Event && !Event->IsDeleted())
        Event->Delete();
    Event = nullptr;
}

} // namespace Client::EditorWorldData
