/*
 * Turns an area value into text through the enum helper.
 */
#include "world/data/AreaNames.h"

#include "engine/core/Enum.h"

namespace Client::Areas {

std::string ToString(AreaNames area) { return Engine::EnumName(area); }

} // namespace Client::Areas
