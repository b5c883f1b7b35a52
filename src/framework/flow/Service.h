#pragma once

#include "framework/flow/Transient.h"

#include <boost/describe/enum.hpp>

namespace Tech::Flow {

/// The stepped kind of transient: every service in state Running is stepped once a frame.
/// Suspension reaches every running service below it and is undone only for the services
/// that it suspended itself.
class Service : public Transient {
public:
    enum class EServiceState : int32_t { NotStarted = 0, Running = 1, Suspended = 2, Stopped = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(EServiceState, NotStarted, Running, Suspended, Stopped)

    explicit Service(std::string name = "service");
    /// A clone gets its own stop handler and its own, empty, record of suspended services.
    Service(const Service& other);

    /// Raised by the base Step().
    Engine::Event<> Tick;

    bool Running() const noexcept { return _state == EServiceState::Running; }
    EServiceState State() const noexcept { return _state; }

    virtual void Suspend(Service& owner);
    virtual void Suspend();
    virtual void Resume();
    virtual void Step();
    /// Stops a running service for good; it stays alive until deleted.
    void Stop();

protected:
    void SetState(EServiceState state) noexcept { _state = state; }
    /// Releases what a running service holds; called once, when it stops or is deleted running.
    virtual void StopService() {}

private:
    void OnDeletedStop(Transient&);

    EServiceState _state = EServiceState::Running;
    std::vector<Ref<Service>> _suspendedServices;
};

} // namespace Tech::Flow
