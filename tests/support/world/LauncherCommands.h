#pragma once

namespace Drive {

/// The driver's view of the world's activity launchers: `tap launcher:TYPE[#N]` taps one,
/// `prompt-tick` and `prompt-cross` are the yes/no buttons, and the conditions `launchers N`,
/// `prompt`, `no-prompt`, `player-near-launcher`, `player-at-remembered`, `mastery-rose` and
/// `launchers-renewed` (after `remember-place`, `remember-mastery`, `remember-launchers`).
void RegisterLauncherCommands();

} // namespace Drive
