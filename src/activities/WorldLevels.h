#pragma once

#include "learning/ProgressionLevel.h"

#include <array>

namespace Client::Entities::ProgressionLevels {

/// One of the world's eleven levels, read from its level document in the loaded curriculum.
class WorldLevel : public GameWorld::Progression::Core::ProgressionLevel {
public:
    /// Throws InvalidOperationError when the document is not loaded.
    WorldLevel(std::string key, Orvane::Curriculum::Data::DocumentID documentId)
        : Key(std::move(key)), _documentId(std::move(documentId)) {}

    const std::string Key;
    GameWorld::Progression::Core::Documents::Link<
        GameWorld::Progression::Core::Documents::Progression::ProgressionLevelDataDocument>
    GetProgressionLevelDataLink() const override;

protected:
    void OnUnlocked() override {}
    void OnCompleted() override {}

private:
    Orvane::Curriculum::Data::DocumentID _documentId;
};

/// The world's levels in teaching order, by key and level document.
struct WorldLevelDocument {
    const char* Key;
    const char* DocumentId;
};
inline constexpr std::array<WorldLevelDocument, 11> WorldLevelDocuments{{
    {"LevelA", "ba0273b2-525c-4e91-8e4d-fcd6161089d2"},
    {"LevelB", "13422053-a2a7-4ffc-a8af-66ee4f15005e"},
    {"LevelC", "5f6c50e6-432f-41a6-8fad-7f00406c51b4"},
    {"LevelD", "0b4d97d4-0ce3-42a0-87cc-66ba02d5f6a9"},
    {"LevelE", "f2d58278-437b-42de-b74b-7aab244b0f05"},
    {"LevelF", "17e2c87c-a0fc-47d2-bb88-2922cf1715bc"},
    {"LevelG", "a2920d2a-710c-46ba-a830-4d02638b3165"},
    {"LevelH", "413f135b-105a-4117-afa5-28a47d5e5bee"},
    {"LevelI", "e559cb4c-7e51-41ce-9514-04a4021cbc70"},
    {"MoversLevelA", "3df6662f-b96c-43ef-a92b-cf8cdff3a6a9"},
    {"MoversLevelB", "6675cbbc-361a-4798-8e56-17a436a029a0"},
}};

class LevelsFactory {
public:
    /// Eleven new levels in teaching order.
    static std::vector<Engine::Ref<GameWorld::Progression::Core::ProgressionLevel>> Create();
};

} // namespace Client::Entities::ProgressionLevels

namespace Client::Entities::ProgressionCourses {

/// Groups the levels into the courses of the world-progression document, in its order; a
/// level in two courses is the same object in both.
class CourseProgressionFactory {
public:
    static constexpr const char* WorldProgressionId = "4757634c-e6fa-4170-88eb-74548321b52a";
    static GameWorld::Progression::Core::CourseList
    Create(const std::vector<Engine::Ref<GameWorld::Progression::Core::ProgressionLevel>>& levels);
};

} // namespace Client::Entities::ProgressionCourses
