/*
 * Keeps the entries in a vector, in the order they were first added, with a hash index from each
 * key to its position there. Look-ups go through the index to the vector, insertion appends to
 * both, and erasing closes the gap and renumbers the later positions. The two must agree, so a key
 * must not be changed through an iterator.
 */
#pragma once

#include "engine/core/Errors.h"

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

/// A hash map that iterates in insertion order. Erase is linear; look-up is constant.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    // A key listed twice keeps its first value, because Insert leaves an existing entry alone.
    OrderedMap(std::initializer_list<value_type> items) {
        for (auto& item : items)
            Insert(item.first, item.second);
    }

    /// Inserts when absent; returns the entry and whether it was inserted.
    std::pair<iterator, bool> Insert(const K& key, V value) {
        auto found = _index.find(key);
        if (found != _index.end())
            return {_items.begin() + static_cast<ptrdiff_t>(found->second), false};
        // The size is read before the append, so it is the position the new entry gets: the third
        // entry is stored under 2.
        _index.emplace(key, _items.size());
        _items.emplace_back(key, std::move(value));
        return {_items.end() - 1, true};
    }
    /// Inserts or replaces, keeping the first insertion's place.
    void Set(const K& key, V value) {
        if (V* found = Find(key)) {
            *found = std::move(value);
            return;
        }
        Insert(key, std::move(value));
    }
    V& operator[](const K& key) { return Insert(key, V{}).first->second; }

    V& At(const K& key) {
        auto* found = Find(key);
        if (!found)
            throw InvalidArgumentError("The given key was not present in the dictionary");
        return *found;
    }
    const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    // The pointer leads into the vector, so a later insertion or erase can leave it dangling.
    V* Find(const K& key) {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_items[found->second].second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return _index.contains(key); }

    bool Erase(const K& key) {
        auto found = _index.find(key);
        if (found == _index.end())
            return false;
        size_t at = found->second;
        _index.erase(found);
        _items.erase(_items.begin() + static_cast<ptrdiff_t>(at));
        // Entries behind the gap moved down by one: erasing position 1 of four turns 2 and 3 into
        // 1 and 2, while 0 stays.
        for (auto& [k, i] : _index)
            if (i > at)
                --i;
        return true;
    }
    void Clear() {
        _items.clear();
        _index.clear();
    }

    size_t Size() const noexcept { return _items.size(); }
    bool Empty() const noexcept { return _items.empty(); }
    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    std::vector<value_type> _items;
    std::unordered_map<K, size_t, Hash> _index;
};

} // namespace Engine
