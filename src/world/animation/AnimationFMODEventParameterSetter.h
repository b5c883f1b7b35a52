#pragma once

#include "audio/FMODEvent.h"
#include "audio/FMODEventDict.h"

#include <optional>
#include <vector>

namespace Client::Physicals {

/// Sets the parameters a sound table lists on a sound it plays: fixed numbers, or values the
/// running game supplies (the languages, the walking speed, the ground underfoot).
class AnimationFMODEventParameterSetter {
public:
    using Parameters = std::optional<std::vector<FMOD::FMODEventDict::Parameter>>;

    /// None for a missing or empty list.
    static Tech::FMOD::FMODEvent::SetParamFunc CreateSetParameterFunc(const Parameters& parameters);
    static void SetParameter(Tech::FMOD::FMODEvent& event, const Parameters& parameters);
    /// A value whose source is missing (no area, no animator) is left unset.
    static void SetParameterRuntimeValue(Tech::FMOD::FMODEvent& event,
                                         const FMOD::FMODEventDict::Parameter& parameter);
};

} // namespace Client::Physicals
