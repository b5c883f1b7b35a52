#pragma once
#include "engine/core/Ref.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Curriculum::Data {

/// An ordered list of short texts that normalises what is added: blanks are dropped, a text
/// with white space is trimmed, one with capitals is lower-cased. Duplicates are kept.
class StringCollection : public Engine::Object {
public:
    StringCollection() = default;
    StringCollection(std::initializer_list<std::string_view> items) { AddRange(items); }
    template <class Range>
    explicit StringCollection(const Range& items) {
        AddRange(items);
    }

    /// Returns the text stored, or the empty string when nothing was stored.
    std::string Add(std::string_view item);
    template <class Range>
    void AddRange(const Range& items) {
        for (const auto& item : items)
            Add(item);
    }
    /// Replaces the items with `items` unchanged: no trimming, no lower-casing.
    void SetCollection(std::vector<std::string> items) { _collection = std::move(items); }
    /// Removes the first item equal to `item` (exact comparison).
    void Remove(std::string_view item);
    template <class Range>
    void RemoveRange(const Range& items) {
        for (const auto& item : items)
            Remove(item);
    }
    /// Whether some item equals `tag` ignoring case.
    bool Contains(std::string_view tag) const;
    size_t Count() const noexcept { return _collection.size(); }
    const std::vector<std::string>& Items() const noexcept { return _collection; }
    std::string ToString() const override;

    auto begin() const { return _collection.begin(); }
    auto end() const { return _collection.end(); }

private:
    std::vector<std::string> _collection;
};

/// The tags of documents, objects and stores.
class TagCollection : public StringCollection {
public:
    using StringCollection::StringCollection;
};

/// The describing words of an image asset.
class AttributeCollection : public StringCollection {
public:
    using StringCollection::StringCollection;
};

} // namespace Orvane::Curriculum::Data
