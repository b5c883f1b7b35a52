/*
 * Splits a sentence at its blanks and cuts the words into groups of each size from the whole
 * sentence down to one. For each size it varies the length of a leading group, which shifts where
 * the later groups begin. Cut builds each candidate through Slice, and duplicates are dropped at
 * the end by their text form.
 */
#include "framework/general/SentencePermutation.h"

#include "framework/general/CollectionExtensions.h"

#include <algorithm>

namespace Tech::General {

// StringParts is declared before Text and so is initialised first; Text must read the member, as
// the parameter has been moved from.
SentencePermutation::Part::Part(std::vector<std::string> stringParts)
    : StringParts(std::move(stringParts)), Text(JoinString(StringParts, " ")) {}

std::string SentencePermutation::ToString() const {
    std::string out;
    for (size_t i = 0; i < Parts.size(); ++i)
        out += (i ? ", " : "") + Parts[i].ToString();
    return out;
}

namespace {
using Words = std::vector<std::string>;

/// The words [start, start + count), clipped to the sentence; empty past its end.
Words Slice(const Words& words, size_t start, size_t count) {
    if (start >= words.size())
        return {};
    size_t end = std::min(words.size(), start + count);
    return Words(words.begin() + static_cast<ptrdiff_t>(start), words.begin() + static_cast<ptrdiff_t>(end));
}

/// `lead` words as one group (left out when none), then `attempts` groups of `size`.
SentencePermutation Cut(const Words& words, size_t lead, size_t size, size_t attempts) {
    SentencePermutation permutation;
    if (lead > 0)
        permutation.Parts.emplace_back(Slice(words, 0, lead));
    for (size_t k = 0; k < attempts; ++k) {
        auto group = Slice(words, lead + k * size, size);
        // The attempts may run past the last word, and those empty groups are dropped.
        if (!group.empty())
            permutation.Parts.emplace_back(std::move(group));
    }
    return permutation;
}
} // namespace

std::vector<SentencePermutation> SentencePermutation::CreateSentencePermutations(std::string_view sentence) {
    // Starting with one word keeps n at least 1, even for an empty sentence; doubled blanks leave
    // empty words.
    Words words(1);
    for (char c : sentence) {
        if (c == ' ')
            words.emplace_back();
        else
            words.back() += c;
    }
    size_t n = words.size();
    std::vector<SentencePermutation> all;
    for (size_t a = n; a >= 1; --a) {
        // Five words with a = 2 give q = 2, r = 1, c = 3: first 2+2+1, then 1+2+2 with one leading
        // word.
        size_t q = n / a, r = n % a, c = q + r;
        all.push_back(Cut(words, 0, a, c));
        for (size_t i = 1; i <= r; ++i)
            all.push_back(Cut(words, i, a, c));
        if (r == 0 && q > 1)
            for (size_t i = 1; i <= q; ++i)
                all.push_back(Cut(words, (a - 1) * i, a, c));
        if (a < n)
            all.push_back(Cut(words, r, a, q));
    }
    std::vector<SentencePermutation> distinct;
    // The first of equal cuttings stays, so the order from large groups to small is kept.
    for (auto& permutation : all)
        if (std::find(distinct.begin(), distinct.end(), permutation) == distinct.end())
            distinct.push_back(std::move(permutation));
    return distinct;
}

} // namespace Tech::General
