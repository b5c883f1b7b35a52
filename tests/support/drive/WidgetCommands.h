#pragma once

namespace Drive {

/// `dialogue FILE` plays a conversation of the file in the dialogue box; targets named
/// `ui:PATH` are the canvas objects at that path.
void RegisterWidgetCommands();

} // namespace Drive
