#pragma once

namespace Engine::Sound {

/// Audio files as assets of the store: ".ogg", ".wav" and ".flac" load as an `AudioClip`, decoded
/// on a worker thread and named after the file; a built sound bank (".bank") loads as its bytes.
class SoundAssets {
public:
    /// Registers the audio kinds with the asset store; again replaces them.
    static void Register();
};

} // namespace Engine::Sound
