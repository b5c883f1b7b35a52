#include "learning/LearningElementToGuidJSONConverter.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Client::CurriculumJsonConverters {

using GameWorld::Learning::Core::Elements::ILearningElement;
using GameWorld::Learning::Core::Elements::LearningElementRef;

bool LearningElementToGuidJSONConverter::CanConvert(const std::type_info& type) {
    return type == typeid(ILearningElement) || type == typeid(LearningElementRef);
}

void LearningElementToGuidJSONConverter::WriteJson(nlohmann::json& out, const ILearningElement& element) {
    out = std::to_string(static_cast<int>(element.Category())) + " | " + element.ElementID().ToString();
}

LearningElementRef LearningElementToGuidJSONConverter::ReadJson(
    const nlohmann::json& in, const GameWorld::Learning::Core::ILearningElementRetriever& retriever) {
    if (!in.is_string())
        return {};
    const auto& text = in.get_ref<const std::string&>();
    auto bar = text.find(" | ");
    if (bar == std::string::npos)
        return {};
    int category = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + bar, category);
    if (error != std::errc() || end != text.data() + bar || category < 0 || category > 1)
        return {};
    try {
        return retriever.GetSafe(Orvane::Curriculum::Data::DocumentID(text.substr(bar + 3)),
                                 static_cast<Orvane::Wrenfold::Shared::LearningCategory>(category));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace Client::CurriculumJsonConverters
