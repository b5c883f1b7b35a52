#pragma once

#include "world/areas/AreaData.h"

#include <map>

namespace Client::Areas {

/// The registry from area name to its world data, filled once at set-up.
class StaticAreaData {
public:
    static const std::map<AreaNames, Engine::Ref<AreaData>>& AreaData();
    /// The record of one area; a name without an entry is a key-not-found error.
    static Areas::AreaData& Get(AreaNames area);
    /// Makes one instance of each generated class, by its name; a second call starts afresh.
    static void Initialize();
};

/// The asset key of each area's scene.
class AreaMaps {
public:
    static Engine::EnumKey GetAssetKey(AreaNames areaName);
};

/// The seasonal variant of a scene's name.
class EventCalendarManager {
public:
    static constexpr const char* ChineseNewYearEnabled = "ChineseNewYearEnabled";
    static std::string CheckCalenderForCorrectScene(const Areas::AreaData& areaData);
    /// The same with the local date and time given as "yyyyMMddHHmm"-like numbers.
    static std::string CheckCalenderForCorrectScene(const Areas::AreaData& areaData, int64_t yyyymmddhhmm);
};

} // namespace Client::Areas
