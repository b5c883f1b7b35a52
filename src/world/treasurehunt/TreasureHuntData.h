#pragma once

#include "curriculum/objects/CurriculumObjects.h"

#include "framework/flow/Routine.h"

#include <array>
#include <optional>
#include <string>

namespace Engine::Sound {
class AudioClip;
}

namespace Tech::Vexel {
class Scope;
}

namespace Client::TreasureHunt {

/// The day's hunt: its word, where its chest stands and which letters are in the chest.
class TreasureHuntData : public Engine::Object {
public:
    static constexpr int MaxLetters = 5;

    Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord> Word;
    /// The word said in the teaching culture, once loaded; none when it has no recording.
    Engine::Ref<Engine::Sound::AudioClip> WordClip;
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
    /// Loads the word's recording into the scope, whose end gives it back, and keeps its clip.
    Tech::Flow::Routine Load(Engine::Weak<Tech::Vexel::Scope> scope);

private:
    std::array<bool, MaxLetters> _haveSubmittedChar{};
    std::string _wordText;
};

} // namespace Client::TreasureHunt
