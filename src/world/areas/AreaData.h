#pragma once

#include "world/data/AreaNames.h"
#include "world/data/RuntimeObjects.h"

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Client::Areas {

class Area;

/// The class that represents an area: its full name and how to make one.
struct AreaClass {
    std::string Name;
    std::function<Engine::Ref<Area>()> Create;

    template <class T>
    static AreaClass Of(std::string name) {
        return {std::move(name), [] { return Engine::Ref<Area>(Engine::New<T>()); }};
    }
};

/// The world data of one area: its scene, its class, and its placed triggers, sounds and
/// interactive objects by name. One generated subclass fills it for each area.
class AreaData : public Engine::Object {
public:
    AreaData() = default;

    const std::string& SceneName() const noexcept { return _sceneName; }
    void SetSceneName(std::string name) { _sceneName = std::move(name); }

    AreaClass ClassType;
    /// Enumerate in insertion order: triggers are spawned in it, and of two doorways to one
    /// area the later wins.
    Engine::OrderedMap<std::string, Engine::Ref<EditorWorldData::RuntimeObjectTrigger>> TriggerMapping;
    Engine::OrderedMap<std::string, Engine::Ref<EditorWorldData::RuntimeObjectFMODEventInstance>>
        FMODEventMapping;
    std::vector<Engine::Ref<EditorWorldData::RuntimeObjects::InteractableLearningRuntimeObject>>
        InteractiveObjects;
    std::vector<Engine::Ref<EditorWorldData::RuntimeObjects::NewInteractiveRuntimeObject>>
        NewInteractiveObjects;

private:
    std::string _sceneName;
};

} // namespace Client::Areas
