/*
 * Checks the two lookups of ActivityDataSourceMapper: from a name's number to its document
 * identifier, and from an activity type to its list of names. The first test walks the numbers in
 * and around 1 to 104; the second counts the groups, then alters a returned table to show that the
 * next call is unaffected.
 */
#include "activities/launch/ActivityDataSourceMapper.h"

#include <gtest/gtest.h>

#include <set>

namespace Client::Activities {
namespace {

using Names = ActivityDataSourceMapper::Names;
using Orvane::Curriculum::Data::VexelActivityType;

TEST(DataSourceMapper, NamesGiveTheirDocumentsAndAnythingElseTheFallback) {
    EXPECT_EQ(ActivityDataSourceMapper::GetActivityDataSourceGuid(Names::AllTheFish).ToString(),
              "9a38ebc0-fac8-4ced-9d23-4fb657ae79bf");
    EXPECT_EQ(ActivityDataSourceMapper::GetActivityDataSourceGuid(Names::PowerOfYetPart2).ToString(),
              "86cf851a-4580-40eb-957f-4e395cf290a2");
    // 0 and 105 sit just outside the named range on either side; such numbers give the fallback
    // instead of an error.
    for (int32_t outside : {0, -1, 105, 1000})
        EXPECT_EQ(ActivityDataSourceMapper::GetActivityDataSourceGuid(outside).ToString(),
                  ActivityDataSourceMapper::FallbackGuid)
            << outside;
    // A set drops duplicates, so 104 entries from 104 numbers prove that no two names share a
    // document.
    std::set<std::string> seen;
    for (int32_t name = 1; name <= 104; ++name)
        seen.insert(ActivityDataSourceMapper::GetActivityDataSourceGuid(name).ToString());
    EXPECT_EQ(seen.size(), 104u);
    EXPECT_FALSE(seen.contains(ActivityDataSourceMapper::FallbackGuid));
}

TEST(DataSourceMapper, TheTypeTableHoldsEveryNameOnceInOrderAndIsNewEachTime) {
    auto table = ActivityDataSourceMapper::GetCollection();
    std::vector<VexelActivityType> types;
    size_t names = 0;
    for (const auto& [type, list] : table) {
        types.push_back(type);
        names += list.size();
    }
    EXPECT_EQ(types,
              (std::vector<VexelActivityType>{VexelActivityType::NurseryRhyme, VexelActivityType::MatrixMatch,
                                              VexelActivityType::Storybook2, VexelActivityType::Storybook,
                                              VexelActivityType::GrowthMindset}));
    EXPECT_EQ(names, 105u);
    // ASSERT stops the test here on null, because the next lines dereference the same lookup.
    ASSERT_NE(table.Find(VexelActivityType::Storybook2), nullptr);
    EXPECT_EQ(table.Find(VexelActivityType::Storybook2)->size(), 49u);
    EXPECT_EQ(table.Find(VexelActivityType::Storybook2)->front(), Names::StorybookIntroductions);
    // Empties the list in this copy only: a table shared between calls would give 0 below, not 12.
    table.Find(VexelActivityType::NurseryRhyme)->clear();
    EXPECT_EQ(ActivityDataSourceMapper::GetCollection().Find(VexelActivityType::NurseryRhyme)->size(), 12u);
}

} // namespace
} // namespace Client::Activities
