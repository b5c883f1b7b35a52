/*
 * Keeps the grid's asset key out of the template header, which then needs no asset include here.
 */
#include "screens/common/GridSelector.h"

#include "assets/Screens.h"

namespace Client::Screens::Common::GridSelector {

std::optional<Tech::Vexel::Assets::AssetKey> GridSelectorMouldKey() {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Popups::CultureSelector::GridSelector);
}

} // namespace Client::Screens::Common::GridSelector
