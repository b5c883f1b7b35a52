/*
 * Derives the animals' written names from the enumerators and matches words back to them, so
 * renaming an enumerator changes both directions.
 */
#include "activities/countingsheep/AnimalType.h"

#include "framework/general/StringUtility.h"

#include "engine/core/Enum.h"

#include <algorithm>
#include <cctype>

namespace Client::Activities::Activities2D::CountingSheep::Physicals {

const std::vector<AnimalType>& AnimalTypeExtensions::All() {
    static const std::vector<AnimalType> all = [] {
        std::vector<AnimalType> kinds;
        // The values must run from 0 to Crocodile without a gap; a kind added after Crocodile is
        // left out until this bound moves.
        for (int32_t i = 0; i <= static_cast<int32_t>(AnimalType::Crocodile); ++i)
            kinds.push_back(static_cast<AnimalType>(i));
        return kinds;
    }();
    return all;
}

std::string AnimalTypeExtensions::GetAnimalName(AnimalType type) {
    std::string name(Engine::EnumName(type));
    // The unsigned char matters because std::tolower is undefined for negative values other than
    // EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::string AnimalTypeExtensions::GetAnimalNamePlural(AnimalType type) {
    if (type == AnimalType::Sheep)
        return "sheep";
    return GetAnimalName(type) + "s";
}

std::optional<AnimalType> AnimalTypeExtensions::FromWord(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // The text "cow" becomes "Cow" and gives AnimalType::Cow, while a text that names no
    // enumerator gives none.
    return Engine::TryParseEnum<AnimalType>(Tech::General::StringUtility::Capitalize(text));
}

} // namespace Client::Activities::Activities2D::CountingSheep::Physicals
