#pragma once

#include "framework/scene/PhysicalGeneric.h"

namespace Client::Activities::Common {

/// A template that removes itself a given time after it appears (a splash, a score that floats
/// up); the time counts from its instantiation, not from its making.
class TimedPhysicalGeneric
    : public Tech::Vexel::CloneableWrapper<TimedPhysicalGeneric, Tech::Vexel::PhysicalGeneric> {
public:
    TimedPhysicalGeneric(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey,
                         float lifetimeSeconds, bool isCanvasObject = false)
        : CloneableWrapper(scope, std::move(mouldKey), isCanvasObject), _lifetimeSeconds(lifetimeSeconds) {}

    float LifetimeSeconds() const noexcept { return _lifetimeSeconds; }

protected:
    void PostInstantiate() override;

private:
    float _lifetimeSeconds = 0;
};

} // namespace Client::Activities::Common
