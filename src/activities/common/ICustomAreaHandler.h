#pragma once

#include "activities/CustomAreaDetail.h"

#include "framework/engine/GeTransform.h"
#include "framework/flow/Routine.h"

#include "engine/core/Ref.h"

#include <optional>

namespace Engine {
class SceneObject;
}

namespace Client::Activities {
class ActivityMainLoop;
class ActivitySequence;
} // namespace Client::Activities

namespace Client::Activities::Common {

/// What the place handlers read and write of a main loop played in a place of its own,
/// whatever the loop's data: the chosen place and where the child came from.
class CustomAreaPlacement {
public:
    virtual ~CustomAreaPlacement() = default;

    Areas::AreaNames OriginalAreaName = Areas::AreaNames::Undefined;
    std::optional<Tech::Vexel::GeTransform> OriginalPlayerTransform;
    Areas::AreaNames SelectedAreaName = Areas::AreaNames::Undefined;
    Engine::Ref<Client::Activities::CustomAreaDetail> SelectedAreaDetail;
    /// The object the child stood under before leaving for the place; the world's areas hide
    /// their objects while another is shown, so the child leaves them and comes back under them.
    Engine::Weak<Engine::SceneObject> PlayerParent;

    /// Whether the child stands still in the place, as an obstacle the others walk round.
    virtual bool PlayerStatic() const { return false; }
    /// The main loop this is the placement of.
    virtual ActivityMainLoop& PlacedLoop() = 0;
};

/// Takes the child into an activity's place and back, in the way of one edition.
class ICustomAreaHandler : public Engine::Object {
public:
    /// While the loop loads; a restart keeps the origin the first run recorded.
    virtual Tech::Flow::Routine SendPlayerToCustomArea(CustomAreaPlacement& loop, ActivitySequence& sequence,
                                                       bool restartedActivity) = 0;
    /// When the activity exits.
    virtual Tech::Flow::Routine SendPlayerBackToOriginalArea(CustomAreaPlacement& loop) = 0;
    /// When a restart hands the old loop's origin to a new loop.
    virtual Tech::Flow::Routine SendPlayerToAppropriateAreaWhenRestart(CustomAreaPlacement& loop) = 0;
};

/// The home edition: one world the child walks about in. The child is carried from where the
/// launcher stood to the place and back, or only placed when already there.
class GameWorldCustomAreaHandler : public ICustomAreaHandler {
public:
    Tech::Flow::Routine SendPlayerToCustomArea(CustomAreaPlacement& loop, ActivitySequence& sequence,
                                               bool restartedActivity) override;
    Tech::Flow::Routine SendPlayerBackToOriginalArea(CustomAreaPlacement& loop) override;
    Tech::Flow::Routine SendPlayerToAppropriateAreaWhenRestart(CustomAreaPlacement& loop) override;
};

/// The classroom edition: no world. An area manager is brought up for the run, the place is
/// entered, and the manager is taken down when the run's loop goes.
class ClassroomCustomAreaHandler : public ICustomAreaHandler {
public:
    Tech::Flow::Routine SendPlayerToCustomArea(CustomAreaPlacement& loop, ActivitySequence& sequence,
                                               bool restartedActivity) override;
    Tech::Flow::Routine SendPlayerBackToOriginalArea(CustomAreaPlacement& loop) override;
    Tech::Flow::Routine SendPlayerToAppropriateAreaWhenRestart(CustomAreaPlacement& loop) override;

    /// Takes the area manager down; registered once on a loop however often it is asked.
    void DeinitialiseAreaManager(Tech::Flow::Transient& loop);
    /// How often this handler took the manager down.
    int32_t Takedowns() const noexcept { return _takedowns; }

private:
    int32_t _takedowns = 0;
};

} // namespace Client::Activities::Common
