#pragma once

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"

#include <glm/vec2.hpp>

#include <optional>

namespace Engine {
class SceneObject;
}

namespace Drive {

/// The main loop of the run in progress when it is a T; none otherwise, for a game's targets
/// and conditions.
template <class T>
T* RunningMainLoop() {
    if (!Client::Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto sequence = Client::Activities::ActivityManager::Instance().Current.Lock();
    return sequence ? dynamic_cast<T*>(sequence->MainLoop.Get()) : nullptr;
}

/// Where a tap lands on a canvas object: the middle of its rectangle; none while it is hidden
/// or has no rectangle.
std::optional<glm::vec2> CanvasObjectOnScreen(Engine::SceneObject& object);

/// `activity TYPE` starts any registered activity, in the driver's edition, with content the
/// learning model would choose for it (or a curriculum document it can use); the conditions
/// `activity [TYPE]` and `no-activity` follow the current run; `say FILE` puts a sound file
/// into the microphone; `reward COINS [box]` shows the coin reward. Canvas objects can be
/// tapped by their path.
void RegisterActivityCommands();
/// Registers the generated asset keys and reads the mapping table, once.
void EnsureAssetKeys();
/// Where start-up did not set the activities up, installs a host that knows only the edition
/// (true for the classroom's): no rewards and no child of the world.
void EnsureEditionHost(bool classroom);

} // namespace Drive
