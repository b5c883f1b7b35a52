#pragma once

#include "learning/assets/MappingInstances.h"

namespace Client::Activities {

/// What a game shows and plays for one word, as the word loader delivers it.
using GameWorld::Learning::Assets::WordAssets;

} // namespace Client::Activities
