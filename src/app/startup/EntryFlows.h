#pragma once

#include "app/startup/StartupHooks.h"

#include "framework/flow/Routine.h"
#include "framework/scene/Screen.h"

#include <cstdint>

namespace Client::App {

/// What an entry flow asks of the enter sequence.
enum class EntryFlowResult : int32_t { Default = 0, Success = 1, Restart = 2, Logout = 4 };
constexpr EntryFlowResult operator|(EntryFlowResult a, EntryFlowResult b) {
    return static_cast<EntryFlowResult>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(EntryFlowResult value, EntryFlowResult flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

/// How an edition enters the application: its services, its runtime screen and the way in.
/// The enter sequence calls Initialize, waits for CreateApplicationRuntime, waits for
/// EnterAppSequence and then reads Result.
class IProductEntryFlow {
public:
    virtual ~IProductEntryFlow() = default;
    virtual Tech::Flow::Routine EnterAppSequence() = 0;
    virtual Tech::Flow::Routine CreateApplicationRuntime() = 0;
    virtual void Initialize() = 0;
    virtual EntryFlowResult Result() const = 0;
};

/// The home edition: the world under the welcome screen, the intro, then free play.
class GameWorldEntryFlow : public IProductEntryFlow {
public:
    Tech::Flow::Routine EnterAppSequence() override;
    Tech::Flow::Routine CreateApplicationRuntime() override;
    void Initialize() override;
    EntryFlowResult Result() const override { return _result; }

private:
    EntryFlowResult _result = EntryFlowResult::Default;
    Engine::Ref<Tech::Vexel::Screen> _runtime;
};

/// The classroom edition: its runtime screen, shown at once.
class ClassroomEntryFlow : public IProductEntryFlow {
public:
    Tech::Flow::Routine EnterAppSequence() override;
    Tech::Flow::Routine CreateApplicationRuntime() override;
    void Initialize() override;
    EntryFlowResult Result() const override { return _result; }

private:
    EntryFlowResult _result = EntryFlowResult::Default;
    Engine::Ref<Tech::Vexel::Screen> _runtime;
};

} // namespace Client::App
