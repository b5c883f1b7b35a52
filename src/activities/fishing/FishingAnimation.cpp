/*
 * Starts animator states and looks up clip lengths, in milliseconds so that a routine can yield
 * for that long.
 */
#include "activities/fishing/FishingAnimation.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

namespace Client::Activities::Fishing {

int32_t AnimationLengthMs(const Engine::Animator* animator, std::string_view clip) {
    if (!animator || !animator->Controller())
        return 0;
    auto found = animator->Controller()->FindClip(clip);
    // The cast drops the fraction: a clip of 1.2345 s gives 1234.
    return found ? static_cast<int32_t>(found->Length() * 1000.0f) : 0;
}

int32_t PlayAnimation(Engine::Animator* animator, std::string_view state, float normalisedCrossfade) {
    if (!animator || !animator->HasState(0, state))
        return 0;
    if (normalisedCrossfade > 0)
        animator->CrossFade(state, normalisedCrossfade, 0);
    else
        animator->Play(state, 0, 0);
    // The state name doubles as the clip name, so a state whose clip is named differently plays
    // but gives 0.
    return AnimationLengthMs(animator, state);
}

} // namespace Client::Activities::Fishing
