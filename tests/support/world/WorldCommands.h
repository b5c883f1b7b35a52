#pragma once

namespace Drive {

/// The driver's commands and conditions for the world: `area NAME [TRIGGER]` enters an area,
/// `doorway NAME` walks through a doorway of the current area, `expect area NAME` checks
/// where the child is.
void RegisterWorldCommands();

} // namespace Drive
