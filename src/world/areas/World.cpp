#include "world/areas/AllAreas.h"

namespace Client::Areas {

void World::Exit() {
    ExitInternal();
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
