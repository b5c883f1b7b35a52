/*
 * Keeps two on/off switches in static flags, stores each change as a preference and passes the
 * inverse to the sound controller as a mute state. Both flags are false until Create reads the
 * preferences, so it has to run before the getters mean anything.
 */
#include "app/services/AudioSetting.h"

#include "audio/FMODController.h"
#include "services/accounts/PlayerPrefs.h"

namespace Client {

using Tech::Fernwick::PlayerPrefs;
using Tech::FMOD::FMODController;

namespace {

AudioSetting& TheInstance() {
    static AudioSetting instance;
    return instance;
}

/// Applies a switch now, or as soon as the sound system has started; the handler reads the
/// switch when it runs, so the latest change wins.
void ApplyWhenReady(bool (*enabled)(), void (*apply)(bool muted)) {
    if (FMODController::IsInitialised()) {
        apply(!enabled());
        return;
    }
    // Two changes before the start add two handlers, and both pass on the same final value.
    FMODController::OnInitialised().Add([enabled, apply] { apply(!enabled()); });
}

} // namespace

void AudioSetting::Create() {
    AudioSetting& instance = TheInstance();
    // The setter also writes the preference back, so a first run stores the default of true.
    instance.SetSFXEnabled(PlayerPrefs::GetBool(SfxKey, true));
    instance.SetBGMEnabled(PlayerPrefs::GetBool(MusicKey, true));
}

AudioSetting& AudioSetting::Instance() { return TheInstance(); }

void AudioSetting::SetSFXEnabled(bool enabled) {
    _sfxEnabled = enabled;
    PlayerPrefs::SetBool(SfxKey, enabled);
    ApplyWhenReady([] { return _sfxEnabled; }, &UpdateFMODSFXMutedState);
}

void AudioSetting::SetBGMEnabled(bool enabled) {
    _bgmEnabled = enabled;
    PlayerPrefs::SetBool(MusicKey, enabled);
    ApplyWhenReady([] { return _bgmEnabled; }, &UpdateFMODMusicMutedState);
}

void AudioSetting::UpdateFMODSFXMutedState(bool muted) {
    FMODController* controller = FMODController::Instance();
    // Without a controller nothing is applied, and a state that already matches is not set again.
    if (controller != nullptr && controller->IsSfxMuted != muted)
        controller->SetSfxMute(muted);
}

void AudioSetting::UpdateFMODMusicMutedState(bool muted) {
    FMODController* controller = FMODController::Instance();
    if (controller != nullptr && controller->IsMusicMuted != muted)
        controller->SetMusicMute(muted);
}

} // namespace Client
