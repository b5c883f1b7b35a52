#pragma once

#include "engine/core/Object.h"
#include "engine/scene/MainThread.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace Engine::Testing {

/// One frame of the scene phases, as the frame loop runs them, without devices.
inline void Frame(double seconds = 1.0 / 60.0) {
    Time::BeginFrame(seconds);
    MainThread::Drain();
    SceneManager::RunUpdate();
    SceneManager::RunLateUpdate();
    SceneManager::FlushDestroyed();
    Object::FreePending();
}

} // namespace Engine::Testing
