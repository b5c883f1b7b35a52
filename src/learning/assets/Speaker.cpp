/*
 * Translates between curriculum speakers and voice-over groups by comparing enumerator names,
 * never numbers, and tells which groups are localised. Renaming an enumerator on either side
 * therefore changes the mapping without a compile error. The localisation check for a speaker
 * first goes through ToVexelType, so None counts as the narrator and a speaker without a group
 * throws.
 */
#include "learning/assets/Speaker.h"

#include "curriculum/Errors.h"

#include "engine/core/Enum.h"

#include <string>

namespace GameWorld::Learning::Assets {

using Orvane::Curriculum::Data::ArgumentOutOfRangeError;

VoiceOverGroup Speaker::ToVexelType(CurriculumSpeaker speaker) {
    if (speaker == CurriculumSpeaker::Narrator || speaker == CurriculumSpeaker::None)
        return VoiceOverGroup::Narrator;
    // Looks the name up again and demands the same number back, so a value that is no declared
    // speaker is refused. A declared speaker whose name matches no group also ends in the error
    // below.
    auto name = Engine::EnumType::Of<CurriculumSpeaker>().ValueOf(Engine::EnumName(speaker));
    if (name && *name == static_cast<int64_t>(speaker))
        if (auto group = Engine::TryParseEnum<VoiceOverGroup>(Engine::EnumName(speaker)))
            return *group;
    throw ArgumentOutOfRangeError("Specified argument was out of the range of valid values. (Parameter "
                                  "'speaker') Actual value was " +
                                  std::to_string(static_cast<int>(speaker)) + ".");
}

// Does not undo ToVexelType for None, which becomes Narrator there and stays Narrator on the way
// back.
Speaker::CurriculumSpeaker Speaker::ToCurriculumSpeaker(VoiceOverGroup type) {
    std::string name = Engine::EnumName(type);
    if (auto speaker = Engine::TryParseEnum<CurriculumSpeaker>(name);
        speaker && *speaker != CurriculumSpeaker::None)
        return *speaker;
    // The name belongs to a group but to no speaker, which is a normal answer and not an error.
    if (Engine::TryParseEnum<VoiceOverGroup>(name))
        return CurriculumSpeaker::None;
    throw ArgumentOutOfRangeError("Specified argument was out of the range of valid values. (Parameter "
                                  "'speaker') Actual value was " +
                                  std::to_string(static_cast<int>(type)) + ".");
}

bool Speaker::IsLocalised(VoiceOverGroup type) {
    switch (type) {
    case VoiceOverGroup::Ann:
    case VoiceOverGroup::Boy:
    case VoiceOverGroup::Crystal:
    case VoiceOverGroup::Daisy:
    case VoiceOverGroup::Dan:
    case VoiceOverGroup::Girl:
    case VoiceOverGroup::Jill:
    case VoiceOverGroup::Kim:
    case VoiceOverGroup::Mary:
    case VoiceOverGroup::Mel:
    case VoiceOverGroup::Narrator:
    case VoiceOverGroup::Olivia:
    case VoiceOverGroup::Robot:
    case VoiceOverGroup::Sam:
    case VoiceOverGroup::Student: return true;
    // A group added to the enum counts as not localised until it is listed above.
    default: return false;
    }
}

} // namespace GameWorld::Learning::Assets
