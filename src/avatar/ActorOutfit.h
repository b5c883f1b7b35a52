#pragma once

#include "avatar/StudentData.h"

#include "world/data/ActorNames.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Client::CharacterCustomization {

/// The fixed looks of the named characters, each with its home area. The looks are shared:
/// a change made through one is seen by every later user of that character.
class ActorOutfit {
public:
    using Look = std::shared_ptr<Physicals::StudentData>;

    /// Replaces the table with a JSON document: an object whose "Looks" array holds one
    /// custom-outfit object per character with its "Actor". Garments are checked against the
    /// catalogue, so load that first. Throws InvalidOperationError, keeping the old table.
    static void Load(std::string_view json);
    static void LoadFile(const std::string& path);

    /// The table in its fixed order.
    static const std::vector<std::pair<Stories::ActorNames, Look>>& ActorOutfitData();
    /// A named character's own look; for anyone else a new look named after them, of the given
    /// gender or a coin's toss, with random looks and hat and the default garments.
    static Look Get(Stories::ActorNames actor, std::optional<Orvane::Wrenfold::Shared::Gender> gender = {});
};

} // namespace Client::CharacterCustomization
