#pragma once

#include <filesystem>

namespace Client::App {

/// Which product a build is: the home edition plays the world for one child, the classroom
/// edition serves a teacher's shared screen.
enum class Edition { Home, Classroom };

/// The folder that holds the baked assets: WRENFOLD_ASSETS when set, else "assets" beside the
/// program's folder (build/<preset>/assets, or <prefix>/share/wrenfold/assets when installed).
std::filesystem::path FindAssetFolder();

/// Everything the application sets up before its first frame: the asset folder, the engine's
/// component kinds, the boot scene, the frame relay and its frame step, the screen stack, the
/// main camera and the first screen. The frame loop must have started.
void Boot(Edition edition);

/// The program's main: starts the frame loop in a window and boots the edition.
int Main(Edition edition, int argc, char** argv);

} // namespace Client::App
