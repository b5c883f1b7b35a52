#pragma once

namespace Client::Activities {

/// Registers the configuration of every game with the registry's factory, in the order their
/// launchers are placed. Start-up calls it once, before the registry is first initialised.
void RegisterActivities();

/// What start-up does for the activities of an edition: the activity manager, the registry
/// of every registered game, the edition's rules for runs and content, and the rewards.
void SetUpActivities(bool classroomEdition);

} // namespace Client::Activities
