#pragma once
#include <string>

namespace Orvane::Curriculum::Data {

/// A date and time kept in the text form it is stored in ("0001-01-01T00:00:00" is the
/// earliest date and the default).
struct DateTime {
    std::string Text = "0001-01-01T00:00:00";
    bool operator==(const DateTime&) const = default;
};

/// A decimal amount such as a fee. Stored and written as the shortest decimal text that
/// reads back the same, so 0.015 stays 0.015.
struct Decimal {
    double Value = 0;
    bool operator==(const Decimal&) const = default;
};

} // namespace Orvane::Curriculum::Data
