#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::Speech {

/// The pronunciation dictionary of the speech model, read once and kept as its own text with
/// two sorted indexes into it: one by raw word, one by clean word. A line is "RAW<tab>PHONEMES";
/// an alternative pronunciation repeats the word with a parenthesised suffix ("READ(2)").
///
/// Kept this way rather than as tables of strings because the dictionary has some 135,000
/// lines: the text and its indexes take about 5 MB, where string tables took over 30 MB.
class PronunciationDictionary {
public:
    /// Replaces what is held with the dictionary in `text`. A line without a tab, or one longer
    /// than 65,535 bytes, throws and leaves the dictionary empty.
    void Read(std::string text);
    void Clear();

    /// The number of lines read.
    size_t Lines() const noexcept { return _entries.size(); }
    bool Empty() const noexcept { return _entries.empty(); }

    /// Whether the clean word (lower case, no suffix) has a pronunciation; the test is exact,
    /// so a word with a capital letter is never known.
    bool Knows(std::string_view cleanWord) const;
    /// The pronunciations of a clean word in the order of the file; empty for an unknown word.
    std::vector<std::string_view> Of(std::string_view cleanWord) const;
    /// The pronunciation of a raw word exactly as the dictionary spells it; of a raw word given
    /// twice, the later line's. Nothing when the word is not in the dictionary.
    std::optional<std::string_view> OfRaw(std::string_view rawWord) const;

    /// One raw word and its pronunciation.
    struct Word {
        std::string_view Raw;
        std::string_view Phonemes;
    };
    /// The lines of a clean word, its raw word and pronunciation each, in the order of the file;
    /// empty for an unknown word.
    std::vector<Word> LinesOf(std::string_view cleanWord) const;
    /// Every raw word once (a repeated one with its later pronunciation), in byte order of the
    /// raw words.
    std::vector<Word> RawWords() const;

    /// The raw word lower-cased and cut at its first "(".
    static std::string CleanWord(std::string_view rawWord);

private:
    /// One line: where it starts in the text, the raw word's length and the line's length.
    struct Entry {
        uint32_t Offset;
        uint16_t RawLength;
        uint16_t LineLength;
    };
    std::string_view RawOf(const Entry& entry) const;
    std::string_view PhonemesOf(const Entry& entry) const;
    /// Orders the line's clean word against `cleanWord` without making the clean word.
    int CompareClean(const Entry& entry, std::string_view cleanWord) const;
    std::pair<std::vector<uint32_t>::const_iterator, std::vector<uint32_t>::const_iterator>
    CleanRange(std::string_view cleanWord) const;

    std::string _text;
    /// Every line, sorted by raw word; lines of one raw word keep the file's order.
    std::vector<Entry> _entries;
    /// Positions in `_entries`, sorted by clean word; lines of one clean word keep the file's
    /// order.
    std::vector<uint32_t> _byClean;
};

} // namespace Tech::Speech
