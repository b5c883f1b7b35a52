#pragma once

namespace Drive {

/// `live-mark NAME` and `live-check NAME OBJECTS KIB`: what is alive and allocated now against
/// a mark taken earlier, so that long play shows it leaks nothing.
void RegisterLifetimeCommands();

} // namespace Drive
