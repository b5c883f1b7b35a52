#pragma once

namespace Drive {

/// The driver's commands and conditions for the world: `area NAME [TRIGGER]` enters an area,
/// `doorway NAME` walks through a doorway of the current area, `expect area NAME` checks
/// where the child is.
void RegisterWorldCommands();
/// The crowd and the animal characters: standing by a student, tapping a character, and the
/// conditions on what they do.
void RegisterCrowdCommands();

} // namespace Drive
