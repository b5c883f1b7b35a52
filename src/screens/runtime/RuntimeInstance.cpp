/*
 * Keeps the current runtime scope in one static strong reference and offers it to the framework
 * through an installed RuntimeScope.
 */
#include "screens/runtime/RuntimeInstance.h"

#include "framework/scene/EditorScope.h"
#include "framework/scene/RuntimeScope.h"

#include "engine/core/StaticReset.h"
#include "engine/platform/PlayMode.h"

namespace Client::Screens::Runtime {

namespace {
Engine::Ref<Tech::Vexel::Scope>& Stored() {
    static Engine::Ref<Tech::Vexel::Scope> runtime;
    // A static initialiser runs once, so the reset hook is registered on first use and not again
    // on later calls.
    static const bool registered =
        (Engine::StaticReset::Register("RuntimeInstance", [] { runtime = nullptr; }), true);
    (void)registered;
    return runtime;
}
} // namespace

Tech::Vexel::Scope* RuntimeInstance::Runtime() {
    if (!Engine::PlayMode::IsPlaying())
        return &Tech::Vexel::EditorScope::Instance();
    return Stored().Get();
}

void RuntimeInstance::SetRuntime(Tech::Vexel::Scope& scope) {
    Stored() = Engine::Ref<Tech::Vexel::Scope>(&scope);
    class Installed : public Tech::Vexel::RuntimeScope {
    public:
        // Asks Runtime() at each call, so the editor scope is also returned here outside play.
        Tech::Vexel::Scope* Current() override { return Runtime(); }
    };
    Tech::Vexel::RuntimeScope::Install(std::make_shared<Installed>());
}

} // namespace Client::Screens::Runtime
