#pragma once

#include "framework/flow/Flow.h"

namespace Client::Areas {

/// What an area needs of the activity launchers placed in it: they are placed as the area is
/// entered (entry waits for them) and removed as it is left. The launchers themselves live in
/// a later part of the world, which supplies the maker.
class IActivityLauncherManager : public Engine::Object {
public:
    /// Places the launchers when none stand; ends once every one is ready.
    virtual Tech::Flow::Routine Establish() = 0;
    /// Removes every launcher; the barrier ends once their places are reset.
    virtual Engine::Ref<Tech::Flow::Barrier> Teardown() = 0;
    /// Tears down and places again with fresh content.
    virtual void Refresh() = 0;
};

} // namespace Client::Areas
