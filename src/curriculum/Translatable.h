#pragma once
#include "curriculum/Language.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::Curriculum::Data::Translatables {

/// Marks the per-language tables for the walks and the serializer.
class ITranslatable {
public:
    virtual ~ITranslatable() = default;
    virtual int64_t FallbackKeyValue() const = 0;
};

/// A small table from key to value with one fallback key: a key without an entry reads the
/// fallback's entry. At most one entry per key; entries keep the order they were added in.
template <class TKey, class TValue>
class TranslatableBase : public Engine::Object, public ITranslatable {
public:
    using Key = TKey;
    using Value = TValue;

    virtual TKey FallbackKey() const = 0;
    int64_t FallbackKeyValue() const override { return static_cast<int64_t>(FallbackKey()); }

    /// The entry of `key`, else the fallback entry, else none.
    const TValue* Find(TKey key) const {
        if (const TValue* own = FindOwn(key))
            return own;
        return FindOwn(FallbackKey());
    }
    std::optional<TValue> GetValue(TKey key) const {
        const TValue* found = Find(key);
        return found ? std::optional<TValue>(*found) : std::nullopt;
    }
    std::optional<TValue> GetFallback() const {
        const TValue* found = FindOwn(FallbackKey());
        return found ? std::optional<TValue>(*found) : std::nullopt;
    }
    /// The entry of `key` itself, without falling back.
    const TValue* FindOwn(TKey key) const {
        for (const auto& entry : _internalDict)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }
    bool HasValue(TKey key) const { return FindOwn(key) != nullptr; }
    bool Any() const noexcept { return !_internalDict.empty(); }
    void SetValue(TKey key, TValue value) {
        for (auto& entry : _internalDict) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        _internalDict.emplace_back(key, std::move(value));
    }
    void RemoveValue(TKey key) {
        std::erase_if(_internalDict, [&](const auto& entry) { return entry.first == key; });
    }
    void Clear() { _internalDict.clear(); }

    /// Every key of the enumeration, ascending by value.
    static std::vector<TKey> GetAllKeyValues() {
        std::vector<TKey> keys;
        for (const auto& member : Engine::EnumType::Of<TKey>().Members())
            keys.push_back(static_cast<TKey>(member.Value));
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    /// A (key, value) pair for every key that has an entry, in key order.
    std::vector<std::pair<TKey, TValue>> Pairs() const {
        std::vector<std::pair<TKey, TValue>> pairs;
        for (TKey key : GetAllKeyValues())
            if (const TValue* value = FindOwn(key))
                pairs.emplace_back(key, *value);
        return pairs;
    }
    /// The entries in the order they were added: the order they are written in.
    const std::vector<std::pair<TKey, TValue>>& Entries() const noexcept { return _internalDict; }

private:
    std::vector<std::pair<TKey, TValue>> _internalDict;
};

/// A value per interface language, falling back to English.
template <class T>
class Translatable : public TranslatableBase<Language, T> {
public:
    Translatable() = default;
    explicit Translatable(T fallback) { this->SetValue(Language::English, std::move(fallback)); }
    Language FallbackKey() const override { return Language::English; }
    std::string ToString() const override {
        if constexpr (std::is_convertible_v<T, std::string>) {
            auto value = this->GetFallback();
            return value ? std::string(*value) : std::string();
        } else {
            return Engine::Object::ToString();
        }
    }
};

/// A value per taught variety of English, falling back to EnglishUk.
template <class T>
class TeachingTranslatable : public TranslatableBase<TeachingCulture, T> {
public:
    TeachingTranslatable() = default;
    explicit TeachingTranslatable(T fallback) {
        this->SetValue(TeachingCulture::EnglishUk, std::move(fallback));
    }
    TeachingCulture FallbackKey() const override { return TeachingCulture::EnglishUk; }
};

template <class T>
using TranslatableRef = Engine::Ref<Translatable<T>>;
template <class T>
using TeachingRef = Engine::Ref<TeachingTranslatable<T>>;

/// Removes every entry other than the fallback's that only repeats the fallback entry.
template <class TKey, class TValue>
void CleanDuplicates(TranslatableBase<TKey, TValue>& translatable) {
    std::optional<TValue> fallback = translatable.GetFallback();
    for (TKey key : translatable.GetAllKeyValues()) {
        if (key == translatable.FallbackKey())
            continue;
        std::optional<TValue> value = translatable.GetValue(key);
        if (value == fallback)
            translatable.RemoveValue(key);
    }
}

/// The entry of `key` (or the fallback) of a table that may be absent.
template <class Table>
auto Lookup(const Engine::Ref<Table>& table, typename Table::Key key)
    -> std::optional<typename Table::Value> {
    if (!table)
        return std::nullopt;
    return table->GetValue(key);
}

/// As Lookup, the empty string for none.
template <class Table>
std::string TextOf(const Engine::Ref<Table>& table, typename Table::Key key) {
    auto value = Lookup(table, key);
    return value ? std::string(*value) : std::string();
}

} // namespace Orvane::Curriculum::Data::Translatables
