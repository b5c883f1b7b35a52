/*
 * Turns the build manifest's product into a configuration, whose factory then supplies the entry
 * flow and the curriculum load settings. The two editions differ in the collection they ask for
 * and in the additional data sources: only the game world names them, from the account's learning
 * journey.
 */
#include "app/startup/ProductConfiguration.h"

#include "app/startup/EntryFlows.h"

#include "services/accounts/Fernwick.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"

namespace Client::App {

std::unique_ptr<IProductEntryFlow> GameWorldProductFactory::CreateEntryFlow() {
    return std::make_unique<GameWorldEntryFlow>();
}

void GameWorldProductFactory::CreateCurriculumLoadSettings(
    Client::Teacher::Collection& collectionFlags,
    std::optional<std::vector<std::string>>& additionalDataSourcesIDs) {
    collectionFlags = Client::Teacher::Collection::GameWorld;
    // Cleared before the checks, so each early return leaves no value rather than whatever the
    // caller passed in.
    additionalDataSourcesIDs.reset();
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    if (!world || !world->Account || !*world->Account)
        return;
    const auto& journey = (*world->Account)->LearningJourney;
    // An empty list counts as no journey, so the caller gets either no value or at least one
    // identifier. Two sources give two strings in the same order.
    if (!journey || journey->ActivityDataSources.empty())
        return;
    std::vector<std::string> identifiers;
    for (const auto& id : journey->ActivityDataSources)
        identifiers.push_back(id.ToString());
    additionalDataSourcesIDs = std::move(identifiers);
}

std::unique_ptr<IProductEntryFlow> ClassroomProductFactory::CreateEntryFlow() {
    return std::make_unique<ClassroomEntryFlow>();
}

void ClassroomProductFactory::CreateCurriculumLoadSettings(
    Client::Teacher::Collection& collectionFlags,
    std::optional<std::vector<std::string>>& additionalDataSourcesIDs) {
    collectionFlags = Client::Teacher::Collection::Classroom;
    additionalDataSourcesIDs.reset();
}

std::shared_ptr<ProductConfiguration>
ProductConfigurationFactory::Create(const BuildManifest& buildManifest) {
    switch (buildManifest.Product) {
    case Client::Product::WrenfoldWorld: return std::make_shared<GameWorldProductConfiguration>();
    case Client::Product::WrenfoldTeacherPlatform: return std::make_shared<ClassroomProductConfiguration>();
    default: break;
    }
    // Reached by a product without a case above, so a caller never gets a null configuration.
    throw Engine::InvalidOperationError("No ProductConfiguration implemented for " +
                                        Engine::EnumName(buildManifest.Product));
}

} // namespace Client::App
