#include "activities/catalogue/ActivityCatalogue.h"

#include "activities/ActivityConfigurations.h"

namespace Client::Activities {

void RegisterActivities() {
    using Factory = Entities::ActivityLauncher::ActivityConfigurationsFactory;
    Factory::ClearRegistrations();
    // One line for each game, in launcher order:
    //   Factory::Register<MushroomActivityConfiguration>(VexelActivityType::Mushroom);
}

} // namespace Client::Activities
