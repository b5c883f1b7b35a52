/*
 * Picks wrong answers for phonics games and formats letters for display. FindDistractions narrows
 * its words in two stages: those sharing a phoneme with a used key go first, and those containing
 * a used opening grapheme are turned down as they are drawn. FindDistractionPhonic makes a simpler
 * choice from a flat list of curriculum objects.
 */
#include "activities/common/LearningDataUtility.h"

#include "framework/general/Rand.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Client::Activities::Common {

namespace {

using Orvane::Curriculum::Data::Objects::CurriculumPhonic;

std::string SymbolOf(const CurriculumPhonic& phonic) {
    return phonic.Grapheme ? phonic.Grapheme->Symbol : std::string();
}

} // namespace

std::vector<LearningDataUtility::Word>
LearningDataUtility::FindDistractions(const Groups& allGroup, const std::vector<Phonic>& usedGroupKeys,
                                      int numberRequired) {
    auto used = [&](const Phonic& phonic) {
        // Compares the references, not through Equals as FindDistractionPhonic does.
        return std::ranges::find(usedGroupKeys, phonic) != usedGroupKeys.end();
    };
    std::set<std::string> usedSymbols;
    // Only the opening grapheme of each used word is collected; its later ones do not rule
    // anything out.
    for (const auto& [phonic, words] : allGroup)
        if (used(phonic))
            for (const auto& word : words)
                if (word && word->Phonics() && !word->Phonics()->empty() && word->Phonics()->front())
                    usedSymbols.insert(SymbolOf(*word->Phonics()->front()));
    std::vector<Word> candidates;
    for (const auto& [phonic, words] : allGroup)
        if (!used(phonic))
            for (const auto& word : words)
                if (word && std::ranges::find(candidates, word) == candidates.end())
                    candidates.push_back(word);
    // Nor a word that shares a sound with a phonic being sorted.
    std::erase_if(candidates, [&](const Word& word) {
        // A word without phonics has nothing that could clash, so it stays.
        if (!word->Phonics())
            return false;
        for (const auto& phonic : *word->Phonics())
            for (const auto& key : usedGroupKeys)
                if (phonic && key && phonic->Phoneme && phonic->Phoneme == key->Phoneme)
                    return true;
        return false;
    });
    std::vector<Word> result;
    if (numberRequired <= 0)
        return result;
    while (!candidates.empty() && static_cast<int>(result.size()) < numberRequired) {
        // Each draw removes the word, so the loop ends even when all are turned down. Asked for 3
        // with 4 candidates, 2 of them clashing, it returns 2.
        Word word = Tech::General::Rand::PopRandom(candidates);
        bool clear = true;
        if (word->Phonics())
            for (const auto& phonic : *word->Phonics())
                if (phonic && usedSymbols.contains(SymbolOf(*phonic)))
                    clear = false;
        if (clear)
            result.push_back(word);
    }
    return result;
}

LearningDataUtility::Phonic LearningDataUtility::FindDistractionPhonic(
    const std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>>& words,
    const std::vector<Phonic>& keys) {
    const auto isKey = [&](const Phonic& phonic) {
        return std::ranges::any_of(keys,
                                   [&](const Phonic& key) { return key && phonic && key->Equals(*phonic); });
    };
    std::vector<Word> candidates;
    for (const auto& object : words) {
        auto word = Engine::Cast<Orvane::Curriculum::Data::Objects::CurriculumWord>(object);
        // The first phonic is what gets returned, so a word without one is no use here.
        if (!word || !word->Phonics() || word->Phonics()->empty() || !word->Phonics()->front())
            continue;
        if (std::ranges::none_of(*word->Phonics(), isKey))
            candidates.push_back(word);
    }
    if (candidates.empty())
        return {};
    return Tech::General::Rand::RandomItem(candidates)->Phonics()->front();
}

std::string LearningDataUtility::FormatLetter(const std::string& letter) {
    // The size is in bytes, so a single accented letter in UTF-8 also comes back unchanged.
    if (letter.size() != 1)
        return letter;
    // The cast keeps toupper and tolower defined, as they do not accept negative char values.
    const auto c = static_cast<unsigned char>(letter[0]);
    return std::string(1, static_cast<char>(std::toupper(c))) + static_cast<char>(std::tolower(c));
}

} // namespace Client::Activities::Common
