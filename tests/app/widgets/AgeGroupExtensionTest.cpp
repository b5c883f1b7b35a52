/*
 * Checks how combined age group flags turn into a number range, an order rank, a highest group and
 * a printable name.
 */
#include "app/widgets/AgeGroupExtension.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Extensions;

TEST(AgeGroupExtensionTest, RangesRunFromTheYoungestGroupToTheOldest) {
    struct Case {
        AgeGroup Group;
        const char* Range;
        int Rank;
    };
    // Flag numbers do not follow age: AgeGroup4 covers 2-3 and has the lowest rank, 1, so joined
    // with AgeGroup1 the highest is AgeGroup1. None still yields a range, 0-0.
    const Case cases[] = {
        {AgeGroup::AgeGroup1 | AgeGroup::AgeGroup2, "3-5", 3},
        {AgeGroup::All, "2-6", 4},
        {AgeGroup::None, "0-0", 0},
        {AgeGroup::AgeGroup4, "2-3", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AgeGroupExtension::GetNumberRange(c.Group), c.Range);
        EXPECT_EQ(AgeGroupExtension::GetOrderRank(c.Group), c.Rank);
    }
    EXPECT_EQ(AgeGroupExtension::GetHighest(AgeGroup::AgeGroup4 | AgeGroup::AgeGroup1), AgeGroup::AgeGroup1);
    EXPECT_EQ(AgeGroupExtension::Name(AgeGroup::AgeGroup1 | AgeGroup::AgeGroup2), "AgeGroup1, AgeGroup2");
    EXPECT_EQ(AgeGroupExtension::Name(AgeGroup::All), "All");
}

} // namespace
