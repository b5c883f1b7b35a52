#pragma once

#include "world/areas/AreaLaunchers.h"

#include "activities/ActivityConfiguration.h"
#include "world/data/RuntimeObjects.h"

#include "framework/scene/Scope.h"

#include <vector>

namespace Client::Activities {
class ActivitySequence;
}
namespace Client::Physicals {
class ActivityLauncherPhysical;
}

namespace Client::Entities::ActivityLauncher {

enum class ActivityLauncherType : int32_t { Dynamic = 0, Static = 1 };

/// The activity launchers of one area: it turns the area's placed launcher records into
/// launchers the child can tap, gives each its content, applies their places of play, and
/// places them all again after every activity, so the next content follows the mastery just
/// gained. Only registered activities get launchers.
class ActivityLauncherManager : public Areas::IActivityLauncherManager {
public:
    using LauncherData = EditorWorldData::RuntimeObjects::RuntimeObjectActivityLauncher;

    ActivityLauncherManager(Tech::Vexel::Scope& scope,
                            const Engine::Ref<EditorWorldData::RuntimeObjectGroup>& group);

    /// Raised once a placement run has every launcher instantiated.
    Engine::Event<> Established;

    const std::vector<Engine::Ref<Physicals::ActivityLauncherPhysical>>& Launchers() const noexcept {
        return _launchers;
    }
    const std::optional<std::vector<Engine::Ref<LauncherData>>>& RuntimeObjects() const noexcept {
        return _runtimeObjects;
    }

    Tech::Flow::Routine Establish() override;
    Engine::Ref<Tech::Flow::Barrier> Teardown() override;
    void Refresh() override;

    /// After an activity that was not played in a place of its own, the current area places
    /// its launchers again.
    static void OnActivityFinished(Activities::ActivitySequence& sequence);
    /// Makes every new area's manager and sets the rule of when areas arrange their launchers.
    static void Install();

private:
    void SpawnDynamicLaunchers();
    void SpawnStaticLaunchers();
    void Spawn(const Engine::Ref<LauncherData>& data, const Engine::Ref<ActivityConfiguration>& configuration,
               const Engine::Ref<Activities::ActivityData>& activityData);
    Engine::Ref<Tech::Flow::Barrier> ExecuteActivityVariations();

    Engine::Weak<Tech::Vexel::Scope> _scope;
    std::optional<std::vector<Engine::Ref<LauncherData>>> _runtimeObjects;
    std::vector<Engine::Ref<Physicals::ActivityLauncherPhysical>> _launchers;
    /// The load of each launcher, by index; none for a launcher bound to a scene object.
    std::vector<Engine::Ref<Tech::Flow::Coroutine>> _loads;
};

} // namespace Client::Entities::ActivityLauncher
