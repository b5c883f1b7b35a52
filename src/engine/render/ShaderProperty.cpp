/*
 * Interns property names in one table behind a lock: the map turns a name into its number, the
 * deque turns the number back.
 */
#include "engine/render/ShaderProperty.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace Engine {

namespace {
struct Table {
    std::mutex lock;
    std::unordered_map<std::string, PropertyId> ids;
    std::deque<std::string> names; /// a deque keeps references good while it grows
};
Table& TheTable() {
    static Table table;
    return table;
}
} // namespace

PropertyId PropertyToId(std::string_view name) {
    auto& t = TheTable();
    std::lock_guard guard(t.lock);
    // A new name takes the count so far, so ids run 0, 1, 2 and index the deque.
    auto [it, added] = t.ids.try_emplace(std::string(name), PropertyId(t.names.size()));
    if (added)
        t.names.emplace_back(name);
    return it->second;
}

// Names are never removed, so the reference outlives the lock; an unknown id throws from at().
const std::string& PropertyName(PropertyId id) {
    auto& t = TheTable();
    std::lock_guard guard(t.lock);
    return t.names.at(size_t(id));
}

} // namespace Engine
