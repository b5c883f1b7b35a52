#pragma once

#include "engine/sound/AudioClip.h"
#include "framework/assets/Asset.h"

namespace Tech::Vexel::Assets {

/// Audio clips load by key from the files the audio asset kinds read.
template <>
struct AssetPathRule<Engine::Sound::AudioClip> {
    static constexpr bool Known = true;
    static std::span<const std::string_view> Suffixes() {
        static constexpr std::string_view s[] = {".ogg", ".wav", ".flac"};
        return s;
    }
};

} // namespace Tech::Vexel::Assets
