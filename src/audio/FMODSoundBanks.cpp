/*
 * Keeps one program-wide map from a sound-event key to its parsed identifier and bank. Get and Add
 * both reach it through FMODEvents, so either can set off the build by the registered builder.
 * SetBuilder must therefore run before a lookup that relies on the builder's entries.
 */
#include "audio/FMODSoundBanks.h"

namespace Client::FMOD {

namespace {
void (*Builder)() = nullptr;
bool Built = false;
} // namespace

Engine::Sound::Guid FMODSoundBanks::MainBusGUID;

std::unordered_map<Engine::EnumKey, FMODSoundBanks::Entry>& FMODSoundBanks::FMODEvents() {
    static std::unordered_map<Engine::EnumKey, Entry> events;
    if (!Built && Builder) {
        // Set before the builder runs, because an Add made by the builder comes back through
        // FMODEvents and would start the build again.
        Built = true;
        // A map that already holds entries is left as it is, so a builder registered late causes
        // no duplicate-key failure.
        if (events.empty())
            Builder();
    }
    return events;
}

const FMODSoundBanks::Entry& FMODSoundBanks::Get(const Engine::EnumKey& key) {
    auto& events = FMODEvents();
    auto it = events.find(key);
    if (it == events.end())
        throw Engine::InvalidArgumentError("The given key '" + key.TypeQualified() +
                                           "' was not present in the dictionary.");
    return it->second;
}

void FMODSoundBanks::Add(const Engine::EnumKey& key, std::string_view guid, const Engine::EnumKey& bank) {
    auto id = Engine::Sound::Guid::Parse(guid);
    if (!id)
        throw Engine::InvalidArgumentError("Malformed GUID data: '" + std::string(guid) + "'");
    if (!FMODEvents().emplace(key, Entry(*id, bank)).second)
        throw Engine::InvalidArgumentError("An item with the same key has already been added. Key: " +
                                           key.TypeQualified());
}

void FMODSoundBanks::SetBuilder(void (*builder)()) {
    Builder = builder;
    Built = false;
}

} // namespace Client::FMOD
