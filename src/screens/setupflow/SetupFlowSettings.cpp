/*
 * Turns the JSON text into the two country tables in one pass. Entries keep their authored order
 * and duplicates are not filtered. Any failure leaves by exception, so a caller never receives
 * half-filled settings.
 */
#include "screens/setupflow/SetupFlowSettings.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"

#include <nlohmann/json.hpp>

namespace Client::Screens::SetupFlow {

SetupFlowSettings SetupFlowSettings::Parse(std::string_view json) {
    SetupFlowSettings settings;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
        // An absent table counts as empty, but inside an entry both fields are required: at()
        // throws when one is missing.
        for (const auto& entry : document.value("AuthPromptLocalisationMapping", nlohmann::json::array()))
            settings.AuthPromptLocalisationMapping.push_back(
                {entry.at("CountryCode").get<std::string>(), entry.at("LocalisationKey").get<std::string>()});
        for (const auto& entry :
             document.value("AutoSelectTeachingCultureMapping", nlohmann::json::array())) {
            auto name = entry.at("TeachingCulture").get<std::string>();
            // The name has to match an enumerator; an unknown one stops the whole parse instead of
            // falling back to the default culture.
            auto culture = Engine::TryParseEnum<Tech::Localisation::TeachingCulture>(name);
            if (!culture)
                throw Engine::InvalidArgumentError("Unknown teaching culture " + name +
                                                   " in the set-up settings");
            settings.AutoSelectTeachingCultureMapping.push_back(
                {entry.at("CountryCode").get<std::string>(), *culture});
        }
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors, missing fields and values of the wrong type all derive from this JSON
        // exception, so callers have a single error type to handle.
        throw Engine::InvalidArgumentError(std::string("The set-up settings are not readable: ") +
                                           error.what());
    }
    return settings;
}

} // namespace Client::Screens::SetupFlow
