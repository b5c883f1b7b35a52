#include "activities/sortit/SortItActivity.h"
#include "activities/sortit/SortItColours.h"
#include "activities/sortit/SortItPhysicals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

using namespace Client::Activities::Activities2D::SortIt;

TEST(SortIt, ADropSortsOnlyCloserThanFourAndAHalf) {
    const glm::vec3 bucket(3, 14, 0);
    const std::vector<std::pair<glm::vec3, bool>> drops{
        {{3, 14, 0}, true},     {{7.49f, 14, 0}, true}, {{7.5f, 14, 0}, false}, {{3, 14 - 4.6f, 0}, false},
        {{3, 14, 4.49f}, true}, {{6, 17, 1}, true},     {{-3, 14, 0}, false}};
    for (const auto& [at, sorts] : drops)
        EXPECT_EQ(Sortable::WithinDropDistance(at, bucket), sorts) << at.x << " " << at.y << " " << at.z;
}

// The top row of start points reaches up to the kids' buckets (seven units apart, 12.7 up, on a
// view 32 high): a picture that started within the drop distance of its own bucket was sorted by
// the tap that only asked its name. It takes the free point nearest the stack's top out of reach.
TEST(SortIt, APictureStartsOutOfReachOfItsOwnBucket) {
    const glm::vec3 grey(-14, 12.7f, 0), pink(14, 12.7f, 0);
    const std::vector<glm::vec3> free{{10, 0, 0}, {-3, 5, 0}, {-14.9f, 10.8f, 0}};
    ASSERT_TRUE(Sortable::WithinDropDistance(free.back(), grey));
    EXPECT_EQ(SortItActivity::StartPointFor(free, grey), 1u);
    EXPECT_EQ(SortItActivity::StartPointFor(free, pink), 2u);
    const std::vector<glm::vec3> allNear{{-13, 11, 0}, {-14, 12, 0}};
    EXPECT_EQ(SortItActivity::StartPointFor(allNear, grey), 1u) << "none out of reach: the top";
    // The game's own start points do reach the buckets.
    const float h = 32;
    const SortingArea area{-0.48f * h, -0.05f * h, 0.9f * h, h / 2.3f};
    int withinReach = 0;
    for (int run = 0; run < 5; ++run)
        for (const auto& point : SortItActivity::CalculatePositionsSpaced(20, area, 3))
            for (float x : {-14.0f, -7.0f, 0.0f, 7.0f, 14.0f})
                withinReach += Sortable::WithinDropDistance(point, {x, 12.7f, 0}) ? 1 : 0;
    EXPECT_GT(withinReach, 0);
}

TEST(SortIt, EveryColourHasFivePicturesOrMoreEachSpokenAndShown) {
    ColourDataLoader loader;
    ASSERT_EQ(loader.ColourData().size(), 9u);
    size_t pictures = 0;
    for (const auto& collection : loader.ColourData()) {
        EXPECT_GE(collection.Data.size(), 5u) << Engine::EnumName(collection.Colour);
        std::set<std::string> names;
        for (const auto& entry : collection.Data) {
            EXPECT_EQ(entry->Colour, collection.Colour);
            EXPECT_TRUE(entry->ElementKey.IsEnum());
            EXPECT_TRUE(entry->NarratorElementKey.IsEnum());
            names.insert(entry->ElementKey.ToString());
        }
        EXPECT_EQ(names.size(), collection.Data.size());
        auto drawn = collection.GetColourData(4);
        std::set<std::string> drawnNames;
        for (const auto& entry : drawn)
            drawnNames.insert(entry->ToString());
        EXPECT_EQ(drawnNames.size(), 4u);
        EXPECT_TRUE(ColourDataLoader::KidMaterialLoaderMap().contains(collection.Colour))
            << Engine::EnumName(collection.Colour) << " has no bucket";
        pictures += collection.Data.size();
    }
    EXPECT_EQ(pictures, 71u);
    // A picture of a colour with a name of its own says the plain thing.
    const auto& black = loader.Collection(SortingColour::Black);
    EXPECT_EQ(black.Data.front()->ElementKey.ToString(), "BlackCar");
    EXPECT_EQ(black.Data.front()->NarratorElementKey.ToString(), "Car");
    EXPECT_EQ(loader.Collection(SortingColour::Yellow).Data.front()->NarratorElementKey.ToString(), "Lemon");
    auto colours = ColourDataLoader::GetRandomSortingColours(5);
    EXPECT_EQ(std::set<SortingColour>(colours.begin(), colours.end()).size(), 5u);
}

TEST(SortIt, ThePraiseIsTypedInRainbowPieces) {
    const std::string text = ColourDataLoader::GetRainbowText("Good job!");
    size_t pieces = 1;
    for (char c : text)
        pieces += c == '|' ? 1 : 0;
    EXPECT_EQ(pieces, 10u);
    EXPECT_EQ(text.substr(0, 26), "<color=#9400D3>G</color>|<");
    // The eighth character takes the first colour again.
    EXPECT_NE(text.find("<color=#9400D3>b</color>|"), std::string::npos);
    EXPECT_NE(text.find("<color=#FF7F00>j</color>|<color=#FF0000>o</color>|"), std::string::npos);
}

TEST(SortIt, TwentyStartPointsLieInFourRowsOfFive) {
    const SortingArea area{-14.4f, -1.5f, 27.0f, 13.0f};
    auto points = SortItActivity::CalculatePositionsSpaced(20, area, 3);
    ASSERT_EQ(points.size(), 20u);
    std::map<int, int> rows;
    for (const auto& p : points) {
        ++rows[static_cast<int>(std::lround((p.y - area.Bottom) / area.Height * 3))];
        EXPECT_GE(p.x, area.Left - 3);
        EXPECT_LE(p.x, area.Left + area.Width + 4);
    }
    EXPECT_EQ(rows, (std::map<int, int>{{0, 5}, {1, 5}, {2, 5}, {3, 5}}));
}

} // namespace
