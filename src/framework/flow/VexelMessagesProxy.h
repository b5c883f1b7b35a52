#pragma once

#include "framework/flow/Transient.h"

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"

#include <boost/describe/enum.hpp>

#include <functional>

namespace Tech::Vexel {

/// The one persistent component that receives the engine's frame, late-frame, pause, quit and
/// focus callbacks and republishes them as plain events.
class VexelMessagesProxy : public Engine::Cloneable<VexelMessagesProxy, Engine::Component> {
public:
    static VexelMessagesProxy* Instance();
    /// Creates the relay on its own persistent object; a second call is an error.
    static void Initialise();

    Engine::Event<> OnUpdate;
    Engine::Event<> OnLateUpdate;
    Engine::Event<> ApplicationQuitting;
    Engine::Event<bool> ApplicationPausing;
    Engine::Event<bool> ApplicationFocusChanged;

    /// A focus notification; repeats of the same state are swallowed.
    void NotifyFocus(bool hasFocus);
    /// Takes down the relay (restart of the whole process state, tests).
    static void Reset();

protected:
    void Awake() override;
    void Update() override { OnUpdate.Raise(); }
    void LateUpdate() override { OnLateUpdate.Raise(); }
    void OnDestroy() override;

private:
    bool _hasFocus = true;
    Engine::Subscription _quitting, _pausing, _focus;
};

/// An engine operation as a transient that is deleted once the operation is done.
class AsyncOperationWrapper : public Flow::Transient {
public:
    explicit AsyncOperationWrapper(Engine::Ref<Engine::AsyncOperation> operation);

protected:
    void OnConstructed() override;

private:
    Flow::Routine WaitForDone();
    Engine::Ref<Engine::AsyncOperation> _asyncOperation;
};

namespace Utility {
/// Calls the handler only when there is one.
template <class F, class... A>
void SafeInvoke(const F& action, A&&... args) {
    if (action)
        action(std::forward<A>(args)...);
}
} // namespace Utility

namespace App {
enum class ApplicationState : int32_t { NonRuntime = -1, Loading = 0, Entering = 1, Running = 2 };
BOOST_DESCRIBE_ENUM(ApplicationState, NonRuntime, Loading, Entering, Running)

/// The application's coarse run state.
class OrvaneApplication {
public:
    static ApplicationState State;
};
} // namespace App

} // namespace Tech::Vexel
