#pragma once

#include "services/BuildManifest.h"

#include <filesystem>

namespace Client::App {

/// Which product a build is: the home edition plays the world for one child, the classroom
/// edition serves a teacher's shared screen.
enum class Edition { Home, Classroom };

/// The folder that holds the baked assets: WRENFOLD_ASSETS when set, else "assets" beside the
/// program's folder (build/<preset>/assets, or <prefix>/share/wrenfold/assets when installed).
std::filesystem::path FindAssetFolder();

/// What the application sets up before its first frame: the asset folder, the engine's component
/// kinds, the boot scene, the frame relay, the screen stack, the cameras and the entry component,
/// which runs the whole start-up from the first frame on. The frame loop must have started.
void Boot(Edition edition);

/// The release manifest of an edition's Linux program: the record its entry component reads.
BuildManifest EditionManifest(Edition edition);

/// The program's main: starts the frame loop in a window and boots the edition.
int Main(Edition edition, int argc, char** argv);

} // namespace Client::App
