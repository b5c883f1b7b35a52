/*
 * Turns a set of age-group flags into localised texts, a sort rank and an age range. Most results
 * rest on picking the youngest or oldest flag in the set, by two fixed orders, and mapping that
 * single flag. The localisation keys are built from the enumeration's own names.
 */
#include "app/widgets/AgeGroupExtension.h"

#include "app/localisation/LocalisationManager.h"

namespace Client::Extensions {

using Client::Localisation::LocalisationManager;

namespace {

bool Has(AgeGroup group, AgeGroup flag) {
    return (static_cast<int32_t>(group) & static_cast<int32_t>(flag)) != 0;
}

// Ordered by age, not by number: AgeGroup4 is the youngest. `OldestFirst` must stay its exact
// reverse.
constexpr AgeGroup YoungestFirst[] = {AgeGroup::AgeGroup4, AgeGroup::AgeGroup1, AgeGroup::AgeGroup2,
                                      AgeGroup::AgeGroup3};
constexpr AgeGroup OldestFirst[] = {AgeGroup::AgeGroup3, AgeGroup::AgeGroup2, AgeGroup::AgeGroup1,
                                    AgeGroup::AgeGroup4};

} // namespace

// `All` is caught first; otherwise its flags would be listed one by one.
std::string AgeGroupExtension::Name(AgeGroup group) {
    switch (group) {
    case AgeGroup::None: return "None";
    case AgeGroup::All: return "All";
    default: break;
    }
    std::string text;
    // Listed by number, not by age: AgeGroup4 with AgeGroup1 gives "AgeGroup1, AgeGroup4".
    // Combined texts serve as localisation keys, so the order and separator matter.
    for (AgeGroup flag : {AgeGroup::AgeGroup1, AgeGroup::AgeGroup2, AgeGroup::AgeGroup3, AgeGroup::AgeGroup4})
        if (Has(group, flag))
            text += (text.empty() ? "AgeGroup" : ", AgeGroup") +
                    std::to_string(flag == AgeGroup::AgeGroup1   ? 1
                                   : flag == AgeGroup::AgeGroup2 ? 2
                                   : flag == AgeGroup::AgeGroup3 ? 3
                                                                 : 4);
    // A value with none of the four flags gives its number.
    return text.empty() ? std::to_string(static_cast<int32_t>(group)) : text;
}

std::string AgeGroupExtension::UserFriendlyString(AgeGroup group) {
    if (group == AgeGroup::None)
        return LocalisationManager::GetLocalisation("MyClasses/ClassRow/AgeNotSet");
    return LocalisationManager::GetLocalisation("AgeGroup/" + Name(group));
}

// A mixed group takes the level of its oldest flag.
std::string AgeGroupExtension::ToLevelString(AgeGroup group) {
    if (group == AgeGroup::None)
        return {};
    return LocalisationManager::GetLocalisation("Level/" + Name(GetHighest(group)));
}

AgeGroup AgeGroupExtension::GetLowest(AgeGroup group) {
    for (AgeGroup flag : YoungestFirst)
        if (Has(group, flag))
            return flag;
    return AgeGroup::None;
}

AgeGroup AgeGroupExtension::GetHighest(AgeGroup group) {
    for (AgeGroup flag : OldestFirst)
        if (Has(group, flag))
            return flag;
    return AgeGroup::None;
}

// Ranks by the oldest flag; 0 puts a group without known flags before the rest.
int AgeGroupExtension::GetOrderRank(AgeGroup group) {
    switch (GetHighest(group)) {
    case AgeGroup::AgeGroup3: return 4;
    case AgeGroup::AgeGroup2: return 3;
    case AgeGroup::AgeGroup1: return 2;
    case AgeGroup::AgeGroup4: return 1;
    default: return 0;
    }
}

int AgeGroupExtension::GetLowerAge(AgeGroup group) {
    switch (GetLowest(group)) {
    case AgeGroup::AgeGroup4: return 2;
    case AgeGroup::AgeGroup1: return 3;
    case AgeGroup::AgeGroup2: return 4;
    case AgeGroup::AgeGroup3: return 5;
    default: return 0;
    }
}

int AgeGroupExtension::GetUpperAge(AgeGroup group) {
    switch (GetHighest(group)) {
    case AgeGroup::AgeGroup3: return 6;
    case AgeGroup::AgeGroup2: return 5;
    case AgeGroup::AgeGroup1: return 4;
    case AgeGroup::AgeGroup4: return 3;
    default: return 0;
    }
}

// Spans youngest to oldest and hides gaps: AgeGroup4 with AgeGroup2 gives "2-5". No flags give
// "0-0".
std::string AgeGroupExtension::GetNumberRange(AgeGroup group) {
    return std::to_string(GetLowerAge(group)) + "-" + std::to_string(GetUpperAge(group));
}

} // namespace Client::Extensions
