/*
 * Teaches the asset store to turn audio file bytes into clips and to pass bank files through
 * undecoded.
 */
#include "engine/sound/SoundAssets.h"

#include "engine/assets/AssetStore.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/Pcm.h"

#include <filesystem>

namespace Engine::Sound {

namespace {

// The address only names the clip and the error: "sounds/door.ogg" gives a clip called "door".
Ref<Object> DecodeClip(std::string bytes, const std::string& address) {
    auto pcm = DecodeAudio({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (!pcm)
        throw AssetError(address, "is not an audio file that can be read");
    return New<AudioClip>(std::filesystem::path(address).stem().string(), std::move(pcm));
}

} // namespace

void SoundAssets::Register() {
    for (const char* extension : {".ogg", ".wav", ".flac"})
        AssetStore::RegisterKind(extension, DecodeClip);
    // Built banks go to the sound system as the bytes they are.
    AssetStore::RegisterKind(".bank", [](std::string bytes, const std::string&) -> Ref<Object> {
        // TextAsset is only a carrier here; LoadBankMemory is what checks the format.
        return New<TextAsset>(std::move(bytes));
    });
}

} // namespace Engine::Sound
