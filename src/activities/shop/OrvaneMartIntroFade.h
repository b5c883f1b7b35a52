#pragma once

#include "world/areas/transitions/Transition.h"

#include "framework/flow/Routine.h"

// The iris holds its materials, which a derived class destroys.
#include "engine/render/Material.h"

namespace Client::Activities::OrvaneMart {

/// The iris that takes the child into the shop. It closes as any iris does, but it opens only
/// once the shop says the store is built and its camera confined (`ContinueExit`), so the
/// picture never shows the store being laid out.
class OrvaneMartIntroFade : public Areas::Transitions::TransitionCircleFade {
public:
    using TransitionCircleFade::TransitionCircleFade;

    /// Lets the iris open; before this its exit waits with the iris closed.
    void ContinueExit() { _playExit = true; }

protected:
    /// Ends at once, so the run goes on behind the closed iris, and opens it once allowed.
    Engine::Ref<Tech::Flow::Transient> Exit() override;

private:
    Tech::Flow::Routine OpenWhenAllowed();

    bool _playExit = false;
};

} // namespace Client::Activities::OrvaneMart
