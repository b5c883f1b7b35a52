#include "activities/ActivityConfigurations.h"

#include "engine/core/Enum.h"

namespace Client::Entities::ActivityLauncher {

namespace {
std::vector<std::pair<VexelActivityType, ActivityConfigurationsFactory::Maker>>& Makers() {
    static std::vector<std::pair<VexelActivityType, ActivityConfigurationsFactory::Maker>> makers;
    return makers;
}
Engine::Ref<ActivityConfigurations>& Current() {
    static Engine::Ref<ActivityConfigurations> current;
    return current;
}
} // namespace

void ActivityConfigurationsFactory::Register(VexelActivityType type, Maker maker) {
    for (auto& [registered, existing] : Makers())
        if (registered == type) {
            existing = std::move(maker);
            return;
        }
    Makers().emplace_back(type, std::move(maker));
}

void ActivityConfigurationsFactory::ClearRegistrations() { Makers().clear(); }

ActivityConfigurationsFactory::Entries ActivityConfigurationsFactory::Create() {
    Entries entries;
    for (const auto& [type, maker] : Makers())
        entries.emplace_back(type, maker());
    return entries;
}

void ActivityConfigurations::Initialise() {
    auto registry = Engine::New<ActivityConfigurations>();
    registry->_collection = ActivityConfigurationsFactory::Create();
    Current() = registry;
}

bool ActivityConfigurations::IsInitialised() noexcept { return static_cast<bool>(Current()); }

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
    if (auto configuration = TryGet(type))
        return *configuration;
    throw Engine::InvalidOperationError(
        "ActivityConfiguration for " + Engine::EnumName(type) +
        " does not exist or is not registered in ActivityConfigurationsFactory");
}

} // namespace Client::Entities::ActivityLauncher
