#pragma once

#include "framework/engine/GeTransform.h"
#include "framework/flow/Flow.h"

#include <functional>
#include <optional>

namespace Engine {
class SceneObject;
}

namespace Client::Physicals {

class ActivityLauncherPhysical;

/// The start of an activity whose launcher is a scene object with a timeline of its own (a boat
/// that rocks, a stall that opens): it plays the object's timeline, asks the child with the
/// tick and the cross, and calls the confirm or the cancel action by the answer. It records
/// where the child stood, so that the child comes back there after the activity.
class ActivityLauncherSequence : public Tech::Flow::Transient {
public:
    using Action = std::function<void()>;

    ActivityLauncherSequence(ActivityLauncherPhysical& launcher, Engine::SceneObject* timelineObject,
                             Action onConfirm, Action onCancel);

    /// The child's placement at the moment of the tap, or none without an avatar.
    std::optional<Tech::Vexel::GeTransform> OriginalPlayerTransform;

    /// The running sequence, or null.
    static ActivityLauncherSequence* Current();
    /// Starts the sequence for a launcher; it deletes itself once the child has answered.
    static Engine::Ref<ActivityLauncherSequence> Create(ActivityLauncherPhysical& launcher,
                                                        Engine::SceneObject* timelineObject, Action onConfirm,
                                                        Action onCancel);
    /// The placement recorded by the latest sequence that was confirmed, for the activity that
    /// it started; none once that activity is over.
    static std::optional<Tech::Vexel::GeTransform>& LastConfirmedPlayerTransform();

private:
    Tech::Flow::Routine Run();

    Engine::Weak<ActivityLauncherPhysical> _launcher;
    Engine::Weak<Engine::SceneObject> _timelineObject;
    Action _onConfirm;
    Action _onCancel;
    bool _confirmed = false;
};

} // namespace Client::Physicals
