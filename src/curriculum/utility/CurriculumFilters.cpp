#include "curriculum/utility/CurriculumFilters.h"

#include "curriculum/Errors.h"

#include <charconv>

namespace Orvane::Curriculum::Data::Utility {

std::string CurriculumFilterHashSet::ToHashKey(VexelActivityType activityType, const DocumentID& element) {
    return std::to_string(static_cast<int32_t>(activityType)) + "#" + element.ToString();
}

bool CurriculumFilterHashSet::Add(VexelActivityType activityType, const DocumentID& element) {
    return AddKey(ToHashKey(activityType, element));
}

bool CurriculumFilterHashSet::Contains(VexelActivityType activityType, const DocumentID& element) const {
    return _keys.contains(ToHashKey(activityType, element));
}

std::pair<int32_t, std::string> CurriculumFilterHashSet::FromHashSetKey(std::string_view key) {
    size_t first = key.find('#');
    std::string_view number = key.substr(0, first);
    int32_t type = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), type);
    if (error != std::errc() || end != number.data() + number.size())
        throw FormatError("The input string '" + std::string(number) + "' was not in a correct format.");
    size_t last = key.rfind('#');
    return {type, std::string(last == std::string_view::npos ? key : key.substr(last + 1))};
}

std::vector<Engine::Ref<Documents::LevelDocument>>
ExtensionMethods::GetAllLevels(const Documents::CourseDocument& course) {
    std::vector<Engine::Ref<Documents::LevelDocument>> leaves;
    std::function<void(const Engine::Ref<Documents::LevelDocument>&)> visit = [&](const auto& level) {
        if (!level || !level->SubLevels || level->SubLevels->empty()) {
            leaves.push_back(level);
            return;
        }
        for (const auto& sub : *level->SubLevels)
            visit(sub ? sub->Get() : nullptr);
    };
    if (course.Levels)
        for (const auto& link : *course.Levels)
            visit(link ? link->Get() : nullptr);
    return leaves;
}

std::vector<Engine::Ref<Documents::LessonDocument>>
ExtensionMethods::GetAllLessons(const Documents::LevelDocument& level) {
    std::vector<Engine::Ref<Documents::LessonDocument>> lessons;
    if (level.SubLevels)
        for (const auto& link : *level.SubLevels)
            if (auto sub = link ? link->Get() : nullptr)
                for (auto& lesson : GetAllLessons(*sub))
                    lessons.push_back(lesson);
    if (level.Lessons)
        for (const auto& link : *level.Lessons)
            lessons.push_back(link ? link->Get() : nullptr);
    return lessons;
}

std::vector<Engine::Ref<Documents::LessonDocument>>
ExtensionMethods::GetAllLessons(const Documents::CourseDocument& course) {
    std::vector<Engine::Ref<Documents::LessonDocument>> lessons;
    if (course.Levels)
        for (const auto& link : *course.Levels)
            if (auto level = link ? link->Get() : nullptr)
                for (auto& lesson : GetAllLessons(*level))
                    lessons.push_back(lesson);
    return lessons;
}

std::vector<Engine::Ref<Objects::CurriculumWord>>
CurriculumWordCollectionExtensions::GetByTopic(const std::vector<Engine::Ref<Objects::CurriculumWord>>& words,
                                               WrenfoldTopic topic) {
    std::vector<Engine::Ref<Objects::CurriculumWord>> result;
    for (const auto& word : words)
        if (word && word->WrenfoldTopicList() &&
            std::find(word->WrenfoldTopicList()->begin(), word->WrenfoldTopicList()->end(), topic) !=
                word->WrenfoldTopicList()->end())
            result.push_back(word);
    return result;
}

std::vector<Engine::Ref<Objects::CurriculumWord>> CurriculumWordCollectionExtensions::GetByPhonicsLevel(
    const std::vector<Engine::Ref<Objects::CurriculumWord>>& words, WrenfoldPhonicsLevel phonicsLevel) {
    std::vector<Engine::Ref<Objects::CurriculumWord>> result;
    for (const auto& word : words)
        if (word && word->WrenfoldPhonicsLevelList() &&
            std::find(word->WrenfoldPhonicsLevelList()->begin(), word->WrenfoldPhonicsLevelList()->end(),
                      phonicsLevel) != word->WrenfoldPhonicsLevelList()->end())
            result.push_back(word);
    return result;
}

} // namespace Orvane::Curriculum::Data::Utility
