#pragma once

#include "framework/assets/Asset.h"

namespace Engine {
class AnimationClip;
} // namespace Engine

namespace Tech::Vexel::Assets {

/// A clip of its own (".anim") loads by key; the few that load clips by key include this beside
/// the loader, which the many others use without knowing of clips.
template <>
struct AssetPathRule<Engine::AnimationClip> {
    static constexpr bool Known = true;
    static std::span<const std::string_view> Suffixes() {
        static constexpr std::string_view s[] = {".anim"};
        return s;
    }
};

} // namespace Tech::Vexel::Assets
