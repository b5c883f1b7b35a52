/*
 * Keeps a tab-separated pronunciation text in one buffer and answers lookups by binary search over
 * two sorted indexes. Reading cuts the text into lines recorded as offsets and lengths, sorts
 * these records by raw word, then sorts their positions by clean word. Clean lookups go through
 * the positions to the records and on to the text; raw lookups search the records directly. The
 * views handed out point into the buffer, so they hold only until the next Read or Clear.
 */
#include "audio/speech/PronunciationDictionary.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <limits>

namespace Tech::Speech {

namespace {

// The cast matters: std::tolower is undefined for a negative char, which a byte above 127 gives
// where char is signed.
char LowerOf(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

/// The clean part of a raw word: up to its first "(".
std::string_view CleanPart(std::string_view raw) { return raw.substr(0, raw.find('(')); }

/// Compares `a` lower-cased with `b`, lower-cased too when `lowerB`, byte by byte.
int CompareLowered(std::string_view a, std::string_view b, bool lowerB) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        auto ca = static_cast<unsigned char>(LowerOf(a[i]));
        auto cb = static_cast<unsigned char>(lowerB ? LowerOf(b[i]) : b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

void PronunciationDictionary::Clear() {
    _text.clear();
    _entries.clear();
    _byClean.clear();
}

void PronunciationDictionary::Read(std::string text) {
    Clear();
    // Offsets are kept in 32 bits, so a longer text could not be indexed. Clear has already run,
    // so a throw here or in the loop leaves nothing held.
    if (text.size() > std::numeric_limits<uint32_t>::max())
        throw Engine::Error("The pronunciation dictionary is larger than 4 GiB.");
    std::vector<Entry> entries;
    entries.reserve(std::count(text.begin(), text.end(), '\n') + 1);
    std::string_view all(text);
    size_t start = 0;
    // A newline at the very end brings start to the size and ends the loop, adding no line; a
    // blank line elsewhere has no tab and throws.
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            throw Engine::Error("A dictionary line has no tab: " + std::string(line));
        // Checked before the casts to 16 bits below; the tab lies inside the line, so its position
        // fits too.
        if (line.size() > std::numeric_limits<uint16_t>::max())
            throw Engine::Error("A dictionary line is longer than 65535 bytes: " +
                                std::string(line.substr(0, 40)));
        entries.push_back({uint32_t(start), uint16_t(tab), uint16_t(line.size())});
        start = end + 1;
    }
    // Must be in place before the sort, as RawOf reads _text. Entries hold offsets, not pointers,
    // so they stay right after the move.
    _text = std::move(text);
    // The file's order is the order of the offsets, so ties on the word keep it.
    std::sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
        auto ra = RawOf(a), rb = RawOf(b);
        return ra != rb ? ra < rb : a.Offset < b.Offset;
    });
    std::vector<uint32_t> byClean(entries.size());
    for (size_t i = 0; i < byClean.size(); ++i)
        byClean[i] = uint32_t(i);
    // Stored before the second sort, whose lambda looks the entries up here. They must not be
    // reordered afterwards, as _byClean holds positions in them.
    _entries = std::move(entries);
    std::sort(byClean.begin(), byClean.end(), [this](uint32_t a, uint32_t b) {
        const auto &ea = _entries[a], &eb = _entries[b];
        int order = CompareLowered(CleanPart(RawOf(ea)), CleanPart(RawOf(eb)), true);
        return order != 0 ? order < 0 : ea.Offset < eb.Offset;
    });
    _byClean = std::move(byClean);
}

std::string_view PronunciationDictionary::RawOf(const Entry& entry) const {
    return std::string_view(_text).substr(entry.Offset, entry.RawLength);
}

std::string_view PronunciationDictionary::PhonemesOf(const Entry& entry) const {
    // The extra 1 steps over the tab. For "READ<tab>R IY D" the raw length is 4 and the line
    // length 11, so the phonemes start 5 bytes in and are 11 - 4 - 1 = 6 bytes long.
    return std::string_view(_text).substr(entry.Offset + entry.RawLength + 1u,
                                          entry.LineLength - entry.RawLength - 1u);
}

int PronunciationDictionary::CompareClean(const Entry& entry, std::string_view cleanWord) const {
    // The query is compared as given: one with a capital letter matches no clean word.
    return CompareLowered(CleanPart(RawOf(entry)), cleanWord, false);
}

std::pair<std::vector<uint32_t>::const_iterator, std::vector<uint32_t>::const_iterator>
PronunciationDictionary::CleanRange(std::string_view cleanWord) const {
    // Both searches depend on CompareClean ordering the lines as the sort of _byClean did; if one
    // changes, the other must too. An unknown word gives two equal iterators.
    auto first = std::lower_bound(
        _byClean.begin(), _byClean.end(), cleanWord,
        [this](uint32_t at, std::string_view word) { return CompareClean(_entries[at], word) < 0; });
    auto last =
        std::upper_bound(first, _byClean.end(), cleanWord, [this](std::string_view word, uint32_t at) {
            return CompareClean(_entries[at], word) > 0;
        });
    return {first, last};
}

bool PronunciationDictionary::Knows(std::string_view cleanWord) const {
    auto [first, last] = CleanRange(cleanWord);
    return first != last;
}

std::vector<std::string_view> PronunciationDictionary::Of(std::string_view cleanWord) const {
    std::vector<std::string_view> pronunciations;
    auto [first, last] = CleanRange(cleanWord);
    for (auto at = first; at != last; ++at)
        pronunciations.push_back(PhonemesOf(_entries[*at]));
    return pronunciations;
}

std::vector<PronunciationDictionary::Word>
PronunciationDictionary::LinesOf(std::string_view cleanWord) const {
    std::vector<Word> lines;
    auto [first, last] = CleanRange(cleanWord);
    for (auto at = first; at != last; ++at)
        lines.push_back({RawOf(_entries[*at]), PhonemesOf(_entries[*at])});
    return lines;
}

std::optional<std::string_view> PronunciationDictionary::OfRaw(std::string_view rawWord) const {
    // Finds the first entry past the word and steps back one, which lands on the last of several
    // equal lines. The test against begin covers an empty dictionary and a word that sorts before
    // every entry.
    auto last = std::upper_bound(_entries.begin(), _entries.end(), rawWord,
                                 [this](std::string_view word, const Entry& e) { return word < RawOf(e); });
    if (last == _entries.begin() || RawOf(*std::prev(last)) != rawWord)
        return std::nullopt;
    return PhonemesOf(*std::prev(last));
}

std::vector<PronunciationDictionary::Word> PronunciationDictionary::RawWords() const {
    std::vector<Word> words;
    words.reserve(_entries.size());
    for (size_t i = 0; i < _entries.size(); ++i) {
        // Of the lines of one raw word, the last in the file.
        if (i + 1 < _entries.size() && RawOf(_entries[i + 1]) == RawOf(_entries[i]))
            continue;
        words.push_back({RawOf(_entries[i]), PhonemesOf(_entries[i])});
    }
    return words;
}

std::string PronunciationDictionary::CleanWord(std::string_view rawWord) {
    std::string clean(CleanPart(rawWord));
    std::transform(clean.begin(), clean.end(), clean.begin(), LowerOf);
    return clean;
}

} // namespace Tech::Speech
