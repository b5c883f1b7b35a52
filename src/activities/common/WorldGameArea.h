#pragma once

#include "world/data/AreaNames.h"

#include "framework/flow/Routine.h"

#include <string>

namespace Client::EditorWorldData {
class RuntimeObject;
}

namespace Client::Activities::Common {

/// A game played in one area of the world and started away from it (from a menu or the
/// driver) takes the child there first: this enters `area` at `spot` with a circle fade and
/// waits until the child stands in it with no transition left. `game` and `place` name both in
/// the error thrown when the area cannot be entered or is not reached within half a minute.
Tech::Flow::Routine TakeTheChildTo(Areas::AreaNames area, const EditorWorldData::RuntimeObject& spot,
                                   std::string game, std::string place);

} // namespace Client::Activities::Common
