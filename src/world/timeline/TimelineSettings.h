#pragma once

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/timeline/TimelineAsset.h"

#include <string>
#include <string_view>

namespace Client::Timeline {

/// Typed reading of the settings a game track's clip carries by name; a value that does not
/// read is an error naming the clip and the setting.
class TimelineSettings {
public:
    explicit TimelineSettings(const Engine::TimelineClip& clip) : _clip(clip) {}

    std::string Text(std::string_view name, std::string fallback = {}) const;
    bool Bool(std::string_view name, bool fallback) const;
    int32_t Int(std::string_view name, int32_t fallback) const;
    float Float(std::string_view name, float fallback) const;
    /// Four numbers, "r,g,b,a", each 0 to 1.
    Engine::Color Colour(std::string_view name, Engine::Color fallback) const;
    template <class E>
    E Enum(std::string_view name, E fallback) const {
        auto found = _clip.settings.find(name);
        if (found == _clip.settings.end())
            return fallback;
        if (auto value = Engine::TryParseEnum<E>(found->second))
            return *value;
        Fail(name, found->second);
    }

private:
    [[noreturn]] void Fail(std::string_view name, const std::string& value) const;
    const Engine::TimelineClip& _clip;
};

} // namespace Client::Timeline
