#pragma once

#include "audio/FMODTypes.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Client::FMOD::Generated::BankEvents {

/// The generated parameter and marker tables by their full text names
/// ("Client.FMOD.Generated.BankEvents.FMODBanks+World_Bank+Footsteps+Parameters"), for the
/// data files that name a parameter or a song's markers by text.
class BankEventsRegistry {
public:
    using Member = std::pair<std::string, const Tech::FMOD::FMODEventParameter*>;

    static void AddParameters(std::string fullName, std::vector<Member> members);
    static void AddMarkers(std::string fullName, std::vector<std::string> values);

    /// Whether a table of that exact name exists.
    static bool HasClass(std::string_view fullName);
    /// A table's parameters by member name, in member order; empty when there is none.
    static std::vector<Member> Parameters(std::string_view fullName);
    /// The value names of one marker table, or nothing.
    static std::optional<std::vector<std::string>> MarkerNames(std::string_view fullName);
};

/// Registers the generated tables; start-up calls it once.
void RegisterBankEvents();

} // namespace Client::FMOD::Generated::BankEvents
