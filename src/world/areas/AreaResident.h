#pragma once

#include "framework/flow/Routine.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Client::Areas {

class Area;

/// What lives in an area besides its scene (its characters, its crowd). The world's
/// characters register the kinds; every area makes one of each as it is made and calls them
/// while it loads, when it is entered and when it is left.
class AreaResident : public Engine::Object {
public:
    using Factory = std::function<Engine::Ref<AreaResident>(Area&)>;

    /// Runs once the scene is loaded and before the area's own objects load, so that what it
    /// makes in the area loads with them.
    virtual Tech::Flow::Routine PopulateBeforeLoad();
    /// Runs once everything the area made has loaded.
    virtual Tech::Flow::Routine PopulateAfterLoad();
    virtual void EnterArea() {}
    virtual void ExitArea() {}

    /// A kind registered again under the same name replaces the earlier one; areas made later
    /// make the kinds in the order they were first registered.
    static void Register(const std::string& name, Factory factory);
    static std::vector<Engine::Ref<AreaResident>> CreateAll(Area& area);
};

} // namespace Client::Areas
