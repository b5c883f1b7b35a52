#include "activities/firework/FireworkActivityData.h"
#include "activities/ActivityDataInterfaces.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Firework {

FireworkActivityData::FireworkActivityData(std::vector<ClozeGroupElement> clozeStructures)
    : ActivityData("Firework"), _clozeStructures(std::move(clozeStructures)) {
    std::erase_if(_clozeStructures, [](const ClozeGroupElement& element) { return !element; });
    if (_clozeStructures.empty())
        throw Engine::InvalidArgumentError("The fireworks need at least one sentence");
    _category = _clozeStructures.front()->Category();
}

// Games and loaders ask for its content by the names of its kind.
static_assert(IClozeStructures<FireworkActivityData>);

} // namespace Client::Activities::Firework
