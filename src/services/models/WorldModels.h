/*
 * Declares further plain records, described for reflection like the shared ones, whose names the
 * using directive below brings in. WorldUser nests an optional Avatar and LearningJourney, so
 * either can be absent as a whole; TrackedElement also has a constructor that fills it in one
 * step.
 */
#pragma once

#include "services/models/SharedModels.h"

namespace Orvane::Wrenfold::World::API::Models::Shared {

using namespace Orvane::Wrenfold::API::Models::Shared;

struct LearningJourney {
    std::vector<Guid> InstanceIds;
    std::vector<Guid> ActivityDataSources;
    DateTime CreatedAt;
    bool Completed = false;
};
BOOST_DESCRIBE_STRUCT(LearningJourney, (), (InstanceIds, ActivityDataSources, CreatedAt, Completed))

struct WorldUser {
    Guid Id;
    std::optional<std::string> UserName, FullName, EnglishName;
    std::optional<Avatar> Avatar;
    // The empty braces give the enumerator whose value is zero, whatever its name.
    WorldFeatureLevel FeatureLevel{};
    std::optional<LearningJourney> LearningJourney;
    bool RequiresSurvey = false;
    // The qualified name keeps the type apart from the member of the same name. API is found as
    // World::API here, and its Shared namespace reaches Flags through the using directive above.
    API::Models::Shared::Flags Flags;
};
BOOST_DESCRIBE_STRUCT(WorldUser, (),
                      (Id, UserName, FullName, EnglishName, Avatar, FeatureLevel, LearningJourney,
                       RequiresSurvey, Flags))

struct TrackedElement {
    LearningCategory Category = LearningCategory::ReadUnderstandWord;
    std::optional<std::string> Key;
    int32_t EmbedPoints = 0;
    DateTime LastMaintained;
    // A plain flag here, although it shares its name with the struct above.
    bool LearningJourney = false;
    std::vector<bool> Results;

    // Must be declared, because the constructor below would otherwise remove the default one.
    TrackedElement() = default;
    // The parameter order differs from the field order: results come before learningJourney here,
    // but after it in the struct and its description.
    TrackedElement(LearningCategory category, std::string key, int32_t embedPoints, DateTime lastMaintained,
                   std::vector<bool> results, bool learningJourney)
        : Category(category), Key(std::move(key)), EmbedPoints(embedPoints), LastMaintained(lastMaintained),
          LearningJourney(learningJourney), Results(std::move(results)) {}
};
BOOST_DESCRIBE_STRUCT(TrackedElement, (),
                      (Category, Key, EmbedPoints, LastMaintained, LearningJourney, Results))

struct TrackedElementResult {
    LearningCategory Category = LearningCategory::ReadUnderstandWord;
    // A Guid, whereas TrackedElement holds its Key as optional text.
    Guid Key;
    bool Result = false;
};
BOOST_DESCRIBE_STRUCT(TrackedElementResult, (), (Category, Key, Result))

/// Key is the flag's number; numbers the client does not know are kept.
struct InGameFlag {
    int32_t Key = 0;
    int32_t Value = 0;
};
BOOST_DESCRIBE_STRUCT(InGameFlag, (), (Key, Value))

struct StickerbookEntry {
    std::optional<std::string> Key;
    int32_t Progression = 0;
    int32_t Page = 0;
    float PositionX = 0;
    float PositionY = 0;
    int32_t PanelOrder = 0;
};
BOOST_DESCRIBE_STRUCT(StickerbookEntry, (), (Key, Progression, Page, PositionX, PositionY, PanelOrder))

struct StoryThread {
    Guid StoryThreadId;
    Guid StoryPointId;
    StoryState State = StoryState::NotStarted;
};
BOOST_DESCRIBE_STRUCT(StoryThread, (), (StoryThreadId, StoryPointId, State))

struct Outfit {
    std::optional<std::string> OutfitKey;
};
BOOST_DESCRIBE_STRUCT(Outfit, (), (OutfitKey))

struct DailyStatistic {
    std::optional<std::string> Key;
    int64_t Amount = 0;
};
BOOST_DESCRIBE_STRUCT(DailyStatistic, (), (Key, Amount))

} // namespace Orvane::Wrenfold::World::API::Models::Shared
