/*
 * Keeps one data record per area, maps areas to the asset keys of their scenes, and picks the
 * seasonal name of the hub's scene. Initialize has to run before Get, since the registry starts
 * empty and Get throws for an area it does not hold.
 */
#include "world/areas/StaticAreaData.h"

#include "AreaTables.h"
#include "assets/AssetKeys.h"

#include "engine/core/Clock.h"
#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/platform/Preferences.h"

namespace Client::Areas {

namespace {
std::map<AreaNames, Engine::Ref<Areas::AreaData>>& Registry() {
    static std::map<AreaNames, Engine::Ref<Areas::AreaData>> registry;
    return registry;
}
} // namespace

const std::map<AreaNames, Engine::Ref<AreaData>>& StaticAreaData::AreaData() { return Registry(); }

// The reference points into the record the registry holds, so it should not be kept across another
// Initialize, which drops the registry's records.
AreaData& StaticAreaData::Get(AreaNames area) {
    auto found = Registry().find(area);
    if (found == Registry().end())
        throw Engine::InvalidArgumentError("The given key '" + ToString(area) +
                                           "' was not present in the dictionary");
    return *found->second;
}

void StaticAreaData::Initialize() {
    auto& registry = Registry();
    registry.clear();
    const auto& classes = Generated::GeneratedAreaData();
    // Walking the enum rather than the class list makes a missing class show at set-up: each name
    // but Undefined must have one.
    for (const auto& member : Engine::EnumType::Of<AreaNames>().Members()) {
        auto area = static_cast<AreaNames>(member.Value);
        if (area == AreaNames::Undefined)
            continue;
        // The enum member's spelling is part of the lookup: Formal_Garden needs a class listed as
        // "Client.Areas.Generated.Formal_GardenAreaData". Renaming either side alone makes
        // Initialize throw.
        std::string name = "Client.Areas.Generated." + member.Name + "AreaData";
        auto found = std::find_if(classes.begin(), classes.end(), [&](auto& c) { return c.first == name; });
        if (found == classes.end())
            throw Engine::InvalidArgumentError("No class named " + name);
        registry[area] = found->second();
    }
}

// Several areas may share a scene, so a key does not lead back to a single area. A new area needs
// a case here, or asking for its key throws.
Engine::EnumKey AreaMaps::GetAssetKey(AreaNames areaName) {
    using Scenes = Client::Assets::Areas;
    switch (areaName) {
    case AreaNames::World: return Scenes::World;
    case AreaNames::Bedroom: return Scenes::Bedroom;
    case AreaNames::Kitchen: return Scenes::Kitchen;
    case AreaNames::FishingHole: return Scenes::FishingHole;
    case AreaNames::Observatory: return Scenes::Observatory;
    case AreaNames::Formal_Garden: return Scenes::FormalGarden;
    case AreaNames::MusicRoom: return Scenes::MusicRoom;
    // The tower is a part of the observatory's own scene.
    case AreaNames::Observatory_Tower: return Scenes::Observatory;
    case AreaNames::RobotStation: return Scenes::RobotStation;
    case AreaNames::Mushroom_World: return Scenes::MushroomWorld;
    case AreaNames::Mushroom_Greenhouse: return Scenes::MushroomGreenhouse;
    case AreaNames::Mushroom_Barn: return Scenes::MushroomBarn;
    case AreaNames::Mushroom_Beach: return Scenes::MushroomBeach;
    case AreaNames::Mushroom_Cave: return Scenes::MushroomCave;
    case AreaNames::Monster_Clouds: return Scenes::MonsterClouds;
    case AreaNames::Monster_Garden: return Scenes::MonsterGarden;
    case AreaNames::Monster_Kitchen: return Scenes::MonsterKitchen;
    case AreaNames::Monster_Lake: return Scenes::MonsterLake;
    case AreaNames::FishingHole_World: return Scenes::FishingHoleWorld;
    case AreaNames::FishingHole_Beach: return Scenes::FishingHoleBeach;
    case AreaNames::FishingHole_Cave: return Scenes::FishingHoleCave;
    case AreaNames::FishingHole_IceLake: return Scenes::FishingHoleIceLake;
    case AreaNames::OrvaneMartScene: return Client::Assets::Activities::OrvaneMart::OrvaneMartScene;
    default: break;
    }
    throw Engine::InvalidArgumentError(Engine::Format(
        "Scene name '{0}' does not correspond to a known scene - please ensure it's added to the {1} class",
        ToString(areaName), "AreaMaps"));
}

std::string EventCalendarManager::CheckCalenderForCorrectScene(const Areas::AreaData& areaData) {
    const std::tm local = Engine::Clock::LocalNow();
    // Each field gets its own decimal places, so stamps compare in order of time: 5 February 2019,
    // 09:07 gives 201902050907. The year counts from 1900 and the month from 0, hence the
    // additions; the LL factors keep the product from overflowing 32 bits.
    int64_t stamp = (local.tm_year + 1900) * 100000000LL + (local.tm_mon + 1) * 1000000LL +
                    local.tm_mday * 10000LL + local.tm_hour * 100LL + local.tm_min;
    return CheckCalenderForCorrectScene(areaData, stamp);
}

std::string EventCalendarManager::CheckCalenderForCorrectScene(const Areas::AreaData& areaData,
                                                               int64_t yyyymmddhhmm) {
    // Only the hub has a variant; the type of the record decides this, not its name.
    if (!dynamic_cast<const Generated::WorldAreaData*>(&areaData))
        return areaData.SceneName();
    // A stored value above zero chooses the variant whatever the date.
    if (Engine::Preferences::GetInt(ChineseNewYearEnabled, 0) > 0)
        return areaData.SceneName() + ".CNY";
    // Both bounds are midnight and exclusive.
    if (yyyymmddhhmm > 201901150000LL && yyyymmddhhmm < 201903050000LL)
        return areaData.SceneName() + ".CNY";
    return areaData.SceneName();
}

} // namespace Client::Areas
