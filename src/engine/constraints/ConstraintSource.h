#pragma once

#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;

/// An object a constraint follows, and how much it pulls against the other sources.
struct ConstraintSource {
    Weak<SceneObject> SourceTransform;
    float Weight = 1;
};

/// Which world axes a position constraint moves.
struct ConstraintAxes {
    bool X = true, Y = true, Z = true;
};

} // namespace Engine
