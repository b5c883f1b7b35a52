#pragma once

#include "framework/animation/Motion.h"

namespace Tech::Vexel::Motions {

/// Toggles the object's activity every `frequncy` seconds and leaves it active when done.
class Blink : public Motion {
public:
    explicit Blink(float duration, float frequncy = 0.1f);
    void Start(MotionPhysical& physical) override;
    void Update(MotionPhysical& physical) override;
    bool IsDone(MotionPhysical& physical) override;

private:
    float _frequncy;
    float _frequncyAccumulator = 0;
    bool _physicalActive = true;
};

/// Calls an action when started; done at once.
class Callback : public Motion {
public:
    explicit Callback(std::function<void(MotionPhysical&)> callback);
    void Start(MotionPhysical& physical) override;

private:
    std::function<void(MotionPhysical&)> _callback;
};

class DelayTime : public Motion {
public:
    explicit DelayTime(float duration) : Motion(duration) {}
};

/// Restarts its motion whenever it is done; never done itself.
class Forever : public Motion {
public:
    explicit Forever(Engine::Ref<Motion> motion);
    void Start(MotionPhysical& physical) override;
    void Update(MotionPhysical& physical) override;
    bool IsDone(MotionPhysical& physical) override { return false; }

private:
    Engine::Ref<Motion> _motion;
};

/// Runs its motions side by side; done when all are.
class Parallel : public Motion {
public:
    explicit Parallel(MotionList motions);
    void Start(MotionPhysical& physical) override;
    void Update(MotionPhysical& physical) override;
    bool IsDone(MotionPhysical& physical) override;

private:
    MotionList _motions;
};

/// Runs its motions one after the other, taking each out of the shared list when it is done.
/// A finished motion is removed in the call that finds it done; the next starts in the next call.
class Sequence : public Motion {
public:
    explicit Sequence(MotionList motions);
    void Update(MotionPhysical& physical) override;
    bool IsDone(MotionPhysical& physical) override { return _motions->empty(); }

private:
    MotionList _motions;
    bool _isNewMotion = true;
};

} // namespace Tech::Vexel::Motions
