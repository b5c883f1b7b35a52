/*
 * Checks the rules of counting sheep without running a scene: which kinds of animals a run gets,
 * how titles name them and where they stand. The settings tests keep one settings object across
 * many runs, because what it has handed out and completed shapes its later answers. The layout
 * tests call static functions with a total and a default farm area, and judge only the points that
 * come back.
 */
#include "activities/countingsheep/CountingSheepActivity.h"
#include "activities/countingsheep/CountingSheepSettings.h"

#include "framework/general/Rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace Client::Activities::Activities2D::CountingSheep;
using Physicals::AnimalType;
using Physicals::AnimalTypeExtensions;
using Sequences::CountingClassroomSettings;
using Sequences::CountingGameWorldSettings;
using Sequences::CountingSheepLayouts;
using Sequences::FarmArea;

// The fatal check on MainAnimal comes first because the lines after it dereference the optional,
// which is undefined when it is empty.
void ExpectDistinct(const Sequences::AnimalSelection& selection) {
    ASSERT_TRUE(selection.MainAnimal.has_value());
    EXPECT_NE(*selection.MainAnimal, selection.SecondaryAnimal);
    EXPECT_NE(*selection.MainAnimal, selection.TiertaryAnimal);
    EXPECT_NE(selection.SecondaryAnimal, selection.TiertaryAnimal);
}

TEST(CountingSheepSettings, TheClassroomCountsSheepAndNeverRunsOutOfDistractors) {
    CountingClassroomSettings settings;
    std::set<AnimalType> distractors;
    // Eight runs use sixteen new kinds; the ninth found none left before the list started again.
    for (int run = 1; run <= 20; ++run) {
        auto selection = settings.GetAnimals();
        ExpectDistinct(selection);
        EXPECT_EQ(*selection.MainAnimal, AnimalType::Sheep);
        // The first eight runs must bring unseen kinds: insert gives false in second for a kind
        // already in the set. From the ninth run on repeats are allowed, but the three kinds must
        // still differ within the run.
        if (run <= 8) {
            EXPECT_TRUE(distractors.insert(selection.SecondaryAnimal).second) << "run " << run;
            EXPECT_TRUE(distractors.insert(selection.TiertaryAnimal).second) << "run " << run;
        }
    }
    EXPECT_FALSE(distractors.count(AnimalType::Sheep));
}

TEST(CountingSheepSettings, HomeWithoutAnimalWordsDrawsFromAllKindsRunAfterRun) {
    CountingGameWorldSettings settings;
    EXPECT_FALSE(settings.AllowReplay());
    EXPECT_TRUE(settings.RewardPlayer());
    for (int run = 1; run <= 12; ++run) {
        ExpectDistinct(settings.GetAnimals());
        // Read before this run is marked, so run 1 sees no completed rounds and run 3 sees two,
        // which is where the settings become finished. GetAnimals must keep working after that, so
        // the loop goes on to twelve.
        EXPECT_EQ(settings.IsFinished(), run > 2) << "run " << run;
        settings.MarkRoundComplete();
    }
}

TEST(CountingSheepNames, PluralsAndWords) {
    const std::map<AnimalType, std::string> plurals{{AnimalType::Sheep, "sheep"},
                                                    {AnimalType::Duck, "ducks"},
                                                    {AnimalType::Horse, "horses"},
                                                    {AnimalType::Hippo, "hippos"}};
    for (const auto& [type, plural] : plurals)
        EXPECT_EQ(AnimalTypeExtensions::GetAnimalNamePlural(type), plural);
    EXPECT_EQ(AnimalTypeExtensions::FromWord("cow"), AnimalType::Cow);
    EXPECT_EQ(AnimalTypeExtensions::FromWord("Crocodile"), AnimalType::Crocodile);
    EXPECT_EQ(AnimalTypeExtensions::FromWord("apple"), std::nullopt);
    EXPECT_EQ(AnimalTypeExtensions::FromWord(""), std::nullopt);
    // The count picks both verb and noun: 1 gives "is" and the singular, 4 gives "are" and the
    // plural. Sheep has one form for both, so only cow can show a wrong noun.
    EXPECT_EQ(CountingSheepActivity::SuccessTitle(AnimalType::Sheep, 1), "Right! There is 1 sheep!");
    EXPECT_EQ(CountingSheepActivity::SuccessTitle(AnimalType::Cow, 1), "Right! There is 1 cow!");
    EXPECT_EQ(CountingSheepActivity::SuccessTitle(AnimalType::Cow, 4), "Right! There are 4 cows!");
    EXPECT_EQ(CountingSheepActivity::QuestionTitle(AnimalType::Goat), "How many goats are there?");
}

/// The rows the points fall in, by how far up the field they stand.
std::map<int, int> Rows(const std::vector<glm::vec3>& points, const FarmArea& farm, int rows) {
    // The height as a share of the field is scaled to rows - 1 and rounded. With three rows, a
    // point at 0.6 of the height gives 1.2 and lands in row 1, so jitter under half a row gap is
    // absorbed. A row without points gets no entry, so the map's size counts the occupied rows.
    std::map<int, int> perRow;
    for (const auto& p : points)
        ++perRow[static_cast<int>(std::lround((p.y - farm.Y) / farm.Height * static_cast<float>(rows - 1)))];
    return perRow;
}

TEST(CountingSheepLayout, EveryCountOfARoundStandsOnTheFieldInThePlannedRows) {
    const FarmArea farm;
    EXPECT_EQ(CountingSheepLayouts::DistractorCount(0), 0);
    EXPECT_EQ(CountingSheepLayouts::DistractorCount(1), 2);
    EXPECT_EQ(CountingSheepLayouts::DistractorCount(2), 5);
    for (int round = 0; round < 3; ++round)
        for (int count = 1; count <= 9; ++count) {
            // Totals run from 1 (round 0, one animal) to 14 (round 2, nine animals and five
            // distractors), and the total alone picks the layout.
            const int total = count + CountingSheepLayouts::DistractorCount(round);
            const bool spaced = total >= CountingSheepLayouts::SpacedFrom;
            auto points = spaced ? CountingSheepLayouts::SpacedLayout(total, farm)
                                 : CountingSheepLayouts::RandomLayout(total, farm);
            ASSERT_EQ(static_cast<int>(points.size()), total);
            for (const auto& p : points) {
                // The spaced rows may lean out by their jitter: 0.45 across, 0.15 up at most.
                EXPECT_GE(p.x, farm.X - 0.45f) << total;
                EXPECT_LE(p.x, farm.X + farm.Width + 0.45f) << total;
                EXPECT_GE(p.y, farm.Y - 0.15f) << total;
                EXPECT_LE(p.y, farm.Y + farm.Height + 0.15f) << total;
            }
            if (spaced)
                EXPECT_EQ(Rows(points, farm, CountingSheepLayouts::SpacedRows(total)).size(),
                          static_cast<size_t>(CountingSheepLayouts::SpacedRows(total)))
                    << total;
        }
}

TEST(CountingSheepLayout, FourteenAnimalsStandInThreeRowsOfFiveFiveAndFour) {
    const FarmArea farm;
    EXPECT_EQ(CountingSheepLayouts::SpacedRows(14), 3);
    EXPECT_EQ(CountingSheepLayouts::SpacedColumns(14), 5);
    // The short row is the last: 14 - 2 * 5 leaves four animals for row 2, the one farthest from
    // farm.Y.
    auto rows = Rows(CountingSheepLayouts::SpacedLayout(14, farm), farm, 3);
    EXPECT_EQ(rows, (std::map<int, int>{{0, 5}, {1, 5}, {2, 4}}));
}

} // namespace
