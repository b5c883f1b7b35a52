#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace Engine {

class SceneObject;

/// Start-up of the timeline library, and what its audio tracks play through.
class Timeline {
public:
    /// "PlayableDirector" and "SignalReceiver" for templates, ".playable" documents for the
    /// asset store, and the engine's track kinds.
    static void RegisterComponentKinds();

    /// How an audio clip sounds: the sound layer above the engine installs these. Start gives
    /// a handle for the sound begun `offset` seconds in, for the director's object `at`; the
    /// others act on that handle.
    struct AudioPlayer {
        std::function<Ref<Object>(const std::string& sound, double offset, const SceneObject& at)> start;
        std::function<void(Object& handle)> stop;
        std::function<void(Object& handle, bool paused)> pause;
    };
    static void SetAudioPlayer(AudioPlayer player);
    static const AudioPlayer& GetAudioPlayer();
};

} // namespace Engine
