#pragma once

namespace Engine {

/// The steering preset (0, the cheapest, to 3) an agent uses for a step, given the one it asks
/// for and how many neighbours it steers round. Each neighbour is weighed at every sampled
/// velocity, so the asked-for preset holds while the agent has at most two and a coarser one
/// takes over beyond, keeping its work near what two neighbours cost: a crowd ten times as
/// dense then costs about ten times as much to steer, not thirty.
int CrowdedAvoidancePreset(int wanted, int neighbours);

} // namespace Engine
