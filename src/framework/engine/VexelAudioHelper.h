#pragma once

#include "framework/flow/Future.h"

#include "engine/core/Enum.h"

#include <optional>
#include <string>

namespace Tech::Vexel::Audio {

/// Where an audio asset's file is and how long a clip lasts.
class VexelAudioHelper {
public:
    /// The full path of the file an audio key is mapped to; the empty text, with an error
    /// logged, for no key or a key with no audio path. A key the mappings lack is an
    /// InvalidArgumentError.
    static std::string GetAudioPath(const std::optional<Engine::EnumKey>& audio);
    /// The clip's length in whole milliseconds once it has loaded (without a scope). A clip that
    /// does not load ends the future without a value, so a waiter is never left hanging.
    static Engine::Ref<Flow::Future<int>> GetDurationForAudioClip(const Engine::EnumKey& clipKey);
    static Engine::Ref<Flow::Future<int>> GetDurationForAudioClip_Vexel(const Engine::EnumKey& clipKey);
    /// The platform has no other way to measure a file: always 0.
    static int GetDuration_Win32(const std::string& assetPath) { return 0; }
};

} // namespace Tech::Vexel::Audio
