/*
 * Ties a service to the one Physical it works for, held weakly, by declaring a dependency on it
 * after base construction.
 */
#include "world/actors/Controller.h"

#include "framework/scene/Physical.h"

namespace Client::Physicals {

Controller::Controller(Tech::Vexel::Physical& owner) : Service("service"), Owner(&owner) {}

void Controller::OnConstructed() {
    Service::OnConstructed();
    if (auto owner = Owner.Lock())
        DependsOn(owner.Get());
}

} // namespace Client::Physicals
