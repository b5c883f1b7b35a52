#pragma once

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class SceneObject;
namespace Sound {
struct Pcm;
}
} // namespace Engine
namespace Client::Activities {
class TutorialSequence;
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

/// The tutorial sequence the run in progress is running, if any: a game's monkey conditions
/// ask it which lesson is on.
Client::Activities::TutorialSequence* RunningTutorialSequence();

/// Where a tap lands on a canvas object: the middle of its rectangle; none while it is hidden
/// or has no rectangle.
std::optional<glm::vec2> CanvasObjectOnScreen(Engine::SceneObject& object);

/// How `activity TYPE ... words:N` keeps the first N words of a game's own kind of data: a game
/// whose data is not a list of words registers one from its drive folder; it answers none for
/// data of another kind.
using WordTrimmer = std::function<Engine::Ref<Client::Activities::ActivityData>(
    const Engine::Ref<Client::Activities::ActivityData>& data, size_t words)>;
void AddWordTrimmer(WordTrimmer trimmer);

/// `activity TYPE` starts any registered activity, in the driver's edition, with content the
/// learning model would choose for it (or a curriculum document it can use); the conditions
/// `activity [TYPE]` and `no-activity` follow the current run; `say FILE` puts a sound file
/// into the microphone; `reward COINS [box]` shows the coin reward. Canvas objects can be
/// tapped by their path.
void RegisterActivityCommands();
/// The next recordings hear this sound, as `say FILE` makes them hear a file's.
void SayIntoMicrophone(std::shared_ptr<Engine::Sound::Pcm> sound);
/// A game's maker of test data: from the content chosen for a run, the data of a run asked or
/// answered in a way its launchers never give. `activity TYPE ... data:NAME` starts a run with
/// the data of the maker registered under NAME (a game registers its own from its drive folder).
using DataMaker = std::function<Engine::Ref<Client::Activities::ActivityData>(
    const Engine::Ref<Client::Activities::ActivityData>&)>;
void RegisterDataMaker(const std::string& name, DataMaker maker);
/// Registers the generated asset keys and reads the mapping table, once.
void EnsureAssetKeys();
/// Where start-up did not set the activities up, installs a host that knows only the edition
/// (true for the classroom's): no rewards and no child of the world.
void EnsureEditionHost(bool classroom);

} // namespace Drive
