#pragma once

namespace Drive {

/// `activity TYPE` starts any registered activity, in the driver's edition, with content the
/// learning model would choose for it (or a curriculum document it can use); the conditions
/// `activity [TYPE]` and `no-activity` follow the current run; `say FILE` puts a sound file
/// into the microphone; `reward COINS [box]` shows the coin reward. Canvas objects can be
/// tapped by their path.
void RegisterActivityCommands();
/// Registers the generated asset keys and reads the mapping table, once.
void EnsureAssetKeys();
/// Where start-up did not set the activities up, installs a host that knows only the edition
/// (true for the classroom's): no rewards and no child of the world.
void EnsureEditionHost(bool classroom);

} // namespace Drive
