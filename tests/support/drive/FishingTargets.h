#pragma once

namespace Drive {

/// Tap targets of the fishing game: `tap right-fish`, `tap wrong-fish`, `tap asking-pelican`.
void RegisterFishingTargets();

} // namespace Drive
