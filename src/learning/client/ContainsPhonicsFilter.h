#pragma once

#include "learning/LearningElementFilter.h"

namespace Client::ClientProgression {

/// Passes words whose phonics are all sounded: the word has phonics and the asset map holds a
/// row for each of their phonemes. Every other element fails.
class ContainsPhonicsFilter : public GameWorld::Learning::Core::Services::LearningElementFilter {
public:
    bool IsValid(const GameWorld::Learning::Core::Elements::ILearningElement& element) const override;
    std::string ToString() const override { return "ContainsPhonicsFilter"; }
};

} // namespace Client::ClientProgression
