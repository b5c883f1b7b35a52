#pragma once

#include "engine/core/Ref.h"

#include <string_view>

namespace Engine {

class AnimationClip;

/// A clip in a file of its own (".anim"), so that one clip can be given to whatever it is
/// played on: a JSON object of its "name" (the file's own name when it has none), "length",
/// "loop", "events" (`[{"time", "function", "text"}]`) and "curves" (`[{"path", "kind",
/// "property", "keys": [[time, value, in, out]]}]`), as a model's clip carries them in its
/// extras.
class AnimationClipFile {
public:
    /// Throws InvalidArgumentError naming `address` for a file that is not such a clip.
    static Ref<AnimationClip> Parse(std::string_view text, std::string_view address);
    /// Lets the asset store load ".anim" files as clips, whole on its workers.
    static void RegisterAssetKind();
};

} // namespace Engine
