#pragma once

namespace Drive {

/// `live-mark NAME` and `live-check NAME OBJECTS TRANSIENTS KIB [COUNTS]`: what is alive, held
/// and allocated now against a mark taken earlier, so that long play shows it leaks nothing.
void RegisterLifetimeCommands();

} // namespace Drive
