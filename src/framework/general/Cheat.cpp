/*
 * Keeps a registry from run-time type to member table, and carries out reads, writes, event
 * raising and calls by member name on a table the caller supplies. The registry is locked, but the
 * operations on a table take no lock and pass the object pointer unchanged to the stored
 * callables. Properties are served as methods: a read falls back to a method without parameters, a
 * write to a one-parameter method with a Set prefix.
 */
#include "framework/general/Cheat.h"

#include <map>
#include <mutex>

namespace Tech::General {

namespace {
struct Tables {
    std::mutex Lock;
    // Entries are not replaced or erased, so references handed out stay usable after the lock is
    // released.
    std::map<std::type_index, std::unique_ptr<MemberTable>> ByType;
};
Tables& TheTables() {
    // Never deleted, so look-ups made while other statics are being destroyed still find a live
    // map.
    static auto* tables = new Tables();
    return *tables;
}

// Gives a pointer to the value of the first match, so the order of the list decides between equal
// names. The decltype is not evaluated, so an empty list is fine.
template <class List>
auto FindNamed(List& list, std::string_view name) -> decltype(&list.front().second) {
    for (auto& [entry, value] : list)
        if (entry == name)
            return &value;
    return nullptr;
}
} // namespace

const MemberTable& CheatReflection::Add(const std::type_info& type, std::unique_ptr<MemberTable> table) {
    auto& t = TheTables();
    std::lock_guard lock(t.Lock);
    auto& slot = t.ByType[std::type_index(type)];
    // The first registration of a type wins; a table built for a repeat is destroyed with the
    // parameter.
    if (!slot)
        slot = std::move(table);
    return *slot;
}

const MemberTable* CheatReflection::Find(const std::type_info& type) {
    auto& t = TheTables();
    std::lock_guard lock(t.Lock);
    auto found = t.ByType.find(std::type_index(type));
    return found == t.ByType.end() ? nullptr : found->second.get();
}

void CheatReflection::ThrowInvalidException(std::string_view) {}

bool CheatReflection::Read(const MemberTable& table, void* object, std::string_view field, std::any& value) {
    if (auto* getter = FindNamed(table.FieldGetters, field)) {
        value = (*getter)(object);
        return true;
    }
    for (const auto& method : table.Methods) {
        if (method.Name == field && method.Arity == 0) {
            value = method.Call(object, {});
            return true;
        }
    }
    ThrowInvalidException("CHEAT FAILED: Could not find field or property " + std::string(field));
    // The call above returns normally, so this result is what makes GetValue fall back to its
    // default.
    return false;
}

void CheatReflection::SetValue(const MemberTable& table, void* object, std::string_view field,
                               const std::any& value) {
    if (auto* setter = FindNamed(table.FieldSetters, field)) {
        (*setter)(object, value);
        return;
    }
    // A field named Speed without a setter entry leads to SetSpeed.
    std::string setterName = "Set" + std::string(field);
    for (const auto& method : table.Methods) {
        if (method.Name == setterName && method.Arity == 1) {
            method.Call(object, {value});
            return;
        }
    }
    ThrowInvalidException("CHEAT FAILED: Could not find field or property " + std::string(field));
}

void CheatReflection::FireEvent(const MemberTable& table, void* object, std::string_view eventName,
                                const std::vector<std::any>& args) {
    if (auto* raise = FindNamed(table.Events, eventName)) {
        (*raise)(object, args);
        return;
    }
    ThrowInvalidException("CHEAT FAILED: Could not find event " + std::string(eventName));
}

std::any CheatReflection::CallMethod(const MemberTable& table, void* object, std::string_view method,
                                     const std::vector<std::any>& args) {
    const MemberTable::Method* found = nullptr;
    for (const auto& candidate : table.Methods) {
        if (candidate.Name != method)
            continue;
        // Own and inherited listings can name one function twice; overloads are ambiguous.
        if (found && found->Arity != candidate.Arity)
            throw Engine::InvalidOperationError("Ambiguous match found for " + std::string(method));
        if (!found)
            found = &candidate;
    }
    if (!found) {
        ThrowInvalidException("CHEAT FAILED: Could not find method " + std::string(method));
        return {};
    }
    return found->Call(object, args);
}

} // namespace Tech::General
