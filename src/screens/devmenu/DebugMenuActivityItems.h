#pragma once

#include "screens/devmenu/DevMenu.h"

#include "curriculum/CurriculumEnums.h"

#include <optional>
#include <string>
#include <vector>

namespace Client::Screens::DevMenu {

/// The buttons of the menu's games page: one for each game the catalogue registered, started
/// as this edition starts it with content that fits, then the switches games read (autoplay,
/// the storybook's) and the running memory match's look at every card.
class DebugMenuActivityItems {
public:
    static std::vector<DevMenuItem> Items();
    /// Starts a run of the type with fitting content; the reason, also logged, when it cannot:
    /// the games are not set up, the type is not registered, a game runs, the game is played in
    /// the world and there is none, or no content fits.
    static std::optional<std::string> Start(Orvane::Curriculum::Data::VexelActivityType type);
};

} // namespace Client::Screens::DevMenu
