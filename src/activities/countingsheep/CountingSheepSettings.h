#pragma once

#include "activities/countingsheep/AnimalType.h"

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Client::Activities {
class WordListActivityData;
}

namespace Client::Activities::Activities2D::CountingSheep::Sequences {

using Physicals::AnimalType;

/// The kinds of one run: the kind asked about and the two that stand among it.
struct AnimalSelection {
    std::optional<AnimalType> MainAnimal;
    AnimalType SecondaryAnimal = AnimalType::Sheep;
    AnimalType TiertaryAnimal = AnimalType::Sheep;
};

/// How the game plays in the classroom: sheep every time, replayed as long as the class likes,
/// no reward. The kinds used stay excluded from later runs of the activity, so every run brings
/// new distractors; once every kind has been used they may come again.
class CountingClassroomSettings {
public:
    explicit CountingClassroomSettings(Engine::Ref<WordListActivityData> data = {});
    virtual ~CountingClassroomSettings() = default;

    virtual bool AllowReplay() const { return true; }
    virtual bool RewardPlayer() const { return false; }
    virtual int32_t MinAnimals() const { return 1; }
    virtual int32_t MaxAnimals() const { return 10; }
    /// Called after each run of three rounds.
    virtual void MarkRoundComplete() {}
    virtual bool IsFinished() const { return false; }
    virtual AnimalSelection GetAnimals();

    const std::vector<AnimalType>& Excluded() const noexcept { return _excluded; }

protected:
    /// The kind of the run's question before the distractors are drawn; none to draw it from all.
    virtual std::optional<AnimalType> ChooseMainAnimal() { return AnimalType::Sheep; }
    /// A kind of `from` not yet excluded, then excluded. When all of them were used the list
    /// starts again from the kinds of this run (`chosen`), and the kind comes from all others.
    AnimalType Draw(const std::vector<AnimalType>& from, const std::vector<AnimalType>& chosen);

    std::vector<AnimalType> _excluded;
    std::vector<AnimalType> _includedAnimals;
    Engine::Ref<WordListActivityData> _activityData;
};

/// How the game plays at home: the asked kind is an animal the words name, two runs, a reward.
class CountingGameWorldSettings : public CountingClassroomSettings {
public:
    using CountingClassroomSettings::CountingClassroomSettings;

    bool AllowReplay() const override { return false; }
    bool RewardPlayer() const override { return true; }
    void MarkRoundComplete() override { ++_fullRuns; }
    bool IsFinished() const override { return _fullRuns > 1; }
    int32_t FullRuns() const noexcept { return _fullRuns; }

protected:
    std::optional<AnimalType> ChooseMainAnimal() override;

private:
    int32_t _fullRuns = 0;
};

/// Where the animals of a round stand on the field (x, y, width, height in scene units).
struct FarmArea {
    float X = -2.5f, Y = -1.65f, Width = 5.0f, Height = 1.15f;
};

struct CountingSheepLayouts {
    /// Below this many animals they stand at random; from it on, in spaced rows.
    static constexpr int32_t SpacedFrom = 12;
    /// 0 in the first round, 2 in the second, 5 from the third on.
    static int32_t DistractorCount(int32_t round);
    /// Each point rises by a random step from 2 to 3 shares along x and y, shuffled apart.
    static std::vector<glm::vec3> RandomLayout(int32_t total, const FarmArea& farm);
    /// Rows of columns, the last row taking what is left; shuffled.
    static std::vector<glm::vec3> SpacedLayout(int32_t total, const FarmArea& farm);
    static int32_t SpacedRows(int32_t total);
    /// Rounded up, so the rows planned hold every animal.
    static int32_t SpacedColumns(int32_t total);
};

} // namespace Client::Activities::Activities2D::CountingSheep::Sequences
