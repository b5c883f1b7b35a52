#pragma once

namespace Drive {

/// Tap targets and conditions of the mushroom race: `tap right-bed`, `tap wrong-bed`,
/// `tap nearest-mushroom`, `pick-mushrooms SECONDS`, `wait-for mushroom STATE [ROUND]`.
void RegisterMushroomTargets();

} // namespace Drive
