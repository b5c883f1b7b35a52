#pragma once

#include <span>

namespace Engine {

/// Neighbours an agent keeps in view before its search range closes in on them.
constexpr int CrowdedNeighbours = 4;

/// A press of a crowd: an agent is pressed once its fifth nearest neighbour stands within this
/// many of its radii (4 m for an agent of 0.5 m), and stays pressed while its third nearest
/// does. An agent with four neighbours about it, as in a group of five walking together, is
/// not pressed.
constexpr float PressedWithinRadii = 8.0f;
constexpr int PressingNeighbours = 5;
constexpr int PressedNeighbours = 3;

/// Whether an agent is pressed by a crowd this step, given whether it was last step and how far
/// off the neighbours the last step found stand (`nearest`, in the crowd's order, nearest
/// first). Each neighbour is weighed at every sampled velocity, so a pressed agent steers round
/// its three nearest, samples fewer velocities (`CrowdedAvoidancePreset`) and shortens its path
/// in sight every other step.
bool PressedByCrowd(float radius, std::span<const float> nearest, bool wasPressed);

/// The steering preset an agent uses for a step, given the one it asks for (0, the cheapest, to
/// 3), how many neighbours it steers round and whether they press it. Each neighbour is weighed
/// at every sampled velocity, so the asked-for preset holds while the agent has at most two, the
/// cheapest of those (eleven velocities in one round) takes over beyond, and a pressed agent
/// samples seven: in a press of neighbours the finer presets' rounds of refinement cost more
/// than they steer better, and a crowd ten times as dense costs about ten times as much to
/// steer, not thirty.
int CrowdedAvoidancePreset(int wanted, int neighbours, bool pressed);

/// The preset a pressed agent steers with (seven velocities in one round).
constexpr int PressedAvoidancePreset = 4;

/// How far an agent looks for neighbours and walls this step, from the range it looked last
/// step (`previous`), the widest it looks (`full`), its radius and how far off the neighbours
/// the last step found stand (`nearest`, nearest first) and whether it is pressed. The crowd's
/// neighbour search costs the square of the agents within range, so a pressed agent looks a
/// quarter of a radius past its third nearest, and any other among at least four neighbours
/// half a radius past the fourth (never below two radii, where agents touch); with fewer it
/// widens by half each step back to `full`. Widening step by step keeps the search box from
/// filling with more agents than the search takes in.
float CrowdedQueryRange(float previous, float full, float radius, std::span<const float> nearest,
                        bool pressed);

} // namespace Engine
