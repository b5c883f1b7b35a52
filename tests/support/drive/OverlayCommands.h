#pragma once

namespace Drive {

/// The commands of the overlay, the world map and the grown-ups' screens.
void RegisterOverlayCommands();

} // namespace Drive
