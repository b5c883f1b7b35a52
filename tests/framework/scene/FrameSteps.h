#pragma once

#include "framework/flow/Transient.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/scene/FrameHelper.h"
#include "engine/tween/Tweener.h"

#include <functional>

namespace Tech::Vexel::Testing {

/// One frame as the application runs it, without devices: the finished loads complete, the
/// scene's phases run, then the scheduler and the tweens step and what died is freed.
inline void Frame(double seconds = 1.0 / 60.0) {
    Engine::AssetStore::WaitIdle();
    Engine::Testing::Frame(seconds);
    Tech::Flow::Transient::StepAll();
    Engine::Tweener::Step();
    Engine::Object::FreePending();
}

/// Runs frames until `done` answers true or `limit` frames have run; answers `done`.
inline bool FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        Frame();
    }
    return done();
}

} // namespace Tech::Vexel::Testing
