#pragma once

#include "framework/flow/Flow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Client {

/// One named step of a ProcessRunner: work that hands back a transient to wait on. A step made
/// from a routine lasts as long as the routine; one made from an action ends when it returns.
class Process : public Tech::Flow::Transient {
public:
    using Work = std::function<Engine::Ref<Tech::Flow::Transient>()>;

    explicit Process(std::string name) : Transient(std::move(name)) {}
    Process(std::string name, Work work) : Transient(std::move(name)), _work(std::move(work)) {}
    Process(std::string name, std::function<Tech::Flow::Routine()> routine);
    Process(std::string name, std::function<void()> action);

    const Work& ProcessFunc() const { return _work; }
    /// Calls the work once and waits on what it returns; a step without work raises.
    virtual Tech::Flow::Routine Run();

private:
    Work _work;
};

/// Runs its steps one after another in a frame-stepped routine. The list is read as it goes,
/// so steps appended before the runner reaches the end run too.
class ProcessRunner {
public:
    using List = std::vector<Engine::Ref<Process>>;

    explicit ProcessRunner(std::shared_ptr<List> processes) : _processes(std::move(processes)) {}

    List& Processes() { return *_processes; }
    /// The routine shares the list, so it may outlive the runner.
    Tech::Flow::Routine Run();

private:
    static Tech::Flow::Routine RunList(std::shared_ptr<List> processes);
    std::shared_ptr<List> _processes;
};

} // namespace Client
