#pragma once

#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;

/// Merges the still, unskinned meshes below a root into one mesh per material,
/// so a meadow of vertex-coloured flowers costs one draw call. The merged meshes sit on new
/// objects under the root ("Combined Mesh (material)"); the merged renderers are disabled.
/// Objects moved later stay where they were merged, as static geometry does.
class StaticBatching {
public:
    /// Returns the number of renderers merged.
    static int Combine(SceneObject& root);
};

} // namespace Engine
