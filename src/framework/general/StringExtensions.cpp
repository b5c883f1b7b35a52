/*
 * Free functions for wording numbers, editing and searching text, walking paths, small arithmetic
 * and dates. They keep no state between calls, and most stand alone; the path functions build on
 * each other, and the number words come from a recursive helper. Arguments without a meaningful
 * answer, such as a zero divisor or an empty list of values, raise an engine error. Searches and
 * offsets count bytes, while changing the first letter and reversing work on decoded code points.
 */
#include "framework/general/StringExtensions.h"

#include "framework/general/Characters.h"

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"
#include "engine/text/Utf8.h"

#include <cmath>
#include <ctime>

namespace Tech::General {

namespace {
constexpr const char* Units[] = {"zero",    "one",     "two",       "three",    "four",
                                 "five",    "six",     "seven",     "eight",    "nine",
                                 "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                 "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; WordsOf takes numbers under 20 from Units, so it reads this table
// from "twenty" on.
constexpr const char* Tens[] = {"zero",  "ten",   "twenty",  "thirty", "forty",
                                "fifty", "sixty", "seventy", "eighty", "ninety"};

// Peels off millions, thousands and hundreds, wording each count by recursion, then adds the rest
// after "and". 2000115 gives "two million ", "one hundred ", then "and fifteen". The count of
// millions may itself pass a thousand, which the recursion covers.
std::string WordsOf(int64_t number) {
    if (number == 0)
        return "zero";
    if (number < 0)
        return "minus " + WordsOf(-number);
    std::string words;
    if (number >= 1000000) {
        words += WordsOf(number / 1000000) + " million ";
        number %= 1000000;
    }
    if (number > 999) {
        words += WordsOf(number / 1000) + " thousand ";
        number %= 1000;
    }
    if (number > 99) {
        words += WordsOf(number / 100) + " hundred ";
        number %= 100;
    }
    if (number == 0)
        return words;
    // "and" needs something before it: 42 is plain "forty-two", but 1042 is "one thousand and
    // forty-two".
    if (!words.empty())
        words += "and ";
    if (number < 20) {
        words += Units[number];
    } else {
        words += Tens[number / 10];
        if (number % 10)
            words += std::string("-") + Units[number % 10];
    }
    return words;
}

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }
} // namespace

std::string NumberToWords(int32_t number) {
    // Widened, so the smallest 32-bit number has its positive counterpart.
    return WordsOf(number);
}

std::string MakePlural(std::string_view word) {
    if (word.empty())
        throw Engine::InvalidArgumentError("A word is needed to form its plural");
    char last = word.back();
    if (last == 'o' || last == 's')
        return std::string(word) + "es";
    // The length is tested first, so a lone "y" never reads before its start. "berry" loses its y
    // and gains "ies"; "toy" falls through to a plain "s".
    if (last == 'y' && !(word.size() >= 2 && IsVowel(word[word.size() - 2])))
        return std::string(word.substr(0, word.size() - 1)) + "ies";
    return std::string(word) + "s";
}

bool Contains(std::string_view source, std::string_view toCheck, bool ignoreCase) {
    if (!ignoreCase)
        return source.find(toCheck) != std::string_view::npos;
    return Characters::ToLower(source).find(Characters::ToLower(toCheck)) != std::string::npos;
}

std::string ReplaceFirst(std::string_view text, std::string_view search, std::string_view replace) {
    // An empty search matches at offset 0, so the replacement is then put in front of the text.
    auto at = text.find(search);
    if (at == std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(0, at)) + std::string(replace) +
           std::string(text.substr(at + search.size()));
}

std::string UppercaseFirst(std::string_view s) {
    // Decoding first lets an accented first letter, which takes several bytes, be changed as a
    // whole.
    auto cps = Engine::Text::DecodeUtf8(s);
    if (cps.empty())
        return std::string();
    cps[0] = Characters::ToUpper(cps[0]);
    return Engine::Text::EncodeUtf8(cps);
}

std::string Reverse(std::string_view source) {
    // Reversing the bytes instead would break every character that takes more than one.
    auto cps = Engine::Text::DecodeUtf8(source);
    return Engine::Text::EncodeUtf8(std::u32string(cps.rbegin(), cps.rend()));
}

int IndexOfNth(std::string_view input, std::string_view value, int startIndex, int nth) {
    if (nth < 1)
        throw Engine::InvalidArgumentError("Param 'nth' must be greater than 0!");
    // A start equal to the length is allowed and simply leaves nothing to search.
    if (startIndex < 0 || static_cast<size_t>(startIndex) > input.size())
        throw Engine::InvalidArgumentError("Index was out of range. (Parameter 'startIndex')");
    auto at = input.find(value, static_cast<size_t>(startIndex));
    // Stepping by one byte permits overlaps: the second "aa" in "aaa" is at 1. The npos test must
    // stop the loop, because npos + 1 wraps to 0 and would restart the search.
    for (int i = 1; i < nth && at != std::string_view::npos; ++i)
        at = input.find(value, at + 1);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string EnsureEndsWith(std::string_view str, char endsWithCharacter) {
    if (str.empty())
        throw Engine::InvalidArgumentError("The text is empty");
    return str.back() == endsWithCharacter ? std::string(str) : std::string(str) + endsWithCharacter;
}

std::string EnsureEndsWithFullStop(std::string_view str) {
    if (str.empty())
        throw Engine::InvalidArgumentError("The text is empty");
    char last = str.back();
    return last == '.' || last == '!' || last == '?' ? std::string(str) : std::string(str) + ".";
}

std::string GetParentDir(std::string_view path) {
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        throw Engine::InvalidArgumentError("The path has no folder: " + std::string(path));
    return std::string(path.substr(0, slash + 1));
}

// A folder loses its own name, so "a/b/" gives "a/". A file path is first cut to its folder, so
// "a/b/c.txt" also gives "a/"; that folder ends in "/", so the recursion goes one level deep. With
// no folder left above, as for "a/", GetParentDir throws.
std::string GetOneUpDir(std::string_view path) {
    if (path.empty())
        throw Engine::InvalidArgumentError("The path is empty");
    if (path.back() == '/')
        return GetParentDir(path.substr(0, path.size() - 1));
    return GetOneUpDir(GetParentDir(path));
}

std::vector<std::string> FindTextBetween(std::string_view source, std::string_view from,
                                         std::string_view to) {
    std::vector<std::string> found;
    if (from.empty() || to.empty())
        return found;
    for (size_t at = source.find(from); at != std::string_view::npos;) {
        auto end = source.find(to, at + from.size());
        if (end == std::string_view::npos)
            break;
        // The piece keeps its `from` mark and leaves out `to`: "[x][y]" with "[" and "]" gives
        // "[x" and "[y".
        found.emplace_back(source.substr(at, end - at));
        at = source.find(from, end + to.size());
    }
    return found;
}

int32_t LoopedAddition(int32_t currentValue, int32_t addValue, int32_t maxExclusive) {
    if (maxExclusive == 0)
        throw Engine::InvalidArgumentError("Attempted to divide by zero.");
    // Added as unsigned, because signed overflow is undefined.
    auto sum = static_cast<int32_t>(static_cast<uint32_t>(currentValue) + static_cast<uint32_t>(addValue));
    // Any remainder by -1 is 0, but computing it for INT32_MIN would overflow. Otherwise the sign
    // follows the sum: 2 + -5 with 7 gives -3.
    if (maxExclusive == -1)
        return 0;
    return sum % maxExclusive;
}

int32_t DivRoundUp(int32_t dividend, int32_t divisor) {
    if (divisor == 0)
        throw Engine::InvalidArgumentError("Attempted to divide by zero.");
    // INT32_MIN / -1 does not fit in 32 bits, so it is answered here as INT32_MIN before the
    // division could overflow.
    if (divisor == -1)
        return dividend == INT32_MIN ? INT32_MIN : -dividend;
    return dividend / divisor + (dividend % divisor != 0 ? 1 : 0);
}

int32_t Round(float value) { return static_cast<int32_t>(std::round(static_cast<double>(value))); }

double StandardDeviation(std::span<const float> values) {
    if (values.empty())
        throw Engine::InvalidOperationError("Sequence contains no elements");
    double sum = 0;
    for (float v : values)
        sum += v;
    // The mean is rounded to float while the sums stay double; widening it would shift the last
    // digits of results. For 2 and 4 the mean is 3, the squares add to 2, and the result is 1.
    auto mean = static_cast<float>(sum / static_cast<double>(values.size()));
    double squares = 0;
    for (float v : values)
        squares += (static_cast<double>(v) - mean) * (static_cast<double>(v) - mean);
    return std::sqrt(squares / static_cast<double>(values.size()));
}

float ToRGBScale(int i) { return static_cast<float>(i) * (1.0f / 255.0f); }

int DaysAgo(DateTime date) {
    using namespace std::chrono;
    auto elapsed = Engine::Clock::UtcNow() - date;
    // Counts elapsed time, not calendar dates: 47 hours give 1, and 30 hours ahead give -1.
    return static_cast<int>(duration_cast<hours>(elapsed).count() / 24);
}

std::string FormatToLocale(DateTime dateTime) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(dateTime);
    std::tm local{};
    // Uses the process's time zone and fills the caller's own struct, so no static buffer is
    // shared between threads.
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", &local);
    return text;
}

DateTime StartOfWeek(DateTime dt, DayOfWeek startOfWeek) {
    using namespace std::chrono;
    // floor, unlike a truncating cast, also goes back to the earlier midnight for dates before
    // 1970. The day boundary is that of UTC.
    auto day = floor<days>(dt);
    unsigned weekday = weekday_indexed(year_month_weekday(sys_days(day)).weekday(), 1).weekday().c_encoding();
    // Adding 7 keeps the remainder from going negative: a Sunday (0) in a week starting Monday (1)
    // goes back (0 - 1 + 7) % 7 = 6 days.
    int back = (static_cast<int>(weekday) - static_cast<int>(startOfWeek) + 7) % 7;
    return time_point_cast<system_clock::duration>(sys_days(day) - days(back));
}

} // namespace Tech::General
