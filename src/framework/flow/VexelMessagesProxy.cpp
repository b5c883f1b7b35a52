/*
 * Relays application callbacks as events through one persistent component, and wraps an engine
 * operation as a transient that ends with it. Awake claims a weak global slot and subscribes,
 * OnDestroy gives both back, and Reset tears the relay down so that Initialise can run again.
 */
#include "framework/flow/VexelMessagesProxy.h"

#include "framework/flow/Coroutine.h"

#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Tech::Vexel {

namespace {
Engine::Weak<VexelMessagesProxy>& TheInstance() {
    static Engine::Weak<VexelMessagesProxy> instance;
    // A static initialiser runs once, so the reset hook is registered on first access and not on
    // each call.
    static bool registered = [] {
        Engine::StaticReset::Register("VexelMessagesProxy", [] { VexelMessagesProxy::Reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}
} // namespace

App::ApplicationState App::OrvaneApplication::State = App::ApplicationState::NonRuntime;

VexelMessagesProxy* VexelMessagesProxy::Instance() { return TheInstance().Get(); }

void VexelMessagesProxy::Initialise() {
    if (Engine::Exists(Instance()))
        throw Engine::Error(
            "Attempting to initialise VexelMessagesProxy when it has already been initialised!");
    auto object = Engine::SceneObject::Create("Vexel Messages Proxy");
    object->AddComponent<VexelMessagesProxy>();
}

void VexelMessagesProxy::Awake() {
    _hasFocus = true;
    if (Engine::Exists(Instance())) {
        // A duplicate leaves before it claims the slot or subscribes, so the first instance stays
        // the only relay.
        Engine::SceneObject::Destroy(*this);
        return;
    }
    TheInstance() = Engine::Weak<VexelMessagesProxy>(this);
    Engine::SceneManager::KeepAcrossLoads(Owner().Root());
    _quitting = Engine::Application::Quitting().Add(this, [this] { ApplicationQuitting.Raise(); });
    _pausing = Engine::Application::PauseChanged().Add(
        this, [this](bool paused) { ApplicationPausing.Raise(paused); });
    _focus = Engine::Application::FocusChanged().Add(this, [this](bool focused) { NotifyFocus(focused); });
}

void VexelMessagesProxy::OnDestroy() {
    Engine::Application::Quitting().Remove(_quitting);
    Engine::Application::PauseChanged().Remove(_pausing);
    Engine::Application::FocusChanged().Remove(_focus);
    // A duplicate also ends here and must not clear the slot of the live instance.
    if (Instance() == this)
        TheInstance() = nullptr;
}

void VexelMessagesProxy::NotifyFocus(bool hasFocus) {
    // The state starts as focused, so an initial gain raises nothing.
    if (hasFocus == _hasFocus)
        return;
    _hasFocus = hasFocus;
    ApplicationFocusChanged.Raise(hasFocus);
}

void VexelMessagesProxy::Reset() {
    if (auto* instance = Instance(); Engine::Exists(instance))
        Engine::SceneObject::DestroyImmediate(instance->Owner());
    TheInstance() = nullptr;
}

AsyncOperationWrapper::AsyncOperationWrapper(Engine::Ref<Engine::AsyncOperation> operation)
    : Flow::Transient("transient"), _asyncOperation(std::move(operation)) {}

void AsyncOperationWrapper::OnConstructed() {
    // Held weakly: the coroutine is this wrapper's dependant, and a strong capture could keep the
    // two alive through each other.
    NewCoroutine([self = Engine::Weak<AsyncOperationWrapper>(this)] { return self->WaitForDone(); }, true);
}

Flow::Routine AsyncOperationWrapper::WaitForDone() {
    while (!_asyncOperation->IsDone())
        co_yield nullptr;
    // Keep this last: dependants are deleted first, and the coroutine running this line is one.
    Delete();
}

} // namespace Tech::Vexel
