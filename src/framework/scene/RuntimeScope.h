#pragma once

#include "framework/general/Seam.h"

namespace Tech::Vexel {

class Scope;

/// The running edition's runtime scope, in which world objects and their sounds are made and
/// owned, for the folders below the screens: the runtimes install it. The null form has none,
/// as before one runs. Outside play (authoring tools) `Get` gives the editor scope.
class RuntimeScope : public Tech::General::Seam<RuntimeScope> {
public:
    virtual Scope* Current() { return nullptr; }
    /// The scope itself (not the seam's implementation, which `Seam::Get` gives).
    static Scope* Get();
};

} // namespace Tech::Vexel
