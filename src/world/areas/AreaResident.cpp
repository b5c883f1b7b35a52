/*
 * Keeps one process-wide list of named factories, which CreateAll runs against an area to make its
 * residents.
 */
#include "world/areas/AreaResident.h"

#include <utility>

namespace Client::Areas {

namespace {

struct Kind {
    std::string Name;
    AreaResident::Factory Make;
};

// The list is built on the first call, so a Register that runs during static initialisation still
// finds it ready.
std::vector<Kind>& Kinds() {
    static std::vector<Kind> kinds;
    return kinds;
}

} // namespace

Tech::Flow::Routine AreaResident::PopulateBeforeLoad() { co_return; }
Tech::Flow::Routine AreaResident::PopulateAfterLoad() { co_return; }

void AreaResident::Register(const std::string& name, Factory factory) {
    for (auto& kind : Kinds())
        if (kind.Name == name) {
            kind.Make = std::move(factory);
            return;
        }
    Kinds().push_back({name, std::move(factory)});
}

std::vector<Engine::Ref<AreaResident>> AreaResident::CreateAll(Area& area) {
    std::vector<Engine::Ref<AreaResident>> residents;
    // A factory may answer null; that kind is then absent from the area.
    for (auto& kind : Kinds())
        if (auto resident = kind.Make(area))
            residents.push_back(std::move(resident));
    return residents;
}

} // namespace Client::Areas
