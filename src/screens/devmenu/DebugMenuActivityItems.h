#pragma once

#include "screens/devmenu/DevMenu.h"

#include "curriculum/CurriculumEnums.h"

#include <vector>

namespace Client::Screens::DevMenu {

/// The buttons of the menu's games page: one for each game the catalogue registered, started
/// as this edition starts it with content that fits, then the switches games read (autoplay,
/// the storybook's) and the running memory match's look at every card.
class DebugMenuActivityItems {
public:
    static std::vector<DevMenuItem> Items();
    /// Starts a run of the type with fitting content; false, with the reason logged, when the
    /// type is not registered or no content fits it.
    static bool Start(Orvane::Curriculum::Data::VexelActivityType type);
};

} // namespace Client::Screens::DevMenu
