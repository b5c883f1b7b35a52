/*
 * Converts dates and durations between text, clock points and ticks of 100 nanoseconds.
 * DateTime::Parse turns the calendar fields into seconds since 1970 with DaysFromCivil, takes off
 * the offset and stores UTC; ToString adds the offset back before formatting. Where no offset is
 * known, both directions ask LocalOffsetMinutes, so their results depend on the time zone of the
 * process. Malformed text gives nullopt.
 */
#include "services/models/Values.h"

#include <cstdio>
#include <ctime>

namespace Orvane::Wrenfold::API::Models::Shared {
namespace {

// Gives the offset in force at that instant, so a zone with daylight saving yields different
// results in summer and winter. tm_gmtoff counts seconds east of UTC: 7200 becomes 120.
int LocalOffsetMinutes(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return int(local.tm_gmtoff / 60);
}

// Accepts exactly count digits, with no sign or space. The length is checked first, so callers may
// pass a position near or past the end. After a false result, value must not be used.
bool Digits(std::string_view text, size_t at, size_t count, int& value) {
    if (at + count > text.size())
        return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Counts days from 1970-01-01 in eras of 400 years, which have 146097 days each. For 1970-01-01
// the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 is 0.
int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // January and February count towards the previous year, which puts the leap day at the end of
    // the year.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years too.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return int64_t(era) * 146097 + int64_t(doe) - 719468;
}

} // namespace

DateTime DateTime::NowLocal() {
    auto now = std::chrono::system_clock::now();
    // The offset is looked up for the same instant that is stored, not for a second reading of the
    // clock.
    return {now, LocalOffsetMinutes(std::chrono::system_clock::to_time_t(now))};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int year, month, day, hour = 0, minute = 0, second = 0;
    // The length test comes before the separators are indexed, so short text is rejected without
    // reading past its end.
    if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    size_t at = 10;
    int64_t ticks = 0;
    // A date alone is accepted and means midnight.
    if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
        if (!Digits(text, at + 1, 2, hour) || text.size() < at + 9 || text[at + 3] != ':' ||
            !Digits(text, at + 4, 2, minute) || text[at + 6] != ':' || !Digits(text, at + 7, 2, second))
            return std::nullopt;
        at += 9;
        if (at < text.size() && text[at] == '.') {
            ++at;
            int digits = 0;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                // Digits after the seventh are skipped, not rounded: ".123456789" gives 1234567
                // ticks.
                if (digits < 7) {
                    ticks = ticks * 10 + (text[at] - '0');
                    ++digits;
                }
                ++at;
            }
            if (digits == 0)
                return std::nullopt;
            // Pads to seven places, so ".5" becomes 5000000 ticks, half a second.
            for (; digits < 7; ++digits)
                ticks *= 10;
        }
    }
    std::optional<int> offset;
    if (at < text.size()) {
        if (text[at] == 'Z' && at + 1 == text.size()) {
            offset = 0;
        } else if ((text[at] == '+' || text[at] == '-') && text.size() == at + 6 && text[at + 3] == ':') {
            int oh, om;
            if (!Digits(text, at + 1, 2, oh) || !Digits(text, at + 4, 2, om))
                return std::nullopt;
            // "-05:30" gives -(5 * 60 + 30), which is -330.
            offset = (text[at] == '-' ? -1 : 1) * (oh * 60 + om);
        } else {
            return std::nullopt;
        }
    }
    int64_t seconds =
        DaysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 + minute * 60 + second;
    if (offset) {
        // East is positive, so 12:00 at +02:00 loses 7200 seconds and becomes 10:00 UTC.
        seconds -= int64_t(*offset) * 60;
    } else {
        // A time of unknown kind is read as local time.
        seconds -= LocalOffsetMinutes(std::time_t(seconds)) * 60;
    }
    auto utc = std::chrono::system_clock::time_point(std::chrono::seconds(seconds)) +
               std::chrono::duration_cast<std::chrono::system_clock::duration>(
                   std::chrono::nanoseconds(ticks * 100));
    // The offset stays empty if the text had none, so ToString writes none either.
    return DateTime{utc, offset};
}

std::string DateTime::ToString() const {
    int offset = OffsetMinutes.value_or(LocalOffsetMinutes(std::chrono::system_clock::to_time_t(Utc)));
    auto shifted = Utc + std::chrono::minutes(offset);
    auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(shifted.time_since_epoch()).count();
    int64_t ticks = sinceEpoch / 100;
    int64_t seconds = ticks / 10'000'000;
    int64_t fraction = ticks % 10'000'000;
    // Division truncates toward zero, so times before 1970 need a borrow. Half a second before
    // 1970 is -5000000 ticks: the fraction becomes 5000000 and seconds becomes -1, which prints as
    // 23:59:59.5.
    if (fraction < 0) {
        fraction += 10'000'000;
        --seconds;
    }
    std::time_t t = std::time_t(seconds);
    std::tm parts{};
    // The offset is already added, so the UTC breakdown yields the wall-clock fields.
    gmtime_r(&t, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    std::string out = text;
    if (fraction) {
        std::snprintf(text, sizeof text, ".%07lld", static_cast<long long>(fraction));
        std::string digits = text;
        // Ends before the dot, because a fraction other than zero has a digit other than zero.
        while (digits.back() == '0')
            digits.pop_back();
        out += digits;
    }
    if (!OffsetMinutes.has_value())
        return out;
    if (*OffsetMinutes == 0)
        return out + "Z";
    int abs = std::abs(*OffsetMinutes);
    std::snprintf(text, sizeof text, "%c%02d:%02d", *OffsetMinutes < 0 ? '-' : '+', abs / 60, abs % 60);
    return out + text;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    int64_t days = 0;
    size_t colon = text.find(':');
    size_t dot = text.find('.');
    // A dot before the first colon ends the day count; a later one starts the fraction.
    if (dot != std::string_view::npos && dot < colon) {
        for (char c : text.substr(0, dot)) {
            if (c < '0' || c > '9')
                return std::nullopt;
            days = days * 10 + (c - '0');
        }
        text.remove_prefix(dot + 1);
    }
    int h, m, s;
    if (text.size() < 8 || !Digits(text, 0, 2, h) || text[2] != ':' || !Digits(text, 3, 2, m) ||
        text[5] != ':' || !Digits(text, 6, 2, s))
        return std::nullopt;
    int64_t fraction = 0;
    if (text.size() > 8) {
        // Refuses a dot with nothing after it and more than seven fraction digits (9 + 7 = 16).
        if (text[8] != '.' || text.size() == 9 || text.size() > 16)
            return std::nullopt;
        int digits = 0;
        for (char c : text.substr(9)) {
            if (c < '0' || c > '9')
                return std::nullopt;
            fraction = fraction * 10 + (c - '0');
            ++digits;
        }
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    // The 64-bit days widen the whole sum. "1.02:03:04.5" gives 93784 seconds, so 937845000000
    // ticks.
    int64_t ticks = ((days * 24 + h) * 3600 + m * 60 + s) * 10'000'000 + fraction;
    return TimeSpan{negative ? -ticks : ticks};
}

std::string TimeSpan::ToString() const {
    int64_t t = Ticks < 0 ? -Ticks : Ticks;
    int64_t fraction = t % 10'000'000;
    int64_t seconds = t / 10'000'000;
    char text[64];
    std::string out = Ticks < 0 ? "-" : "";
    if (seconds >= 86400)
        out += std::to_string(seconds / 86400) + ".";
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    out += text;
    // Writes all seven digits, unlike DateTime::ToString, which trims zeros: half a second ends in
    // ".5000000".
    if (fraction) {
        std::snprintf(text, sizeof text, ".%07lld", static_cast<long long>(fraction));
        out += text;
    }
    return out;
}

DateTime DateTimeOffsetExtended::FromUnixTimeMilliseconds(int64_t milliseconds) {
    return DateTime::FromUtc(std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds)));
}

int64_t DateTimeOffsetExtended::ToUnixTimeMilliseconds(const DateTime& date) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(date.Utc.time_since_epoch()).count();
    // For example, -1500000 ns gives -1, not -2.
    return ns / 1'000'000; // C++ division truncates toward zero
}

} // namespace Orvane::Wrenfold::API::Models::Shared
