#pragma once

#include "curriculum/objects/CurriculumObjects.h"

#include <array>
#include <optional>
#include <string>

namespace Client::TreasureHunt {

/// The day's hunt: its word, where its chest stands and which letters are in the chest.
class TreasureHuntData : public Engine::Object {
public:
    static constexpr int MaxLetters = 5;

    Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord> Word;
    int32_t PositionIndex = -1;
    /// The chest has shown the word once in this run.
    bool GuideWordWasShown = false;
    bool Completed = false;

    /// The word's text, or none without a word.
    std::optional<std::string> WordText() const;
    int NumberOfSubmittedChars() const;
    bool HaveSubmittedChar(int index) const;
    void SetHaveSubmittedChar(int index, bool value);
    /// With save, the position is also stored in the account's flags.
    void UpdatePositionIndex(int32_t index, bool save);

private:
    std::array<bool, MaxLetters> _haveSubmittedChar{};
    std::string _wordText;
};

} // namespace Client::TreasureHunt
