#pragma once

#include <functional>

namespace Tech::Vexel {

class Scope;

/// The running edition's runtime scope, in which world objects and their sounds are made and
/// owned, for the folders below the screens: the runtimes set it; none before one runs. Outside
/// play (authoring tools) it is the editor scope.
class RuntimeScope {
public:
    static inline std::function<Scope*()> Current;
    static Scope* Get();
};

} // namespace Tech::Vexel
