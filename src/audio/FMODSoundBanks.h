#pragma once

#include "audio/FMODTypes.h"

#include <unordered_map>

namespace Client::FMOD {

/// The catalogue: every sound-event key's event identifier and bank, and the master bus.
/// The generated catalogue fills it once, before first use; tests may add their own entries.
class FMODSoundBanks {
public:
    using Entry = Tech::General::Pair<Engine::Sound::Guid, Engine::EnumKey>;

    static Engine::Sound::Guid MainBusGUID;
    static std::unordered_map<Engine::EnumKey, Entry>& FMODEvents();

    /// Looks a key up; a key without an entry fails with the map's key-not-found error.
    static const Entry& Get(const Engine::EnumKey& key);
    /// Adds one entry; a key added twice fails.
    static void Add(const Engine::EnumKey& key, std::string_view guid, const Engine::EnumKey& bank);
    /// The generated catalogue's builder, registered by the generated code.
    static void SetBuilder(void (*builder)());
};

} // namespace Client::FMOD
