/*
 * Writes a learning element as a short text and looks it up again when reading. Only category and
 * identity are stored, so the mastery of an element read back is whatever the retriever's element
 * has. Input that cannot be resolved gives an empty reference, which callers must check for.
 */
#include "learning/LearningElementToGuidJSONConverter.h"

#include "engine/core/TrimBlanks.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string_view>

namespace Client::CurriculumJsonConverters {

using GameWorld::Learning::Core::Elements::ILearningElement;
using GameWorld::Learning::Core::Elements::LearningElementRef;

bool LearningElementToGuidJSONConverter::CanConvert(const std::type_info& type) {
    // Compares exact types, so a class derived from ILearningElement is not matched.
    return type == typeid(ILearningElement) || type == typeid(LearningElementRef);
}

void LearningElementToGuidJSONConverter::WriteJson(nlohmann::json& out, const ILearningElement& element) {
    out = std::to_string(static_cast<int>(element.Category())) + " | " + element.ElementID().ToString();
}

LearningElementRef LearningElementToGuidJSONConverter::ReadJson(
    const nlohmann::json& in, const GameWorld::Learning::Core::ILearningElementRetriever& retriever) {
    if (!in.is_string())
        return {};
    // The category and the identity either side of the bar, white space around them ignored.
    const auto& text = in.get_ref<const std::string&>();
    // The first bar splits the text; any later one stays in the identity.
    auto bar = text.find('|');
    if (bar == std::string::npos)
        return {};
    auto number = Engine::TrimBlanks(std::string_view(text).substr(0, bar));
    auto id = Engine::TrimBlanks(std::string_view(text).substr(bar + 1));
    int category = -1;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), category);
    // The number must be used up entirely: "1" passes, while "1x", "+1", "-1" and "2" are refused.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || category < 0 ||
        category > 1)
        return {};
    // An exception from building the identity or from the look-up counts as not found, so one bad
    // entry does not stop the caller's list.
    try {
        return retriever.GetSafe(Orvane::Curriculum::Data::DocumentID(std::string(id)),
                                 static_cast<Orvane::Wrenfold::Shared::LearningCategory>(category));
    } catch (const std::exception&) {
        return {};
    }
}

LearningElementRef LearningElementToGuidJSONConverter::ReadJson(
    const nlohmann::json& in, const ClientProgression::LearningJourneyAdaptiveLearningContext& context) {
    if (!context.AdaptiveLearning)
        return {};
    return ReadJson(in, context.AdaptiveLearning->GetLearningElementRetriever());
}

} // namespace Client::CurriculumJsonConverters
