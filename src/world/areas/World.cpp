#include "world/areas/AllAreas.h"

namespace Client::Areas {

World::TutorialFactory& World::MakeTutorial() {
    static TutorialFactory factory;
    return factory;
}

void World::CreatePhysicals() {
    Area::CreatePhysicals();
    if (auto& make = MakeTutorial(); make && !Tutorial)
        Tutorial = make(*this);
}

void World::Exit() {
    ExitInternal();
    // The hub stays: its tutorial waits, halted, for the next visit.
    if (Tutorial && !Tutorial->IsDeleted())
        Tutorial->Suspend();
    Hide();
    SetActive(false);
}

Tech::Flow::Routine World::Enter() {
    // Left or never shown, the hub comes back into sight before the common entry.
    SetActive(true);
    Show();
    co_yield Area::Enter();
}

} // namespace Client::Areas
