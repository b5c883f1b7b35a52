#pragma once

#include "world/areas/AreaResident.h"

#include <vector>

namespace Client::InteractiveWorld {

class NewInteractiveObject;

/// The data-driven objects of one area: one for each entry of its data, made as its scene has
/// loaded so that they load with the area. An entry that names an object of the scene wraps
/// it; a launcher entry without one is skipped.
class NewInteractiveObjects : public Areas::AreaResident {
public:
    explicit NewInteractiveObjects(Areas::Area& area);

    Tech::Flow::Routine PopulateBeforeLoad() override;
    /// Those made from a template of their own stand once they have loaded.
    Tech::Flow::Routine PopulateAfterLoad() override;
    void ExitArea() override;

    const std::vector<Engine::Ref<NewInteractiveObject>>& Objects() const noexcept { return _objects; }
    /// The object made for an entry name, or null.
    NewInteractiveObject* Find(const std::string& name) const;
    static NewInteractiveObjects* Of(Areas::Area* area);

    /// Has every area with such entries make its objects; start-up calls it once.
    static void Register();

private:
    Engine::Weak<Areas::Area> _area;
    std::vector<Engine::Ref<NewInteractiveObject>> _objects;
};

} // namespace Client::InteractiveWorld
