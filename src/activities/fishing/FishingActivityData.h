#pragma once

#include "activities/WordListActivityData.h"

namespace Client::Activities::Fishing {

/// The words of one fishing game, in the order the pelicans ask for them. The first word's
/// category decides for the whole game whether pelicans show the word written or say it.
class FishingActivityData : public WordListActivityData {
public:
    /// Throws an argument error for an empty list: a game needs a first word.
    explicit FishingActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Fishing") {}
};

} // namespace Client::Activities::Fishing
