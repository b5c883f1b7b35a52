#pragma once

namespace Engine::UI {

/// Registers the canvas component kinds under the names templates give them ("Image",
/// "Text", "ScrollView"...), and the font asset kinds. Call once at start-up.
void RegisterComponents();

} // namespace Engine::UI
