#pragma once

namespace Client::Screens {

/// Hands start-up the screens it shows; call once before booting.
void RegisterScreens();

} // namespace Client::Screens
