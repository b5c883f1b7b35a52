#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {
class Animator;
}

namespace Client::Activities::Fishing {

/// The length in whole milliseconds of the clip of that name in the animator's controller, so
/// a routine can wait for an animation to play out; 0 when there is no such clip.
int32_t AnimationLengthMs(const Engine::Animator* animator, std::string_view clip);
/// Plays a state with a cross-fade over a share of the current state's length (none: at once)
/// and gives its length in milliseconds; a state the animator lacks is skipped.
int32_t PlayAnimation(Engine::Animator* animator, std::string_view state, float normalisedCrossfade = 0);

} // namespace Client::Activities::Fishing
