#pragma once

#include "activities/WordListActivityConfiguration.h"

#include "learning/ClassroomCurriculumObjects.h"

#include <cstdint>
#include <vector>

namespace Client::Entities::ActivityLauncher {

/// Words the world does not leave out, at least `minimum` of them, and only of `categories`
/// when it names any: what most word games ask of the content.
Engine::Ref<RequirementCollection>
UnexcludedWordRequirements(int32_t minimum,
                           const std::vector<Orvane::Wrenfold::Shared::LearningCategory>& categories = {});
/// What a plain word game asks of the content: words of the child's level that the world does
/// not leave out, read or heard, at least `minimum` of them.
Engine::Ref<RequirementCollection> WordGameRequirements(int32_t minimum);
/// The same for a game whose words are read only.
Engine::Ref<RequirementCollection> ReadWordGameRequirements(int32_t minimum);

/// The entry of a plain word game: words of the child's level that the world does not leave
/// out, read or heard, and at least as many as the game names. A game's entry adds its type,
/// its data and the makers of its main loop, wow moment, tutorial and variation executor.
class SimpleWordListActivityConfiguration : public WordListActivityConfiguration {
public:
    /// The fewest words the game can be played with.
    virtual int32_t MinimumLearningElements() const = 0;
    Engine::Ref<RequirementCollection> GetRequirements() const override;
};

} // namespace Client::Entities::ActivityLauncher
