#include "framework/flow/Service.h"

namespace Tech::Flow {

Service::Service(std::string name) : Transient(std::move(name)) {
    RegisterService();
    // Added first, so it runs before every other `Deleted` handler.
    Deleted.Add(this, &Service::OnDeletedStop);
}

Service::Service(const Service& other) : Transient(other), Tick(other.Tick), _state(other._state) {
    RegisterService();
    Deleted.Add(this, &Service::OnDeletedStop);
}

void Service::OnDeletedStop(Transient&) {
    Stop();
    // A deleted service is never resumed, so it lets go of what it suspended: the record would
    // otherwise keep alive its own dependants, and through them whatever holds the service.
    _suspendedServices.clear();
}

void Service::Stop() {
    if (_state != EServiceState::Running)
        return;
    _state = EServiceState::Stopped;
    StopService();
}

void Service::Suspend(Service& owner) {
    Suspend();
    owner._suspendedServices.emplace_back(this);
}

void Service::Suspend() {
    if (_state != EServiceState::Running)
        return;
    _state = EServiceState::Suspended;
    for (auto& transient : GetDependantsRecursive()) {
        if (!transient->IsService())
            continue;
        auto* service = static_cast<Service*>(transient.Get());
        if (service->_state != EServiceState::Running)
            continue;
        service->Suspend();
        _suspendedServices.emplace_back(service);
    }
}

void Service::Resume() {
    if (_state != EServiceState::Suspended)
        return;
    _state = EServiceState::Running;
    auto suspended = std::move(_suspendedServices);
    _suspendedServices.clear();
    for (auto& service : suspended)
        service->Resume();
}

void Service::Step() { Tick.Raise(); }

} // namespace Tech::Flow
