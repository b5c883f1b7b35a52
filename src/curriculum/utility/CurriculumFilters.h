#pragma once
#include "curriculum/CurriculumDocuments.h"
#include "curriculum/objects/CurriculumObjects.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_set>

namespace Orvane::Curriculum::Data::Utility {

/// Which (activity type, learning element) pairs are available: one "{type}#{id}" key each.
class CurriculumFilterHashSet {
public:
    static constexpr bool UseCompressedIds = false;
    static std::string ToHashKey(VexelActivityType activityType, const DocumentID& element);
    /// False when the pair was already there.
    bool Add(VexelActivityType activityType, const DocumentID& element);
    bool Contains(VexelActivityType activityType, const DocumentID& element) const;
    /// Throws FormatError when the first piece is not a number.
    static std::pair<int32_t, std::string> FromHashSetKey(std::string_view key);
    bool AddKey(std::string key) { return _keys.insert(std::move(key)).second; }
    /// Reads the set from its stored form: a binary object stream whose root object is the set,
    /// with its keys in a string array member "Elements". Throws FormatError, naming what is
    /// wrong and where, for any other stream.
    static CurriculumFilterHashSet FromObjectStream(std::span<const uint8_t> bytes);
    const std::unordered_set<std::string>& Keys() const noexcept { return _keys; }
    /// Every key of each is in the other.
    static bool ContentsMatch(const CurriculumFilterHashSet& a, const CurriculumFilterHashSet& b) {
        return a._keys == b._keys;
    }

private:
    std::unordered_set<std::string> _keys;
};

/// Walks of a course's levels and lessons, and the resolution of link lists.
struct ExtensionMethods {
    /// The leaf levels, depth first.
    static std::vector<Engine::Ref<Documents::LevelDocument>>
    GetAllLevels(const Documents::CourseDocument& course);
    /// Every sub-level's lessons first, then the level's own.
    static std::vector<Engine::Ref<Documents::LessonDocument>>
    GetAllLessons(const Documents::LevelDocument& level);
    static std::vector<Engine::Ref<Documents::LessonDocument>>
    GetAllLessons(const Documents::CourseDocument& course);
    /// The linked documents in order; an entry is empty where a link does not resolve.
    template <class T>
    static std::vector<Engine::Ref<T>> AsObjectList(const std::vector<Documents::Link<T>>& links) {
        std::vector<Engine::Ref<T>> documents;
        for (const auto& link : links)
            documents.push_back(link ? link->Get() : Engine::Ref<T>());
        return documents;
    }
};

/// Run-time words by topic or phonics level.
struct CurriculumWordCollectionExtensions {
    static std::vector<Engine::Ref<Objects::CurriculumWord>>
    GetByTopic(const std::vector<Engine::Ref<Objects::CurriculumWord>>& words, WrenfoldTopic topic);
    static std::vector<Engine::Ref<Objects::CurriculumWord>>
    GetByPhonicsLevel(const std::vector<Engine::Ref<Objects::CurriculumWord>>& words,
                      WrenfoldPhonicsLevel phonicsLevel);
};

} // namespace Orvane::Curriculum::Data::Utility
