/*
 * Remembers one chosen place in AreaName and CustomAreaDetail and dresses the character to match
 * it. GetVariant tries the remembered choice, then the preset, then a random draw; the last two
 * write both fields, so later calls return the same place until Reset clears them. Initialise and
 * Reset yield the outfit routines, which do nothing unless a derived class overrides them.
 */
#include "activities/ActivityVariationExecutor.h"

#include "framework/general/Rand.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"

#include <algorithm>

namespace Client::Activities {

using Areas::AreaNames;
using Tech::Flow::Routine;

const Engine::Ref<CustomAreaDetail>& ActivityVariationExecutor::Find(const CustomAreaCollection& collection,
                                                                     AreaNames areaName) {
    auto found = std::ranges::find(collection, areaName, &CustomAreaCollection::value_type::first);
    if (found == collection.end())
        throw Engine::InvalidArgumentError("The activity cannot be played in " + Engine::EnumName(areaName));
    return found->second;
}

Routine ActivityVariationExecutor::UpdateNPCOutfit(std::string) { co_return; }

Routine ActivityVariationExecutor::RevertNPCOutfit() { co_return; }

Routine ActivityVariationExecutor::Initialise() {
    // The returned choice can be dropped, because the preset and random paths also store it in the
    // fields read below.
    if (!CustomAreaDetail)
        GetVariant();
    if (!CustomAreaDetail || !CustomAreaDetail->Variant)
        co_return;
    co_yield UpdateNPCOutfit(CustomAreaDetail->Variant->NPCOutfitTexture());
}

Routine ActivityVariationExecutor::SetCustomArea(AreaNames areaName) {
    AreaName = areaName;
    // Find returns a reference into the temporary collection, so the set-up must be copied within
    // this statement; a reference kept longer would dangle.
    CustomAreaDetail = Find(GetAreaCollection(), areaName);
    co_yield Initialise();
}

Routine ActivityVariationExecutor::Reset() {
    // The outfit is reverted while both fields still hold the place, so an override can read them.
    if (CustomAreaDetail && CustomAreaDetail->Variant)
        co_yield RevertNPCOutfit();
    CustomAreaDetail = {};
    AreaName = AreaNames::Undefined;
}

ActivityVariationExecutor::Choice
ActivityVariationExecutor::GetVariant(std::optional<AreaNames> areaToExclude) {
    Choice choice;
    if (GetCachedVariant(choice) || GetPresetVariant(choice))
        return choice;
    return GetRandomVariant(areaToExclude);
}

bool ActivityVariationExecutor::GetCachedVariant(Choice& choice) const {
    if (!CustomAreaDetail) {
        choice = {AreaNames::Undefined, {}};
        return false;
    }
    choice = {AreaName, CustomAreaDetail};
    return true;
}

bool ActivityVariationExecutor::GetPresetVariant(Choice& choice) {
    choice = {AreaNames::Undefined, {}};
    const AreaNames preset = SelectAreaNameByCustomLogic();
    if (preset == AreaNames::Undefined)
        return false;
    AreaName = preset;
    CustomAreaDetail = Find(GetAreaCollection(), preset);
    choice = {AreaName, CustomAreaDetail};
    return true;
}

ActivityVariationExecutor::Choice
ActivityVariationExecutor::GetRandomVariant(std::optional<AreaNames> areaToExclude) {
    const auto collection = GetAreaCollection();
    std::vector<Choice> exclusion;
    // With places A and B and B excluded, only A can be drawn; with a single place the exclusion
    // is ignored, as it would leave nothing to draw.
    if (collection.size() >= 2 && areaToExclude)
        exclusion.emplace_back(*areaToExclude, Find(collection, *areaToExclude));
    auto drawn = Tech::General::Rand::RandomItem(collection, exclusion);
    AreaName = drawn.first;
    CustomAreaDetail = drawn.second;
    return drawn;
}

} // namespace Client::Activities
