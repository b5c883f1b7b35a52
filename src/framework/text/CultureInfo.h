#pragma once

#include <string>
#include <string_view>

namespace Tech::Localisation {

/// A locale by its code ("en-GB", "th-TH"), with the casing rules of its language.
class CultureInfo {
public:
    explicit CultureInfo(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const noexcept { return _name; }
    std::string ToLower(std::string_view text) const;
    std::string ToUpper(std::string_view text) const;
    /// Orders two texts as the culture sorts them (not by code points): below zero when `a`
    /// comes first, zero when they sort alike.
    int Compare(std::string_view a, std::string_view b) const;

    bool operator==(const CultureInfo&) const = default;

private:
    std::string _name;
};

} // namespace Tech::Localisation
