#pragma once

namespace Client::Activities {

/// Registers the configuration of every game with the registry's factory, in the order their
/// launchers are placed. Start-up calls it once, before the registry is first initialised.
void RegisterActivities();

} // namespace Client::Activities
