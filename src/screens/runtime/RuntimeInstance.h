#pragma once

#include "framework/scene/Scope.h"

namespace Client::Screens::Runtime {

/// The edition's runtime: the scope in which world objects (effects, sounds, cameras, the
/// player) are loaded and owned, so that deleting the runtime deletes all of them.
class RuntimeInstance {
public:
    /// The last runtime constructed; none before the first. A deleted runtime stays here until
    /// the next one replaces it. Outside play (authoring tools), the editor scope.
    static Tech::Vexel::Scope* Runtime();
    static void SetRuntime(Tech::Vexel::Scope& scope);
};

} // namespace Client::Screens::Runtime
