#pragma once

#include "activities/ActivityData.h"
#include "activities/WordListActivityData.h"

#include "curriculum/objects/CurriculumObjects.h"

#include "engine/ui/GridLayoutGroup.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Client::Activities::DigitalActivities::LetsCount {

enum class LetsCountMode : int32_t { Numbers = 0, RandomWords = 1 };
enum class LetsCountShape : int32_t { Cross = 0, Diamond = 1, Heart = 2, Square = 3, Star = 4 };
enum class LetsCountColour : int32_t { Blue = 0, Green = 1, Pink = 2, Yellow = 3 };

/// What one count is: from where to where in which steps, and the words whose pictures are
/// counted instead of plain shapes when any of them is not a number word.
class LetsCountActivityData : public ActivityData {
public:
    static constexpr int32_t DefaultStartNumber = 1;
    static constexpr int32_t DefaultEndNumber = 6;
    static constexpr int32_t DefaultTargetNumber = 6;
    static constexpr int32_t DefaultStep = 1;

    explicit LetsCountActivityData(std::vector<WordElement> words);
    /// From a lesson's counting data source; its words through the retriever when asked. Any
    /// interval below 1 counts in ones: a step of 0 or less would never reach the end.
    LetsCountActivityData(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& source,
                          bool withRetriever);
    /// A count of the given range, for tests and for the driver.
    LetsCountActivityData(std::vector<WordElement> words, int32_t start, int32_t end, int32_t interval);

    std::vector<WordElement> Words;
    LetsCountMode LetsCountMode = LetsCountMode::Numbers;
    int32_t TargetNumber = DefaultTargetNumber;
    int32_t StartNumber = DefaultStartNumber;
    int32_t EndNumber = DefaultEndNumber;
    /// At least 1.
    int32_t IntervalSize = DefaultStep;

private:
    void ConfigureWords();
    void SetInterval(int32_t interval);
};

/// The layout numbers of one count.
struct LetsCountSetting {
    int32_t TotalButtonsCount = 0;
    int32_t IntervalSize = 1;
    int32_t SquareSize = 1;
    int32_t StarterSquareSize = 1;
    glm::vec2 CellSize{0};
    /// How the button grid is bounded: always by its number of columns.
    Engine::UI::GridLayoutGroup::Constraint ConstraintType =
        Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    /// Columns of the button grid.
    int32_t ConstraintCount = 1;
};

/// Works out the buttons and grids of a count.
class LetsCountSettings {
public:
    static LetsCountSetting GetSettings(const LetsCountActivityData& data, glm::vec2 gridSize);
    /// The side of the smallest square grid that holds `n`; 10 past 100, 1 for 1 or less.
    static int32_t CalculateMinimumSquare(int32_t n);
};

/// English words of a number, spaced, with "and" before the last part as the counting voice
/// says them: 21 is "twenty one", 1005 "one thousand and five".
std::string NumberToWord(int32_t number);

} // namespace Client::Activities::DigitalActivities::LetsCount
