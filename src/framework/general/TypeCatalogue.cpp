/*
 * Keeps one process-wide list of type entries and answers questions of derivation over it. Classes
 * enter through Add, which also makes the entry for a template's generic definition; enumerations
 * enter through Of, either directly or when All catches up with the registry. Entries point at one
 * another and are handed out by address, so they are appended and never removed. Find and
 * GetDerivedTypes work on the list that All returns, so they too draw in newly described
 * enumerations.
 */
#include "framework/general/TypeCatalogue.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace Tech::General {

namespace {
struct Catalogue {
    // Recursive because All calls Of while it already holds the lock.
    std::recursive_mutex Lock;
    std::deque<TypeEntry> Classes; // stable addresses
    std::deque<TypeEntry> Enums;
    std::unordered_map<const Engine::EnumType*, TypeEntry*> ByEnum;
    /// How many of the registry's enumerations (append-only, in order) have joined.
    size_t Absorbed = 0;
};
Catalogue& TheCatalogue() {
    // Never deleted, so entries handed out stay valid even while other statics are being
    // destroyed.
    static auto* catalogue = new Catalogue();
    return *catalogue;
}

// "Ns.Outer+Inner" gives Name "Inner" and Namespace "Ns". "Ns.Box<Ns.A>" gives Name "Box<Ns.A>":
// the cut is found in the plain part but applied to the full name.
void SplitName(TypeEntry& entry) {
    // Template arguments may hold dots of their own: read the parts before them.
    std::string plain = entry.FullName.substr(0, entry.FullName.find('<'));
    auto cut = plain.find_last_of(".+");
    entry.Name = cut == std::string::npos ? entry.FullName : entry.FullName.substr(cut + 1);
    std::string outer = plain.substr(0, plain.find('+'));
    auto dot = outer.rfind('.');
    entry.Namespace = dot == std::string::npos ? "" : outer.substr(0, dot);
}

const TypeEntry& Definition(Catalogue& c, const std::string& name) {
    for (auto& entry : c.Classes)
        if (entry.IsGenericDefinition && entry.FullName == name)
            return entry;
    TypeEntry& entry = c.Classes.emplace_back();
    entry.FullName = name;
    entry.IsGenericDefinition = true;
    SplitName(entry);
    return entry;
}
} // namespace

const TypeEntry& TypeCatalogue::Add(const std::type_info& type, std::string fullName, bool isAbstract,
                                    std::vector<const TypeEntry*> bases) {
    auto& c = TheCatalogue();
    std::lock_guard lock(c.Lock);
    // The first registration wins: a repeat gets the existing entry, and its name and bases are
    // ignored. Generic definitions have no Info, hence the null test.
    for (auto& entry : c.Classes)
        if (entry.Info && *entry.Info == type)
            return entry;
    std::string name = fullName.empty() ? Engine::DottedTypeName(type) : std::move(fullName);
    const TypeEntry* definition = nullptr;
    // "Ns.Box<Ns.A>" is tied to "Ns.Box<>". The definition goes into the same deque, where
    // appending leaves references to earlier entries valid.
    if (auto angle = name.find('<'); angle != std::string::npos)
        definition = &Definition(c, name.substr(0, angle) + "<>");
    TypeEntry& entry = c.Classes.emplace_back();
    entry.FullName = std::move(name);
    entry.IsAbstract = isAbstract;
    entry.Bases = std::move(bases);
    entry.Info = &type;
    entry.GenericDefinition = definition;
    SplitName(entry);
    return entry;
}

const TypeEntry& TypeCatalogue::Of(const Engine::EnumType& type) {
    auto& c = TheCatalogue();
    std::lock_guard lock(c.Lock);
    if (auto found = c.ByEnum.find(&type); found != c.ByEnum.end())
        return *found->second;
    TypeEntry& entry = c.Enums.emplace_back();
    c.ByEnum.emplace(&type, &entry);
    entry.FullName = type.FullName();
    entry.IsEnum = true;
    entry.Info = &type.TypeInfo();
    entry.Enum = &type;
    SplitName(entry);
    return entry;
}

const TypeEntry* TypeCatalogue::Find(const std::type_info& type) {
    for (const auto* entry : All())
        if (entry->Info && *entry->Info == type)
            return entry;
    return nullptr;
}

std::vector<const TypeEntry*> TypeCatalogue::All() {
    // Enumerations described to the registry since the last call join in registry order.
    auto& c = TheCatalogue();
    std::lock_guard lock(c.Lock);
    auto registered = Engine::EnumRegistry::All();
    // Of hands back the present entry of an enumeration that was used earlier, so catching up
    // makes no duplicates.
    for (; c.Absorbed < registered.size(); ++c.Absorbed)
        Of(*registered[c.Absorbed]);
    std::vector<const TypeEntry*> all;
    for (auto& entry : c.Classes)
        all.push_back(&entry);
    for (auto& entry : c.Enums)
        all.push_back(&entry);
    return all;
}

bool ReflectiveEnumerator::IsSubclassOf(const TypeEntry* type, const TypeEntry* baseType) {
    if (!type || !baseType || type == baseType)
        return false;
    // An instantiation given as the base is widened to its definition: a class derived from Box<A>
    // also counts as derived from Box<B>.
    if (baseType->GenericDefinition)
        baseType = baseType->GenericDefinition;
    // Only base classes count; a base matches itself or, when generic, by its definition.
    std::vector<const TypeEntry*> pending(type->Bases.begin(), type->Bases.end());
    // A base reached by two paths is merely checked twice, and the walk ends because inheritance
    // has no cycles.
    while (!pending.empty()) {
        const TypeEntry* base = pending.back();
        pending.pop_back();
        if (base == baseType || base->GenericDefinition == baseType)
            return true;
        pending.insert(pending.end(), base->Bases.begin(), base->Bases.end());
    }
    return false;
}

std::vector<const TypeEntry*> ReflectiveEnumerator::GetDerivedTypes(const TypeEntry* baseType) {
    std::vector<const TypeEntry*> derived;
    for (const auto* entry : TypeCatalogue::All())
        if (IsSubclassOf(entry, baseType))
            derived.push_back(entry);
    return derived;
}

} // namespace Tech::General
