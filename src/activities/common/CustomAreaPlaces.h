#pragma once

#include "activities/CustomAreaDetail.h"

#include "engine/core/Errors.h"

#include <string>
#include <string_view>
#include <vector>

namespace Client::Activities::Common {

/// The place of `area` among a game's places. Throws InvalidArgumentError naming `game` when
/// the game is not played there.
template <class Detail>
const Detail& FindAreaDetail(const std::vector<Detail>& details, Areas::AreaNames area,
                             std::string_view game) {
    for (const auto& detail : details)
        if (detail.Area == area)
            return detail;
    throw Engine::InvalidArgumentError("No " + std::string(game) + " in " + Engine::EnumName(area));
}

/// A game's places as the variation executor chooses among them, in the game's order; each a
/// copy of its own, so a run may change it without touching the game's list.
template <class Detail>
CustomAreaCollection ToAreaCollection(const std::vector<Detail>& details) {
    CustomAreaCollection collection;
    for (const auto& detail : details)
        collection.emplace_back(detail.Area, Engine::New<Detail>(detail));
    return collection;
}

} // namespace Client::Activities::Common
