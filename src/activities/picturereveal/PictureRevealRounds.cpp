/*
 * Decides how many rounds a game has and which words each one shows. Progress is kept in the flags
 * of the shared words, so successive picks from one list give different answers.
 */
#include "activities/picturereveal/PictureRevealRounds.h"

#include "activities/picturereveal/PictureRevealActivitySettings.h"

#include <algorithm>

namespace Client::Activities::Activities2D::PictureReveal {

RoundPlan RoundPlan::For(size_t words, int32_t wordsRequired) {
    RoundPlan plan;
    const auto count = static_cast<int32_t>(words);
    plan.Rounds = std::min(PictureRevealActivitySettings::TargetRounds, count);
    // Measured against the full target of five rounds, even when fewer are played: with three
    // words a round, 14 words mean reuse and 15 do not.
    plan.ReuseWords = count < wordsRequired * PictureRevealActivitySettings::TargetRounds;
    return plan;
}

std::optional<RoundWords> PickRoundWords(const std::vector<Engine::Ref<WordData>>& words,
                                         int32_t wordsRequired, bool reuseWords) {
    auto answer = std::find_if(words.begin(), words.end(), [&](const Engine::Ref<WordData>& word) {
        // Reuse relaxes only the Used test; a word is never the answer twice.
        return !word->UsedAsAnswer && (reuseWords || !word->Used);
    });
    if (answer == words.end())
        return std::nullopt;
    RoundWords round;
    round.Correct = *answer;
    // Only the answer is marked here; Used is read but not set.
    round.Correct->UsedAsAnswer = true;
    if (wordsRequired == 1)
        return round;
    std::vector<Engine::Ref<WordData>> candidates;
    for (const auto& word : words)
        if (word != round.Correct && (reuseWords || (!word->Used && !word->UsedAsAnswer)))
            candidates.push_back(word);
    round.Candidates = words.size() - 1;
    const auto wanted = static_cast<size_t>(std::max(0, wordsRequired - 1));
    // Only ever shrinks the list, so no null words are appended when candidates run short.
    candidates.resize(std::min(candidates.size(), wanted));
    round.Distractions = std::move(candidates);
    return round;
}

} // namespace Client::Activities::Activities2D::PictureReveal
