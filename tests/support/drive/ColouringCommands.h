#pragma once

namespace Drive {

/// `colouring` plays the colouring finale of the 2D picture games on the farm picture as a
/// run of its own; its items are the targets `ui:Colouring/Farm/NAME`.
void RegisterColouringCommands();

} // namespace Drive
