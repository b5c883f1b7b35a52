#pragma once

// Internal to the asset library: the threads that read and decode files.

#include <functional>

namespace Engine::AssetWorkers {
/// Runs `job` on a worker thread.
void Run(std::function<void()> job);
/// Blocks until every job queued so far has ended.
void WaitIdle();
} // namespace Engine::AssetWorkers
