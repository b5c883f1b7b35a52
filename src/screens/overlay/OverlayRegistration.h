#pragma once

namespace Client::Screens::Common {

/// Joins the overlay to the menus and the grown-ups' screens: the settings and pause buttons
/// open the menus, the menus set the overlay's look when they close, the pause menu's way out
/// shows the progress report, and the end of play time has its screens.
void InstallOverlay();

} // namespace Client::Screens::Common
