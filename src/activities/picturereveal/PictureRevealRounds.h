#pragma once

#include "activities/picturereveal/WordData.h"

#include <optional>
#include <vector>

namespace Client::Activities::Activities2D::PictureReveal {

/// The words of one round, chosen from the game's shuffled words.
struct RoundWords {
    Engine::Ref<WordData> Correct;
    /// The first WordsRequired - 1 candidates, fewer when the list is short.
    std::vector<Engine::Ref<WordData>> Distractions;
    /// How many other words the game has.
    size_t Candidates = 0;
};

/// How many rounds a game of `words` plays, and whether its words are shown more than once.
struct RoundPlan {
    int32_t Rounds = 0;
    /// Too few words for every round to show new ones.
    bool ReuseWords = false;
    static RoundPlan For(size_t words, int32_t wordsRequired);
};

/// The answer is the first word that has not been one yet, and without reuse has never been a
/// distractor either; it is marked as used for an answer. Distractors are the other words in
/// list order, without reuse only those never shown. None when no word can be the answer.
std::optional<RoundWords> PickRoundWords(const std::vector<Engine::Ref<WordData>>& words,
                                         int32_t wordsRequired, bool reuseWords);

} // namespace Client::Activities::Activities2D::PictureReveal
