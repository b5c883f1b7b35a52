/*
 * Holds clip inputs with their times, weights and speeds for an Animator to read; the blending
 * itself happens in the animator. Create attaches the mixer at once, and it drives the pose until
 * Destroy is called or a newer mixer is attached. Access by index goes through one range check
 * that throws.
 */
#include "engine/animation/AnimationMixer.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"

namespace Engine {

Ref<AnimationMixer> AnimationMixer::Create(Animator& output, int inputs) {
    auto mixer = New<AnimationMixer>();
    mixer->_inputs.resize(size_t(std::max(0, inputs)));
    // A weak reference, so the mixer does not keep its animator alive; Destroy copes with one that
    // is gone.
    mixer->_output = Weak<Animator>(&output);
    output.AttachMixer(mixer);
    return mixer;
}

void AnimationMixer::SetInputCount(int count) { _inputs.resize(size_t(std::max(0, count))); }

namespace {
void Check(int index, size_t count) {
    if (index < 0 || size_t(index) >= count)
        throw InvalidArgumentError(Format("the mixer has no input {0} (it has {1})", index, count));
}
} // namespace

void AnimationMixer::SetInput(int index, Ref<AnimationClip> clip, double time) {
    Check(index, _inputs.size());
    _inputs[size_t(index)].clip = std::move(clip);
    _inputs[size_t(index)].time = time;
}

const AnimationMixer::Input& AnimationMixer::GetInput(int index) const {
    Check(index, _inputs.size());
    return _inputs[size_t(index)];
}

void AnimationMixer::SetInputWeight(int index, float weight) {
    Check(index, _inputs.size());
    _inputs[size_t(index)].weight = weight;
}

float AnimationMixer::InputWeight(int index) const { return GetInput(index).weight; }

void AnimationMixer::SetInputTime(int index, double time) {
    Check(index, _inputs.size());
    _inputs[size_t(index)].time = time;
}

void AnimationMixer::SetInputSpeed(int index, float speed) {
    Check(index, _inputs.size());
    _inputs[size_t(index)].speed = speed;
}

void AnimationMixer::Destroy() {
    if (!_valid)
        return;
    // Cleared before detaching, so a second Destroy does nothing.
    _valid = false;
    if (Animator* animator = _output.Get())
        animator->DetachMixer(*this);
}

void AnimationMixer::Advance(float seconds) {
    if (_manual || !_playing)
        return;
    // Times run on unwrapped, and backwards for a negative speed; the animator wraps or clamps
    // them to the clip when it samples.
    for (auto& input : _inputs)
        input.time += double(seconds) * double(input.speed);
}

} // namespace Engine
