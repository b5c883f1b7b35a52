/*
 * Keeps two separate tables, parameters and markers, each found by its full text name.
 * Registration fills them and the lookups hand out copies, so callers cannot change what is
 * stored.
 */
#include "audio/BankEventsRegistry.h"

#include <map>

namespace Client::FMOD::Generated::BankEvents {

namespace {
// A local static is built on first use, so registration works even during static initialisation.
// The transparent std::less<> lets a string_view be looked up without making a string.
std::map<std::string, std::vector<BankEventsRegistry::Member>, std::less<>>& ParameterTables() {
    static std::map<std::string, std::vector<BankEventsRegistry::Member>, std::less<>> tables;
    return tables;
}
std::map<std::string, std::vector<std::string>, std::less<>>& MarkerTables() {
    static std::map<std::string, std::vector<std::string>, std::less<>> tables;
    return tables;
}
} // namespace

void BankEventsRegistry::AddParameters(std::string fullName, std::vector<Member> members) {
    // Registering a name again replaces its earlier table. The parameter pointers are not owned,
    // so their targets must outlive the registry's use.
    ParameterTables()[std::move(fullName)] = std::move(members);
}

void BankEventsRegistry::AddMarkers(std::string fullName, std::vector<std::string> values) {
    MarkerTables()[std::move(fullName)] = std::move(values);
}

bool BankEventsRegistry::HasClass(std::string_view fullName) {
    return ParameterTables().count(fullName) || MarkerTables().count(fullName);
}

std::vector<BankEventsRegistry::Member> BankEventsRegistry::Parameters(std::string_view fullName) {
    auto it = ParameterTables().find(fullName);
    return it == ParameterTables().end() ? std::vector<Member>{} : it->second;
}

std::optional<std::vector<std::string>> BankEventsRegistry::MarkerNames(std::string_view fullName) {
    auto it = MarkerTables().find(fullName);
    if (it == MarkerTables().end())
        return std::nullopt;
    // An empty list here means a known table without values, unlike nullopt.
    return it->second;
}

} // namespace Client::FMOD::Generated::BankEvents
