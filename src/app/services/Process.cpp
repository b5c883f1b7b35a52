/*
 * Gives routines and plain actions the same shape, work that returns a transient, so that the
 * runner can wait on either before it takes the next step.
 */
#include "app/services/Process.h"

namespace Client {

using Tech::Flow::Coroutine;
using Tech::Flow::Routine;
using Tech::Flow::Transient;

Process::Process(std::string name, std::function<Routine()> routine)
    : Transient(std::move(name)), _work([routine = std::move(routine)]() -> Engine::Ref<Transient> {
          return Engine::New<Coroutine>(routine, std::string(), true);
      }) {}

// The action runs when the step is run, not when it is made, and is over before the ended
// transient is returned.
Process::Process(std::string name, std::function<void()> action)
    : Transient(std::move(name)), _work([action = std::move(action)]() -> Engine::Ref<Transient> {
          action();
          return Transient::DeletedTransient();
      }) {}

Routine Process::Run() {
    if (!_work)
        throw Engine::InvalidOperationError("The step " + Name + " has no work to run");
    co_yield _work();
}

Routine ProcessRunner::Run() { return RunList(_processes); }

// The list is passed by value so that the routine's own frame holds a share of it while it waits.
Routine ProcessRunner::RunList(std::shared_ptr<List> processes) {
    for (size_t index = 0; index < processes->size(); ++index) {
        // Holding the step by its own reference keeps it alive when the list grows or changes
        // during the wait.
        Engine::Ref<Process> step = (*processes)[index];
        co_yield step->Run();
    }
}

} // namespace Client
