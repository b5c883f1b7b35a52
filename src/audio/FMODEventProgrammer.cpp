// Timeline markers, programmer sounds and the one-shot helpers of the sound event.

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "engine/core/Diagnostics.h"
#include "framework/flow/Timer.h"

#include <cstring>

namespace Tech::FMOD {

namespace {
// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty pattern matches everywhere and the loop would
// not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

// After the prefix, "Beat 1.2" becomes "Beat_1__2": one underscore stands for a blank, two for a
// dot.
std::string FMODEvent::RawMarkerNameToSafe(const std::string& rawMarkerName) {
    return MarkerPrefix + ReplaceAll(ReplaceAll(rawMarkerName, " ", "_"), ".", "__");
}

std::string FMODEvent::SafeMarkerNameToRaw(const std::string& safeMarkerName) {
    // The double underscore has to go before the single one, or each dot would come back as two
    // blanks. "Beat_1__2" turns into "Beat_1.2" and then "Beat 1.2".
    return ReplaceAll(ReplaceAll(ReplaceAll(safeMarkerName, MarkerPrefix, ""), "__", "."), "_", " ");
}

bool FMODEvent::CheckMarker(const std::string& rawMarker, const EnumKey& markerValue) {
    return RawMarkerNameToSafe(rawMarker) == markerValue.ToString();
}

// Builds one playable sound per entry of ProgrammerSoundsData, waiting where a clip must first be
// loaded by key. A failure costs only its own entry: the loop logs it or passes over it and goes
// on.
Flow::Routine FMODEvent::PrepareProgrammerSounds() {
    if (!_scope)
        throw Engine::Error("FMOD Events with programmer sounds must have a scope.");
    // Every slot exists from the start, so slot i belongs to entry i even when earlier entries
    // fail; a failed entry keeps its default Sound.
    _programmerSoundClips.assign(ProgrammerSoundsData.size(), Sound::Sound{});
    for (size_t i = 0; i < ProgrammerSoundsData.size(); ++i) {
        const auto& entry = ProgrammerSoundsData[i];
        Ref<Sound::AudioClip> clip;
        if (entry.IsAudioClip) {
            clip = std::get<Ref<Sound::AudioClip>>(entry.Data);
        } else if (ClipLoader) {
            auto future = ClipLoader(std::get<EnumKey>(entry.Data), _scope.Get());
            co_yield future;
            if (future->Available())
                clip = future->Value();
        }
        // The event may have been deleted during the wait above, so this is checked before any
        // sound is created for it.
        if (IsDeleted())
            co_return;
        if (!clip)
            continue;
        // PlayOneShot waits for this length. It comes from the first directly supplied clip whose
        // length is not zero; clips loaded by key do not set it.
        if (_firstProgrammerSoundLength == 0 && entry.IsAudioClip)
            _firstProgrammerSoundLength = clip->Length();
        const auto& samples = clip->Samples();
        Sound::CreateSoundInfo info;
        // The length is in bytes at four per sample, so 1000 samples give 4000.
        info.Length = uint32_t(samples.size() * 4);
        info.Channels = clip->Channels();
        info.DefaultFrequency = clip->Frequency();
        info.Format = 5;
        Sound::Sound sound;
        auto& core = FMODController::Instance()->CoreSystem();
        auto result = core.CreateSound("", Sound::SoundMode::OpenUser, info, &sound);
        if (result != Sound::Result::Ok) {
            LogError("[FMOD] Failed to load programmer sound with error: " + CodeName(result));
            continue;
        }
        void *ptr1 = nullptr, *ptr2 = nullptr;
        uint32_t len1 = 0, len2 = 0;
        // Lock may hand the buffer back as two separate stretches; len2 is zero when one covers it
        // all.
        result = sound.Lock(0, info.Length, &ptr1, &ptr2, &len1, &len2);
        if (result != Sound::Result::Ok) {
            LogError("[FMOD] Failed to lock programmer sound with error: " + CodeName(result));
            sound.Release();
            continue;
        }
        std::memcpy(ptr1, samples.data(), len1);
        // len1 counts bytes but the pointer steps in samples, hence the division: after a first
        // stretch of 3000 bytes the second begins at sample 750.
        if (len2)
            std::memcpy(ptr2, samples.data() + len1 / 4, len2);
        // Unlock needs the same pointers and lengths that Lock gave out.
        result = sound.Unlock(ptr1, ptr2, len1, len2);
        if (result != Sound::Result::Ok) {
            LogError("[FMOD] Failed to unlock programmer sound with error: " + CodeName(result));
            // The handle is still only in this local variable, so it has to be released before
            // moving on.
            sound.Release();
            continue;
        }
        // Stored only once the samples are written and unlocked, so a slot does not hold a
        // half-filled sound.
        _programmerSoundClips[i] = sound;
    }
}

// Wraps a single clip in the controller's programmer sound event and returns a future that is
// fulfilled when that event has finished loading. Callers must check Available() after waiting,
// because the future can end without an event.
Ref<Flow::Future<Ref<FMODEvent>>> FMODEvent::LoadProgrammerSound(Scope* scope,
                                                                 Ref<Sound::AudioClip> audioClip,
                                                                 Ref<ISoundTransform> transform,
                                                                 bool isOneShot) {
    auto future = scope->NewFuture<Ref<FMODEvent>>();
    auto* controller = FMODController::Instance();
    if (!controller) {
        // Before the sound system starts there is nothing to play on: the waiter is let go with
        // no event instead of following a missing controller.
        static bool said = false;
        // The static flag limits the warning to the first call that finds no controller.
        if (!said)
            Engine::Diagnostics::Report(Engine::Severity::Warning, "FMOD",
                                        "the sound system has not started; a programmer sound stays silent");
        said = true;
        future->Delete();
        return future;
    }
    auto event = Engine::New<FMODEvent>(controller->ProgrammerSoundEventKey, scope, isOneShot, false, true,
                                        std::move(transform), std::vector<Ref<Sound::AudioClip>>{audioClip});
    // The callback is handed to the event itself, so a strong reference to the event inside it
    // could keep the event alive through its own callback.
    Weak<Flow::Future<Ref<FMODEvent>>> weakFuture(future);
    Weak<FMODEvent> weakEvent(event);
    event->AddOnFinishedLoad([weakFuture, weakEvent] {
        // The waiter may have gone before loading ended; a deleted future is not given a value.
        if (auto* f = weakFuture.Get(); f && !f->IsDeleted())
            f->SetValue(Ref<FMODEvent>(weakEvent.Get()));
    });
    return future;
}

// Starts the sound and returns a timer for the first clip's length, so a coroutine that yields the
// result resumes when that time has passed. It throws unless the event is one-shot and has
// programmer sounds.
Ref<Flow::Transient> FMODEvent::PlayOneShot() {
    if (!_isOneShot)
        throw Engine::Error("You can only call Play One Shot on a one shot event! Please Load via "
                            "FMODEvent.LoadOneShotFMODEvent");
    if (!HasProgrammerSounds)
        throw Engine::Error("The specified fmod event does not have any programmer sounds defined!");
    Play(false);
    if (_scope)
        return _scope->NewTimerf(_firstProgrammerSoundLength);
    // This timer takes whole milliseconds, so a length of 2.5 becomes 2500.
    return Engine::New<Flow::Timer>(int64_t(_firstProgrammerSoundLength * 1000));
}

Ref<FMODEvent> FMODEvent::PlayOneShot(Scope* scope, EnumKey key, Ref<ISoundTransform> transform,
                                      SetParamFunc setParamFunc) {
    return Engine::New<FMODEvent>(key, scope, true, true, true, std::move(transform),
                                  std::move(setParamFunc));
}

// Ties the sound to the returned coroutine: deleting the coroutine deletes stopSignal, and the
// handler that PlayOneShotWithAudioClipFunc puts on the signal stops the event if it is still
// playing.
Ref<Flow::Coroutine> FMODEvent::PlayOneShotWithAudioClip(Scope* scope, Ref<Sound::AudioClip> audioClip,
                                                         Ref<ISoundTransform> transform) {
    auto stopSignal = scope->NewTransient();
    Ref<Scope> owner(scope);
    auto coro = scope->NewCoroutine([owner, audioClip, transform, stopSignal] {
        return PlayOneShotWithAudioClipFunc(owner, audioClip, transform, stopSignal);
    });
    coro->Deleted.Add(stopSignal.Get(), [signal = Weak<Flow::Transient>(stopSignal)](Flow::Transient&) {
        if (auto* s = signal.Get())
            s->Delete();
    });
    return coro;
}

// Passes no stop signal, so deleting the returned coroutine does not itself stop a sound that has
// started.
Ref<Flow::Coroutine> FMODEvent::PlayOneShotWithAudioClipNoAutoDelete(Scope* scope,
                                                                     Ref<Sound::AudioClip> audioClip) {
    Ref<Scope> owner(scope);
    return scope->NewCoroutine(
        [owner, audioClip] { return PlayOneShotWithAudioClipFunc(owner, audioClip, nullptr, nullptr); });
}

Ref<Flow::Coroutine> FMODEvent::PlayOneShotWithAsset(Scope* scope, EnumKey asset,
                                                     Ref<ISoundTransform> transform) {
    Ref<Scope> owner(scope);
    return scope->NewCoroutine(
        [owner, asset, transform] { return PlayOneShotWithAssetFunc(owner, asset, transform); });
}

// The parameters are taken by value so that they live in the coroutine's frame across its waits,
// after the lambda that started it has returned.
Flow::Routine FMODEvent::PlayOneShotWithAudioClipFunc(Ref<Scope> scope, Ref<Sound::AudioClip> audioClip,
                                                      Ref<ISoundTransform> transform,
                                                      Ref<Flow::Transient> stopSoundUponDeleted) {
    auto future = LoadProgrammerSound(scope.Get(), audioClip, transform, true);
    co_yield future;
    if (!future->Available())
        co_return;
    Ref<FMODEvent> event = future->Value();
    // The handler holds the event weakly, so the signal does not prolong the event's life.
    if (stopSoundUponDeleted)
        stopSoundUponDeleted->Deleted.Add(event.Get(), [weak = Weak<FMODEvent>(event)](Flow::Transient&) {
            if (auto* e = weak.Get(); e && e->IsPlaying())
                e->StopEvent();
        });
    co_yield event->PlayOneShot();
}

// Loads the clip by key and then runs the audio clip routine without a stop signal. With no
// ClipLoader set, or when the load yields nothing, it ends without playing.
Flow::Routine FMODEvent::PlayOneShotWithAssetFunc(Ref<Scope> scope, EnumKey assetKey,
                                                  Ref<ISoundTransform> transform) {
    if (!ClipLoader)
        co_return;
    auto future = ClipLoader(assetKey, scope.Get());
    co_yield future;
    if (!future->Available())
        co_return;
    co_yield PlayOneShotWithAudioClipFunc(scope, future->Value(), transform, nullptr);
}

} // namespace Tech::FMOD
