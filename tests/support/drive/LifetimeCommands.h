#pragma once

namespace Drive {

/// `live-mark NAME` and `live-check NAME OBJECTS TRANSIENTS KIB [COUNTS]`: what is alive, held
/// and allocated now against a mark taken earlier, so that long play shows it leaks nothing;
/// `pictures [LABEL]`: every picture alive with what it takes, and the decoded pictures held.
void RegisterLifetimeCommands();

} // namespace Drive
