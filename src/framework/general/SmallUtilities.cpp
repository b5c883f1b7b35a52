/*
 * Converts between DateTime and epoch milliseconds, and swaps "$" and "." for their full-width
 * forms and back. Both directions of the encoding run ReplaceAll twice; the order is free, as no
 * replacement contains a character the other pass seeks.
 */
#include "framework/general/SmallUtilities.h"

namespace Tech::General {

namespace {
constexpr std::string_view FullWidthDollar = "\xEF\xBC\x84"; // U+FF04
constexpr std::string_view FullWidthStop = "\xEF\xBC\x8E";   // U+FF0E

// Copies in one pass and never searches the inserted text again. `from` must not be empty, or the
// search would not advance.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start)).append(to);
        start = at + from.size();
    }
    return out.append(text.substr(start));
}
} // namespace

DateTime Epoch::FromEpochMilliseconds(int64_t millisecondsSinceEpoch) {
    return DateTime(std::chrono::milliseconds(millisecondsSinceEpoch));
}

int64_t Epoch::ToEpochMilliseconds(DateTime dateUtc) {
    // The cast truncates, so 1.5 ms before 1970 gives -1, not -2.
    return std::chrono::duration_cast<std::chrono::milliseconds>(dateUtc.time_since_epoch()).count();
}

std::string MongoEncoding::EncodeString(std::string_view raw) {
    return ReplaceAll(ReplaceAll(raw, "$", FullWidthDollar), ".", FullWidthStop);
}

std::string MongoEncoding::DecodeString(std::string_view coded) {
    return ReplaceAll(ReplaceAll(coded, FullWidthDollar, "$"), FullWidthStop, ".");
}

} // namespace Tech::General
