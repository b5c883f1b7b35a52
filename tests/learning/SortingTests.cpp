/*
 * Checks the sorters for learning elements, alone and in a chain, and the radix sort on plain
 * pairs. Sorting elements yields a sequence that does its work when ToList is called, so later
 * changes to points or usage counts show up on the next read. Ties keep the input order
 * throughout.
 */
#include "LearningFixtures.h"

#include <gtest/gtest.h>

using namespace LearningTests;

namespace {
// Names the elements e0, e1 and so on by position, so that the sorted keys show where each one
// came from.
std::vector<LearningElementRef> WithPoints(std::initializer_list<int32_t> points) {
    std::vector<LearningElementRef> elements;
    int index = 0;
    for (int32_t p : points) {
        std::string id = "e" + std::to_string(index++);
        elements.push_back(Element(Word(id.c_str()), Read, p));
    }
    return elements;
}
} // namespace

TEST(Sorting, ByMasteryIsStableInBothDirectionsAndRefusesAnUnknownMode) {
    auto elements = WithPoints({2, 0, 2, 1});
    auto ascending = AdaptiveLearningSorterExtensions::SortLearningElements(
        elements, SorterList{New<SortByMastery>(SortMode::Ascending)});
    EXPECT_EQ(Keys(ascending.ToList()), (std::vector<std::string>{"e1:0", "e3:0", "e0:0", "e2:0"}));
    // Descending is not the ascending order read backwards: e0 and e2 both have two points, and e0
    // still comes first.
    auto descending = New<SortByMastery>(SortMode::Descending)->Sort(elements);
    EXPECT_EQ(Keys(descending.ToList()), (std::vector<std::string>{"e0:0", "e2:0", "e3:0", "e1:0"}));
    EXPECT_EQ(AdaptiveLearningSorterExtensions::SortLearningElements(elements, SorterList()).ToList(),
              elements);
    // Sort accepts the unknown mode, and the error appears only when the sequence is read.
    auto bad = New<SortByMastery>(static_cast<SortMode>(7))->Sort(elements);
    EXPECT_THROW(bad.ToList(), ArgumentOutOfRangeError);
}

TEST(Sorting, UsageCountsBreakTiesAndResetForgetsThem) {
    auto elements = WithPoints({0, 0, 0});
    auto usage = New<SortByUsageCount>();
    usage->IncrementUsage(elements[0]);
    usage->IncrementUsage(elements[0]);
    usage->IncrementUsage(elements[1]);
    // Mastery leads and usage only decides between equals. All points are zero here, so the counts
    // 2, 1 and 0 put e2 first and e0 last.
    SorterList chain{New<SortByMastery>(SortMode::Ascending), usage};
    auto ordered = AdaptiveLearningSorterExtensions::SortLearningElements(elements, chain);
    EXPECT_EQ(Keys(ordered.ToList()), (std::vector<std::string>{"e2:0", "e1:0", "e0:0"}));
    usage->Reset();
    // The sequence was made before the reset, but reading it again finds no counts, so everything
    // ties and the input order returns.
    EXPECT_EQ(ordered.ToList(), elements);
}

TEST(Sorting, AnOrderedSequenceReadsThePointsWhenItIsRead) {
    auto elements = WithPoints({0, 1});
    auto ordered = New<SortByMastery>(SortMode::Ascending)->Sort(elements);
    EXPECT_EQ(Keys(ordered.ToList()), (std::vector<std::string>{"e0:0", "e1:0"}));
    elements[0]->Mastery().RegisterPositiveResult();
    // The second right answer matters: one would only tie e0 with e1 at one point and leave the
    // order as it was.
    elements[0]->Mastery().RegisterPositiveResult();
    EXPECT_EQ(Keys(ordered.ToList()), (std::vector<std::string>{"e1:0", "e0:0"}));
}

TEST(Sorting, RadixSortIsStableAndLeavesItsInputAlone) {
    using Item = std::pair<int, char>;
    // The keys have one to three decimal digits, and 10 appears twice so that 'a' and 'c' show
    // whether equal keys keep their order.
    std::vector<Item> input{{10, 'a'}, {3, 'b'}, {10, 'c'}, {0, 'd'}, {125, 'e'}};
    std::function<int(const Item&)> key = [](const Item& item) { return item.first; };
    auto sorted = RadixSort::Sort(input, key);
    EXPECT_EQ(sorted, (std::vector<Item>{{0, 'd'}, {3, 'b'}, {10, 'a'}, {10, 'c'}, {125, 'e'}}));
    EXPECT_EQ(input.front(), (Item{10, 'a'}));
    // The largest key is zero here, and the items must still come back complete and in order.
    std::vector<Item> zeros{{0, 'x'}, {0, 'y'}};
    EXPECT_EQ(RadixSort::Sort(zeros, key), zeros);
    EXPECT_THROW(RadixSort::Sort(std::vector<Item>{}, key), Engine::InvalidArgumentError);
    // One negative key refuses the whole input, even after a valid one.
    EXPECT_THROW(RadixSort::Sort(std::vector<Item>{{1, 'a'}, {-1, 'b'}}, key), Engine::InvalidArgumentError);
}
