#pragma once

namespace Client {

/// The child's switches for sound effects and music, kept as stored preferences and applied to
/// the sound system. A change made before the sound system is ready is applied once it is.
class AudioSetting {
public:
    static constexpr const char* SfxKey = "sound_enabled";
    static constexpr const char* MusicKey = "music_enabled";

    /// Makes the instance and applies the stored switches (both on when nothing is stored).
    static void Create();
    /// The instance made by Create; the state is static, so any instance behaves the same.
    static AudioSetting& Instance();

    bool SFXEnabled() const { return _sfxEnabled; }
    void SetSFXEnabled(bool enabled);
    bool BGMEnabled() const { return _bgmEnabled; }
    void SetBGMEnabled(bool enabled);

    static void UpdateFMODSFXMutedState(bool muted);
    static void UpdateFMODMusicMutedState(bool muted);

private:
    static inline bool _sfxEnabled = false;
    static inline bool _bgmEnabled = false;
};

} // namespace Client
