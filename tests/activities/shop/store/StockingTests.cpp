/*
 * Places words on hand-made rows of shelves, then checks where their roots land and which shelves
 * each word takes. Line builds the row along the x axis, so a distance is a plain difference of x.
 * PlaceWords returns the roots and also writes each taken shelf's Word into the vector it was
 * given, which is why the tests read both.
 */
#include "activities/shop/ShelfStocking.h"

#include <gtest/gtest.h>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

/// Shelves at the given x positions (on one line), each holding `items` positions.
std::vector<ShelfSpawning> Line(const std::vector<float>& xs, int32_t items = 1) {
    std::vector<ShelfSpawning> shelves;
    for (float x : xs)
        shelves.push_back({{}, {x, 0, 0}, items, std::nullopt});
    return shelves;
}

TEST(ShelfStocking, RootsKeepApartAsFarAsTheShelvesAllow) {
    // Five shelves: roots 8 apart fit twice, the third word's root comes at the pass of 6.
    auto shelves = Line({0, 1, 8, 14, 15});
    auto roots = ShelfStocking::PlaceWords(shelves, {1, 1, 1});
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0].ShelfRoot, 0u);
    EXPECT_EQ(roots[1].ShelfRoot, 2u) << "exactly the pass distance qualifies";
    EXPECT_EQ(roots[2].ShelfRoot, 3u) << "14 is 6 from 8: found at the second pass";

    auto crowded = Line({0, 0.5f, 1, 1.9f, 2.5f, 5});
    auto placed = ShelfStocking::PlaceWords(crowded, {1, 1, 1, 1});
    ASSERT_EQ(placed.size(), 3u) << "nothing is 2 from the roots at 0, 2.5 and 5 for a fourth";
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(
                std::abs(crowded[placed[i].ShelfRoot].Position.x - crowded[placed[j].ShelfRoot].Position.x),
                2.0f);
}

TEST(ShelfStocking, WordsGrowOntoTheirNearestFreeShelvesInTurn) {
    auto shelves = Line({0, 1, 2, 3, 10, 11, 12, 13});
    auto roots = ShelfStocking::PlaceWords(shelves, {2, 4});
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0].Shelving(), (std::vector<size_t>{0, 1, 2})) << "three positions at least";
    EXPECT_EQ(roots[1].Shelving(), (std::vector<size_t>{4, 5, 6, 7})) << "as many as asked for, four";
    // Shelf 3 stays free: word 0 asked for two positions, is raised to three and stops there,
    // while word 1 is rooted at the far group and fills its four from x 10 to 13.
    const std::optional<size_t> words[] = {0, 0, 0, std::nullopt, 1, 1, 1, 1};
    for (size_t shelf = 0; shelf < shelves.size(); ++shelf)
        EXPECT_EQ(shelves[shelf].Word, words[shelf]) << "shelf " << shelf;

    auto big = Line({0, 9}, 4);
    auto one = ShelfStocking::PlaceWords(big, {3});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Shelving().size(), 1u) << "a root holding enough takes no other shelf";
    EXPECT_FALSE(big[1].Word);

    auto few = Line({0, 9});
    auto short_ = ShelfStocking::PlaceWords(few, {1, 1, 1});
    ASSERT_EQ(short_.size(), 2u) << "fewer shelves than words leaves the last word out";
    EXPECT_EQ(short_[1].Word, 1u);
    // Each word has one position of the three it wants, yet both count as finished because no free
    // shelf is left to grow onto.
    EXPECT_TRUE(short_[0].FinishedGrowing && short_[1].FinishedGrowing);
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
