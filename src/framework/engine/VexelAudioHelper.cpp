/*
 * Resolves audio keys to file paths and reports clip lengths through a future. The path lookup
 * answers at once and logs its failures, while the duration is filled in by a callback when the
 * clip's load future is deleted.
 */
#include "framework/engine/VexelAudioHelper.h"

#include "framework/assets/Asset.h"
#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"

#include <climits>
#include <cmath>

namespace Tech::Vexel::Audio {

std::string VexelAudioHelper::GetAudioPath(const std::optional<Engine::EnumKey>& audio) {
    if (!audio || audio->Empty()) {
        General::Log::Error("Can't find audio as it's null!");
        return {};
    }
    std::string address;
    // Only this one error becomes an empty address, which the check below reports; others pass to
    // the caller.
    try {
        address = Assets::Asset::GetMapping<Engine::Sound::AudioClip>(*audio, true);
    } catch (const Engine::InvalidOperationError&) {
        address.clear(); // the key has paths, none of them audio
    }
    if (address.empty()) {
        General::Log::Error("Can't find audio!");
        return {};
    }
    auto file = Engine::AssetStore::FileOf(address);
    if (!file) {
        General::Log::Error("Can't find audio at path: " + address);
        return {};
    }
    return file->string();
}

Engine::Ref<Flow::Future<int>> VexelAudioHelper::GetDurationForAudioClip(const Engine::EnumKey& clipKey) {
    return GetDurationForAudioClip_Vexel(clipKey);
}

Engine::Ref<Flow::Future<int>>
VexelAudioHelper::GetDurationForAudioClip_Vexel(const Engine::EnumKey& clipKey) {
    auto length = Engine::New<Flow::Future<int>>("");
    auto clip = Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(clipKey, nullptr);
    clip->Deleted.Add(length.Get(), [length, clip](Flow::Transient&) {
        if (length->IsDeleted())
            return;
        if (!clip->Available() || !clip->Value()) {
            // Deleting the future without a value releases whoever waits on it.
            length->Delete();
            return;
        }
        double ms = std::trunc(double(clip->Value()->Length()) * 1000.0);
        // A clip of 1.2345 seconds gives 1234. The clamp comes before the cast because converting
        // an out-of-range double to int is undefined.
        length->SetValue(int(std::clamp(ms, double(INT_MIN), double(INT_MAX))));
    });
    return length;
}

} // namespace Tech::Vexel::Audio
