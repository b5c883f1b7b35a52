#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {

class Animator;

/// A small blending graph that drives an animator in place of its state machine: clip inputs,
/// each with a time and a weight, mixed into one pose. Cross-fades between controllers and the
/// animation tracks of timelines use it. While it is valid the animator shows its pose and
/// nothing else; `Destroy` hands the animator back.
class AnimationMixer : public Object {
public:
    struct Input {
        Ref<AnimationClip> clip;
        double time = 0; ///< seconds into the clip
        float weight = 0;
        float speed = 1;
    };

    /// A mixer of `inputs` empty inputs, driving `output` from now on.
    static Ref<AnimationMixer> Create(Animator& output, int inputs = 2);

    int InputCount() const { return int(_inputs.size()); }
    void SetInputCount(int count);
    /// A clip player at `time` seconds on the input.
    void SetInput(int index, Ref<AnimationClip> clip, double time = 0);
    const Input& GetInput(int index) const;
    void SetInputWeight(int index, float weight);
    float InputWeight(int index) const;
    void SetInputTime(int index, double time);
    void SetInputSpeed(int index, float speed);

    /// When manual, the owner sets the times; otherwise they advance with the frame.
    bool IsManual() const { return _manual; }
    void SetManual(bool manual) { _manual = manual; }
    bool IsPlaying() const { return _playing; }
    void Play() { _playing = true; }
    void Pause() { _playing = false; }

    bool IsValid() const { return _valid; }
    /// Stops driving the animator; the state machine shows again from its next update.
    void Destroy();

    /// Moves the times on by `seconds` (scaled by each input's speed) unless manual or paused.
    void Advance(float seconds);

private:
    friend class Animator;
    std::vector<Input> _inputs;
    Weak<Animator> _output;
    bool _manual = false;
    bool _playing = true;
    bool _valid = true;
};

} // namespace Engine
