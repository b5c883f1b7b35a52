#pragma once

namespace Engine {

/// The steering preset (0, the cheapest, to 3) an agent uses for a step, given the one it asks
/// for and how many neighbours it steers round. Each neighbour is weighed at every sampled
/// velocity, so the asked-for preset holds while the agent has at most two and the cheapest
/// (eleven velocities in one round) takes over beyond: in a press of neighbours the finer
/// presets' rounds of refinement cost more than they steer better, and a crowd ten times as
/// dense costs about ten times as much to steer, not thirty.
int CrowdedAvoidancePreset(int wanted, int neighbours);

/// Neighbours an agent keeps in view before its search range closes in on them.
constexpr int CrowdedNeighbours = 4;

/// How far an agent looks for neighbours and walls this step, from the range it looked last
/// step (`previous`), the widest it looks (`full`), its radius, how many neighbours the last
/// step found and how far off the fourth nearest of them stands (`nearestOfCrowd`, read only
/// with four or more). The crowd's neighbour search costs the square of the agents within
/// range, so among at least four neighbours the range closes in to half a radius past the
/// fourth (never below two radii, where agents touch); with fewer it widens by half each step
/// back to `full`. Widening step by step keeps the search box from filling with more agents
/// than the search takes in.
float CrowdedQueryRange(float previous, float full, float radius, int neighbours, float nearestOfCrowd);

} // namespace Engine
