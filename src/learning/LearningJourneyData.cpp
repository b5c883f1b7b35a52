/*
 * Reads the saved learning journey into plain stops. Load gets the bytes and hands them to Parse,
 * which checks the shape strictly and throws at the first fault; Load turns that into a log entry
 * and an empty journey. Stored elements are resolved through the context's model, and just their
 * names are kept.
 */
#include "learning/LearningJourneyData.h"

#include "learning/LearningElementToGuidJSONConverter.h"

#include "framework/general/Log.h"

#include "engine/core/Errors.h"
#include "engine/platform/Storage.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Client::ClientProgression {

using Engine::InvalidArgumentError;

size_t LearningJourneyData::CurrentStop() const {
    // Completed stops after an open one do not matter: true, false, true gives 1. When none is
    // open, the distance to the end is the number of stops.
    auto open = std::find_if(Stops.begin(), Stops.end(), [](const Stop& stop) { return !stop.Completed; });
    return static_cast<size_t>(open - Stops.begin());
}

LearningJourneyData LearningJourneyData::Parse(std::string_view text,
                                               const LearningJourneyAdaptiveLearningContext& context) {
    nlohmann::json root;
    try {
        // The library's parse error is rethrown as InvalidArgumentError, the type used for the
        // shape errors below.
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw InvalidArgumentError(std::string("it is not JSON: ") + error.what());
    }
    if (!root.is_object())
        throw InvalidArgumentError("it is not an object");
    LearningJourneyData data;
    auto stops = root.find("Stops");
    // An object without "Stops" is a valid, empty journey, unlike one whose "Stops" has the wrong
    // type.
    if (stops == root.end())
        return data;
    if (!stops->is_array())
        throw InvalidArgumentError("\"Stops\" is not a list");
    for (size_t i = 0; i < stops->size(); ++i) {
        const auto& entry = (*stops)[i];
        // Messages count stops from 1, so index 0 is reported as "stop 1".
        auto where = "stop " + std::to_string(i + 1) + ": ";
        if (!entry.is_object())
            throw InvalidArgumentError(where + "it is not an object");
        Stop stop;
        // Each field may be absent and then keeps its default: level 1, no topic, not completed,
        // no words.
        auto level = entry.find("Level");
        if (level != entry.end()) {
            // The type is tested first, since get would throw the library's own error on text.
            // Accepted levels are 1 to 1000; 2.0 is refused because it is stored as a float.
            if (!level->is_number_integer() || level->get<long long>() < 1 || level->get<long long>() > 1000)
                throw InvalidArgumentError(where + "\"Level\" is not a number from 1");
            stop.Level = level->get<int>();
        }
        auto topic = entry.find("Topic");
        if (topic != entry.end()) {
            if (!topic->is_string())
                throw InvalidArgumentError(where + "\"Topic\" is not text");
            stop.Topic = topic->get<std::string>();
        }
        auto completed = entry.find("Completed");
        if (completed != entry.end()) {
            if (!completed->is_boolean())
                throw InvalidArgumentError(where + "\"Completed\" is not true or false");
            stop.Completed = completed->get<bool>();
        }
        auto elements = entry.find("LearningElements");
        if (elements != entry.end()) {
            if (!elements->is_array())
                throw InvalidArgumentError(where + "\"LearningElements\" is not a list");
            for (const auto& stored : *elements) {
                // A word the curriculum no longer has is dropped; the rest of the stop stands.
                auto element =
                    CurriculumJsonConverters::LearningElementToGuidJSONConverter::ReadJson(stored, context);
                if (!element)
                    continue;
                auto name = element->ElementName();
                // Elements of the same name, such as one word in both categories, give one entry,
                // placed where the name first occurs.
                if (!name.empty() &&
                    std::find(stop.Words.begin(), stop.Words.end(), name) == stop.Words.end())
                    stop.Words.push_back(std::move(name));
            }
        }
        // A stop is added only once it is fully read, and a throw in a later stop discards the
        // whole journey.
        data.Stops.push_back(std::move(stop));
    }
    return data;
}

std::filesystem::path LearningJourneyData::DefaultPath() { return Engine::Storage::DataFolder() / FileName; }

LearningJourneyData LearningJourneyData::Load(const LearningJourneyAdaptiveLearningContext& context,
                                              const std::filesystem::path& path) {
    auto file = path.empty() ? DefaultPath() : path;
    std::optional<std::string> bytes;
    try {
        bytes = Engine::Storage::ReadFile(file);
    } catch (const std::exception& error) {
        Tech::General::Log::Warning("The learning journey could not be read from " + file.string() + ": " +
                                    error.what() + "; it shows as empty");
        return {};
    }
    // No value means there is no save yet, which is normal and logged as information, not as a
    // warning.
    if (!bytes) {
        Tech::General::Log::Info("No learning journey is saved at " + file.string() + " yet");
        return {};
    }
    try {
        // Stops read before a fault are not kept: the journey is either whole or empty.
        return Parse(*bytes, context);
    } catch (const std::exception& error) {
        Tech::General::Log::Warning("The learning journey saved at " + file.string() + " is damaged (" +
                                    error.what() + "); it shows as empty");
        return {};
    }
}

} // namespace Client::ClientProgression
