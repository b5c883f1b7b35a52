/*
 * Turns the makers that games register into one fixed-order registry of configurations and answers
 * lookups by activity type. Register fills a process-wide list of makers; Initialise has Create
 * run them, stores the results in a new registry object and makes that the current one.
 * GetInstance then hands out the current registry, where Get and TryGet search its entries.
 * Registrations must come before Initialise, because a maker added later does not reach a registry
 * that is already built.
 */
#include "activities/ActivityConfigurations.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"

#include <algorithm>

namespace Client::Entities::ActivityLauncher {

namespace {
using V = VexelActivityType;
/// The registry's order.
constexpr VexelActivityType RegistryOrder[] = {
    V::Mushroom,         V::Fishing,
    V::Storybook,        V::Storybook2,
    V::Battle,           V::Songs,
    V::BalloonPop,       V::CountingSheep,
    V::ByeByeSong,       V::MiniMemory,
    V::MatchMaster,      V::MemoryMatch,
    V::MindfulBreathing, V::NumberMatchUps,
    V::GrowthMindset,    V::RobotTalk,
    V::NurseryRhyme,     V::SameAndDifferent,
    V::ShapeMatch,       V::SortIt,
    V::FinishThePattern, V::Firework,
    V::Drawing,          V::MatchUp,
    V::ShadowMatch,      V::LetterMatch,
    V::LanguageCheck,    V::LetsCount,
    V::RollCall,         V::PhonicsRevision,
    V::SoundSort,        V::FlashPhonics,
    V::AlphabetPhonics,  V::LiveStorybook,
    V::LiveVideo,        V::CountThemAll,
    V::PhonicsCheck,     V::WordbuildingCheck,
    V::ThatsOdd,         V::Find5,
    V::PictureReveal,    V::TrickyCards,
    V::VocabCheck,       V::WordTwister,
    V::RaceToFind,       V::SoundMatch,
    V::WhoIsIt,          V::BuildThePicture,
    V::MatrixMatch,      V::SortItOut,
    V::MotionMatch,      V::ScoreMore,
    V::OrvaneMart,
};

// A static inside a function is built on the first call, so Register works however early in
// start-up it is called.
std::vector<std::pair<VexelActivityType, ActivityConfigurationsFactory::Maker>>& Makers() {
    // The games' registrations, made once when each game's library registers.
    static std::vector<std::pair<VexelActivityType, ActivityConfigurationsFactory::Maker>> makers;
    return makers;
}
Engine::Ref<ActivityConfigurations>& Current() {
    // The registry the process made from the registrations at start-up; read by every run, written by none.
    static Engine::Ref<ActivityConfigurations> current;
    return current;
}
} // namespace

std::span<const VexelActivityType> ActivityConfigurationsFactory::Order() { return RegistryOrder; }

void ActivityConfigurationsFactory::Register(VexelActivityType type, Maker maker) {
    // Create walks only RegistryOrder, so a type outside it would be stored here and then silently
    // never made; refusing it shows the mistake at registration.
    if (std::find(std::begin(RegistryOrder), std::end(RegistryOrder), type) == std::end(RegistryOrder))
        throw Engine::InvalidArgumentError("The activity type " + Engine::EnumName(type) +
                                           " has no place in the activity registry");
    // Replacing in place keeps at most one maker per type, and so at most one entry per type in
    // what Create returns.
    for (auto& [registered, existing] : Makers())
        if (registered == type) {
            existing = std::move(maker);
            return;
        }
    Makers().emplace_back(type, std::move(maker));
}

void ActivityConfigurationsFactory::ClearRegistrations() { Makers().clear(); }

// The outer loop over RegistryOrder sets the order of the result: with Songs registered first and
// Fishing second, the entries come out as Fishing, Songs. A type with no maker is skipped and
// leaves no gap or empty entry.
ActivityConfigurationsFactory::Entries ActivityConfigurationsFactory::Create() {
    Entries entries;
    for (auto type : RegistryOrder)
        for (const auto& [registered, maker] : Makers())
            if (registered == type)
                entries.emplace_back(type, maker());
    return entries;
}

void ActivityConfigurations::Initialise() {
    auto registry = Engine::New<ActivityConfigurations>();
    registry->_collection = ActivityConfigurationsFactory::Create();
    // Assigned only once Create has returned, so a maker that throws leaves the previous registry
    // current.
    Current() = registry;
}

bool ActivityConfigurations::IsInitialised() noexcept { return static_cast<bool>(Current()); }

// Initialise and Reset both replace the reference held in Current(), so callers should ask again
// rather than keep the result across either of them.
ActivityConfigurations& ActivityConfigurations::GetInstance() {
    if (!Current())
        throw Engine::InvalidOperationError(
            "ActivityRegistration instance has not been initialised, please do so.");
    return *Current();
}

void ActivityConfigurations::Reset() { Current() = {}; }

Engine::Ref<ActivityConfiguration> ActivityConfigurations::TryGet(VexelActivityType type) const {
    for (const auto& [registered, configuration] : _collection)
        if (registered == type)
            return configuration;
    return {};
}

const ActivityConfiguration& ActivityConfigurations::Get(VexelActivityType type) const {
    // The local reference ends with this statement, but the entry in _collection still holds the
    // configuration, so the returned reference lasts as long as that entry. An entry whose maker
    // gave nothing ends in the throw below, like a missing one.
    if (auto configuration = TryGet(type))
        return *configuration;
    throw Engine::InvalidOperationError(
        "ActivityConfiguration for " + Engine::EnumName(type) +
        " does not exist or is not registered in ActivityConfigurationsFactory");
}

} // namespace Client::Entities::ActivityLauncher
