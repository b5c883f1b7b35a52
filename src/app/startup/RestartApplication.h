#pragma once

#include "framework/flow/Coroutine.h"

#include "engine/core/Object.h"

namespace Client::App {

/// Tears the running edition down and enters it again, signing out first when asked.
class RestartApplication : public Engine::Object {
public:
    /// The restart as a transient deleted when it has finished; a second call while the first
    /// restart runs fails "Tried restarting the app twice".
    Engine::Ref<Tech::Flow::Coroutine> Perform(bool logout);

private:
    Tech::Flow::Routine Restart(bool logout);
    Engine::Ref<Tech::Flow::Coroutine> _restartCoroutine;
};

} // namespace Client::App
