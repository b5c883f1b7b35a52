#include "world/timeline/TimelineSettings.h"

#include "engine/core/Errors.h"

#include <charconv>
#include <vector>

namespace Client::Timeline {

std::string TimelineSettings::Text(std::string_view name, std::string fallback) const {
    auto found = _clip.settings.find(name);
    return found == _clip.settings.end() ? std::move(fallback) : found->second;
}

bool TimelineSettings::Bool(std::string_view name, bool fallback) const {
    auto found = _clip.settings.find(name);
    if (found == _clip.settings.end())
        return fallback;
    if (found->second == "true")
        return true;
    if (found->second == "false")
        return false;
    Fail(name, found->second);
}

int32_t TimelineSettings::Int(std::string_view name, int32_t fallback) const {
    auto found = _clip.settings.find(name);
    if (found == _clip.settings.end())
        return fallback;
    int32_t value = 0;
    const auto& text = found->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        Fail(name, text);
    return value;
}

float TimelineSettings::Float(std::string_view name, float fallback) const {
    auto found = _clip.settings.find(name);
    if (found == _clip.settings.end())
        return fallback;
    try {
        size_t used = 0;
        float value = std::stof(found->second, &used);
        if (used == found->second.size())
            return value;
    } catch (const std::exception&) {
    }
    Fail(name, found->second);
}

Engine::Color TimelineSettings::Colour(std::string_view name, Engine::Color fallback) const {
    auto found = _clip.settings.find(name);
    if (found == _clip.settings.end())
        return fallback;
    const std::string& text = found->second;
    std::vector<float> parts;
    for (size_t at = 0;;) {
        size_t comma = text.find(',', at);
        std::string piece = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        size_t used = 0;
        try {
            parts.push_back(std::stof(piece, &used));
        } catch (const std::logic_error&) {
            Fail(name, text);
        }
        if (used != piece.size())
            Fail(name, text);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    if (parts.size() != 3 && parts.size() != 4)
        Fail(name, text);
    return Engine::Color(parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 1.0f);
}

void TimelineSettings::Fail(std::string_view name, const std::string& value) const {
    throw Engine::InvalidArgumentError("The clip '" + _clip.displayName + "' has " + std::string(name) +
                                       " '" + value + "', which does not read");
}

} // namespace Client::Timeline
