#include "world/areas/AllAreas.h"

namespace Client::Areas {

void World::Exit() {
    ExitInternal();
    Hide();
    SetActive(false);
}

Tech::Flow::Routine World::Enter() {
    if (IsInstantiated) {
        SetActive(true);
        Show();
    }
    co_yield Area::Enter();
}

} // namespace Client::Areas
