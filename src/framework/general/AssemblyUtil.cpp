/*
 * Turns enumeration values, types and texts into dotted names and resolves such names by scanning
 * the type catalogue. The naming overloads build a segment list and let Dotted strip the platform
 * prefixes, while the lookups compare against each entry's full name. A lookup over the catalogue
 * sees only what TypeCatalogue::All() returns, in that order.
 */
#include "framework/general/AssemblyUtil.h"

#include "framework/general/EnumUtil.h"

#include "engine/core/Errors.h"

namespace Tech::General {

namespace {
// Empty pieces are kept, so "a..b" gives three segments and an empty text gives one; the result is
// never an empty list.
std::vector<std::string> Segments(std::string_view text) {
    std::vector<std::string> segments;
    size_t start = 0;
    for (;;) {
        auto dot = text.find('.', start);
        segments.emplace_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return segments;
        start = dot + 1;
    }
}

/// Joins the segments, leaving out the leading ones of the platform's own namespaces.
std::string Dotted(std::vector<std::string> segments) {
    // Only leading segments go, one at a time: System, RuntimeType, Ns, Kind gives "Ns.Kind", and
    // a "String" after Ns would stay.
    while (!segments.empty() && (segments.front() == "System" || segments.front() == "RuntimeType" ||
                                 segments.front() == "String"))
        segments.erase(segments.begin());
    std::string out;
    for (size_t i = 0; i < segments.size(); ++i)
        out += (i ? "." : "") + segments[i];
    return out;
}
} // namespace

std::string AssemblyUtil::GetFullNameObject(const Engine::EnumKey& value) {
    if (value.Empty())
        return std::string();
    // The type name is split first, so a leading "System" of its own is stripped too:
    // "System.Kind" with member A gives "Kind.A".
    auto segments = Segments(value.Type()->FullName());
    segments.push_back(value.ToString());
    return Dotted(std::move(segments));
}

std::string AssemblyUtil::GetFullNameObject(const TypeEntry& type) {
    auto segments = Segments("System.RuntimeType");
    // The full name goes in whole, as one segment, so "System.Kind" survives the stripping here.
    segments.push_back(type.FullName);
    return Dotted(std::move(segments));
}

std::string AssemblyUtil::GetFullNameObject(std::string_view text) {
    return Dotted({"System", "String", std::string(text)});
}

std::optional<Engine::EnumKey> AssemblyUtil::EnumParse(std::string_view search) {
    return SelectObjectFromTypes(TypeCatalogue::All(), search);
}

std::optional<Engine::EnumKey> AssemblyUtil::SelectObjectFromTypes(const std::vector<const TypeEntry*>& types,
                                                                   std::string_view search) {
    auto dot = search.rfind('.');
    if (dot == std::string_view::npos)
        throw Engine::InvalidArgumentError("Length cannot be less than zero: no '.' in " +
                                           std::string(search));
    // The last point splits off the member: "Ns.Kind.Jump" gives full name "Ns.Kind", member
    // "Jump" and type name "Kind".
    auto fullName = search.substr(0, dot);
    auto member = search.substr(dot + 1);
    auto typeDot = fullName.rfind('.');
    auto typeName = typeDot == std::string_view::npos ? fullName : fullName.substr(typeDot + 1);
    for (const auto* type : types) {
        if (type->Name != typeName || type->FullName != fullName)
            continue;
        // The first type that matches decides: a failure from here on throws, and later entries
        // are not tried.
        if (!type->IsEnum)
            throw Engine::InvalidArgumentError("Type provided must be an Enum: " + type->FullName);
        auto value = EnumUtil::ParseText(*type->Enum, member, true);
        if (!value)
            throw Engine::InvalidArgumentError("Requested value '" + std::string(member) +
                                               "' was not found.");
        return Engine::EnumKey(*type->Enum, *value);
    }
    return std::nullopt;
}

const TypeEntry* AssemblyUtil::ClassParse(std::string_view lookupSubclass) {
    for (const auto* type : TypeCatalogue::All())
        if (type->FullName == lookupSubclass)
            return type;
    return nullptr;
}

std::vector<Engine::EnumKey> AssemblyUtil::GetChildObjectsOf(std::optional<std::string_view> startsWith,
                                                             std::string_view containsWord) {
    std::vector<Engine::EnumKey> values;
    // No prefix at all selects nothing, whereas an empty one would match every type that has a
    // namespace.
    if (!startsWith)
        return values;
    for (const auto* type : TypeCatalogue::All()) {
        // These filters run before the enumeration check, so a type they drop cannot raise its
        // error.
        if (type->Namespace.empty() || !type->FullName.starts_with(*startsWith) ||
            type->FullName.ends_with(InitializerExcludeKey))
            continue;
        if (!type->IsEnum)
            throw Engine::InvalidArgumentError("Type provided must be an Enum: " + type->FullName);
        for (const auto& member : EnumUtil::AscendingMembers(*type->Enum))
            if (member.Name.find(containsWord) != std::string::npos)
                values.emplace_back(*type->Enum, member.Value);
    }
    return values;
}

std::vector<std::string> AssemblyUtil::GetChildNamesOf(std::string_view lookupType) {
    size_t depth = Segments(lookupType).size();
    std::vector<std::string> names;
    for (const auto* type : TypeCatalogue::All()) {
        if (!type->FullName.starts_with(lookupType))
            continue;
        auto segments = Segments(GetFullNameObject(*type));
        // The name must reach below the prefix: for "Ns.Flow" the depth is 2, so "Ns.Flow" itself
        // is skipped, while "Ns.Flow.Kinds.Kind" has "Kinds" at index 2 and gives "Ns.Flow.Kinds".
        if (segments.size() <= depth)
            continue;
        std::string name = std::string(lookupType) + "." + segments[depth];
        // Several types can share that level; the first one seen sets the place in the list.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

std::vector<const TypeEntry*> AssemblyUtil::ConcreteDerived(const TypeEntry* base) {
    std::vector<const TypeEntry*> derived;
    for (const auto* type : TypeCatalogue::All())
        if (!type->IsEnum && !type->IsAbstract && !type->IsGenericDefinition &&
            ReflectiveEnumerator::IsSubclassOf(type, base))
            derived.push_back(type);
    return derived;
}

} // namespace Tech::General
