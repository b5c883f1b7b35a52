#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::General {

/// A point in time as the application stores it: UTC, to the system clock's precision.
using DateTime = std::chrono::system_clock::time_point;

/// Weekdays numbered Sunday 0 to Saturday 6.
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// English words for a number: 115 gives "one hundred and fifteen". The words name the
/// narrator recordings and pictures of numbers, so they must not change.
std::string NumberToWords(int32_t number);

/// "boxes", "potatoes", "berries", but "toys" and "monkeys": a vowel before the final y
/// keeps it. An empty word is an error.
std::string MakePlural(std::string_view word);

bool Contains(std::string_view source, std::string_view toCheck, bool ignoreCase);
std::string ReplaceFirst(std::string_view text, std::string_view search, std::string_view replace);
std::string UppercaseFirst(std::string_view s);
/// The characters in reverse order.
std::string Reverse(std::string_view source);
/// The offset of the nth (from 1) occurrence at or after startIndex, occurrences allowed to
/// overlap; -1 when there are fewer.
int IndexOfNth(std::string_view input, std::string_view value, int startIndex, int nth);
std::string EnsureEndsWith(std::string_view str, char endsWithCharacter);
/// Adds "." unless the text ends with ".", "!" or "?".
std::string EnsureEndsWithFullStop(std::string_view str);
/// The containing folder with its trailing "/".
std::string GetParentDir(std::string_view path);
std::string GetOneUpDir(std::string_view path);
/// The texts that run from each `from` up to the next `to`.
std::vector<std::string> FindTextBetween(std::string_view source, std::string_view from, std::string_view to);

/// (current + add) remainder max, the sum wrapping in 32 bits and the result taking its sign.
int32_t LoopedAddition(int32_t currentValue, int32_t addValue, int32_t maxExclusive);
/// The truncated quotient, plus one when there is a remainder.
int32_t DivRoundUp(int32_t dividend, int32_t divisor);
/// Halves away from zero.
int32_t Round(float value);
/// The population standard deviation; an empty sequence is an error.
double StandardDeviation(std::span<const float> values);
/// A 0-255 colour channel as 0-1.
float ToRGBScale(int i);

/// Whole days from `date` to now, truncated toward zero.
int DaysAgo(DateTime date);
/// The local date as "yyyy.MM.dd".
std::string FormatToLocale(DateTime dateTime);
/// Midnight of the latest day on or before `dt` that falls on `startOfWeek`.
DateTime StartOfWeek(DateTime dt, DayOfWeek startOfWeek);

} // namespace Tech::General
