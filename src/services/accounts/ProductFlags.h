#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Tech::Fernwick {

/// The account's feature switches. Shares the map it is given, so a flag set here is also in
/// the account record. No map at all reads as an empty one.
class ProductFlags {
public:
    using Map = std::map<std::string, std::optional<std::string>>;

    explicit ProductFlags(std::shared_ptr<Map> flags)
        : _flags(flags ? std::move(flags) : std::make_shared<Map>()) {}

    /// Present and not exactly "false"; a present key with no value counts as set.
    bool HasFlag(const std::string& key) const {
        auto found = _flags->find(key);
        return found != _flags->end() && found->second != std::optional<std::string>("false");
    }
    std::optional<std::string> GetValue(const std::string& key) const {
        auto found = _flags->find(key);
        return found == _flags->end() ? std::nullopt : found->second;
    }
    void SetFlag(const std::string& key, std::optional<std::string> value) {
        (*_flags)[key] = std::move(value);
    }

private:
    std::shared_ptr<Map> _flags;
};

} // namespace Tech::Fernwick
