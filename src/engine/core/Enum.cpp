/*
 * Keeps the table of enumerations and turns their values into names and back. Types enter through
 * Register and stay for the life of the process, so references and pointers to them can be held
 * freely. One lock guards the table; a registered type is handed out as const, so its look-ups
 * take no lock. EnumKey relies on there being one entry per type, as it compares types by address.
 */
#include "engine/core/Enum.h"

#include "engine/core/Object.h"

#include <deque>
#include <mutex>
#include <strings.h>

namespace Engine {

namespace {
struct Registry {
    std::mutex Lock;
    std::deque<EnumType> Types; // stable addresses
};
Registry& TheRegistry() {
    // Never deleted, so static objects destroyed at exit can still use their types.
    static Registry* registry = new Registry();
    return *registry;
}

bool SameText(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size())
        return false;
    if (!ignoreCase)
        return a == b;
    // Compares by length, since views need not end in a null; the sizes are known to be equal
    // here.
    return strncasecmp(a.data(), b.data(), a.size()) == 0;
}
} // namespace

std::string DottedTypeName(const std::type_info& type) {
    std::string name = FullTypeName(type);
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // "Client::Assets::Sprites" becomes "Client.Assets.Sprites"; a single ":" is kept.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

EnumType::EnumType(std::string fullName, std::vector<Member> members, const std::type_info& type)
    : _fullName(std::move(fullName)), _members(std::move(members)), _type(&type) {
    auto dot = _fullName.rfind('.');
    _name = dot == std::string::npos ? _fullName : _fullName.substr(dot + 1);
}

std::optional<int64_t> EnumType::ValueOf(std::string_view name, bool ignoreCase) const {
    // When two members match, as can happen with case ignored, the first declared wins.
    for (const auto& member : _members)
        if (SameText(member.Name, name, ignoreCase))
            return member.Value;
    return std::nullopt;
}

std::string EnumType::NameOf(int64_t value) const {
    for (const auto& member : _members)
        if (member.Value == value)
            return member.Name;
    return std::to_string(value);
}

bool EnumType::IsDefined(int64_t value) const {
    for (const auto& member : _members)
        if (member.Value == value)
            return true;
    return false;
}

const EnumType& EnumRegistry::Register(EnumType type) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.Lock);
    // A type registered twice keeps its first entry and the new one is dropped, so earlier
    // addresses stay the right ones.
    for (auto& existing : r.Types)
        if (existing.TypeInfo() == type.TypeInfo())
            return existing;
    return r.Types.emplace_back(std::move(type));
}

const EnumType* EnumRegistry::Find(std::string_view name) {
    std::string dotted;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    auto& r = TheRegistry();
    std::lock_guard lock(r.Lock);
    const EnumType* shortMatch = nullptr;
    int shortMatches = 0;
    for (auto& type : r.Types) {
        // A full name wins at once, even after short names have matched.
        if (type.FullName() == dotted)
            return &type;
        if (type.Name() == dotted) {
            shortMatch = &type;
            ++shortMatches;
        }
    }
    // Two types sharing a short name give null rather than an arbitrary one of them.
    return shortMatches == 1 ? shortMatch : nullptr;
}

std::vector<const EnumType*> EnumRegistry::All() {
    auto& r = TheRegistry();
    std::lock_guard lock(r.Lock);
    std::vector<const EnumType*> all;
    for (auto& type : r.Types)
        all.push_back(&type);
    return all;
}

std::string EnumKey::ToString() const { return _type ? _type->NameOf(_value) : std::string(); }

std::string EnumKey::TypeQualified() const {
    // A value without a member shows its number, as in "Fruit.7"; an empty key gives empty text.
    return _type ? _type->Name() + "." + _type->NameOf(_value) : std::string();
}

} // namespace Engine
