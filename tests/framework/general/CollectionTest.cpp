/*
 * Pins down the edge cases of the collection helpers, ListUtility and PriorityQueue: ties, empty
 * input, counts out of range and repeated elements. Some functions change the vector they are
 * given, as RemoveLast and Duplicate do, while others return a new one, so inputs needed again are
 * copied first. Where input has no sensible answer, some helpers return an empty result and others
 * throw, and the tests fix which does what. The two tests that draw at random check a range or the
 * full set of outcomes, not a single result.
 */
#include "framework/general/CollectionExtensions.h"
#include "framework/general/ListUtility.h"
#include "framework/general/PriorityQueue.h"

#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Tech::General;

TEST(CollectionTest, MaxAndMinByKeepTheFirstOfEqualKeysAndSkipUnusableKeys) {
    std::vector<std::string> items{"a", "b"};
    // Both keys are equal and the first element wins in both directions, so a later one must be
    // strictly better to replace it.
    EXPECT_EQ(MaxBy(items, [](auto&) { return 1.0f; }), "a");
    EXPECT_EQ(MinBy(items, [](auto&) { return 1.0f; }), "a");
    // NaN compares false with every number, so no element can win and neither a nor b comes back.
    EXPECT_EQ(MaxBy(items, [](auto&) { return NAN; }), "");
    std::vector<int> numbers{3, 9, 4};
    EXPECT_EQ(MaxBy(numbers, [](int v) { return v; }), 9);
    EXPECT_EQ(MinBy(numbers, [](int v) { return v; }), 3);
}

TEST(CollectionTest, JoinAndSetEquality) {
    EXPECT_EQ(JoinString(std::vector<int>{1, 2, 3}), "1 2 3");
    EXPECT_EQ(JoinString(std::vector<int>{}), "");
    // The null pointer adds no text but keeps its place, hence the two commas in a row.
    EXPECT_EQ(JoinString(std::vector<const char*>{"a", nullptr, "c"}, ","), "a,,c");
    // Order and repeats do not count, so {1, 1, 2} matches {2, 1}. In the next line {1} lacks the
    // 3 and fails.
    EXPECT_TRUE(ContainsAllElements(std::vector<int>{1, 1, 2}, std::vector<int>{2, 1}));
    EXPECT_FALSE(ContainsAllElements(std::vector<int>{1}, std::vector<int>{1, 3}));
}

TEST(CollectionTest, DifferentCombinationsByPosition) {
    std::vector<char> abcd{'a', 'b', 'c', 'd'};
    using Combos = std::vector<std::vector<char>>;
    // The combinations are grouped by the last position they use: the one ending in b, then those
    // ending in c, then those ending in d. Inside each, the input order is kept.
    EXPECT_EQ(DifferentCombinations(abcd, 2),
              (Combos{{'a', 'b'}, {'a', 'c'}, {'b', 'c'}, {'a', 'd'}, {'b', 'd'}, {'c', 'd'}}));
    std::vector<char> abc{'a', 'b', 'c'};
    // There is one way to choose nothing, the empty combination, but no way to choose 4 of 3 or
    // -1.
    EXPECT_EQ(DifferentCombinations(abc, 0), (Combos{{}}));
    EXPECT_EQ(DifferentCombinations(abc, 3), (Combos{{'a', 'b', 'c'}}));
    EXPECT_TRUE(DifferentCombinations(abc, 4).empty());
    EXPECT_TRUE(DifferentCombinations(abc, -1).empty());
}

TEST(CollectionTest, RemovalsAndSafeDictionaries) {
    std::vector<int> list{1, 2, 1, 3};
    // Removes the 1 at index 2. Taking the first one instead would leave {2, 1, 3}.
    RemoveLast(list, 1);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    // The 7 is not in the list and is passed over.
    RemoveRange(list, std::vector<int>{3, 7});
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    std::vector<int> empty;
    EXPECT_THROW(RemoveLast(empty), Engine::InvalidOperationError);

    int valueCalls = 0;
    std::vector<std::pair<std::string, int>> pairs{{"k1", 1}, {"k1", 2}, {"k2", 3}};
    // The first pair of a key wins, and the value function is not run for a repeated key: three
    // pairs, two calls.
    auto dictionary = ToDictionarySafe(
        pairs, [](auto& p) { return p.first; }, [&](auto& p) { return ++valueCalls, p.second; });
    EXPECT_EQ(dictionary.At("k1"), 1);
    EXPECT_EQ(dictionary.Size(), 2u);
    EXPECT_EQ(valueCalls, 2);
}

TEST(CollectionTest, RandomElementByWeightFollowsTheWeights) {
    std::vector<int> items{0, 1, 2};
    int counts[3] = {};
    // The weights 0, 1 and 3 add up to 4, so item 2 should win three quarters of the draws, about
    // 2250 of 3000. The tolerance of 0.05 leaves 150 either way.
    for (int i = 0; i < 3000; ++i)
        ++counts[*RandomElementByWeight(items, [](int v) { return v == 2 ? 3.0f : (v == 1 ? 1.0f : 0.0f); })];
    EXPECT_LT(counts[0], 5); // weight 0 wins only on a zero draw
    EXPECT_NEAR(counts[2] / 3000.0, 0.75, 0.05);
    // The result is an optional because an empty list has no element to give.
    EXPECT_FALSE(RandomElementByWeight(std::vector<int>{}, [](int) { return 1.0f; }).has_value());
}

TEST(ListUtilityTest, DerangementsMoveEveryPosition) {
    EXPECT_EQ(ListUtility::GenerateDerangementIndices(std::vector<int>{7, 8}), (std::vector<int>{1, 0}));
    std::set<std::vector<int>> threes;
    // Three elements have exactly two derangements. If both are about equally likely, a hundred
    // draws all but surely show each of them.
    for (int i = 0; i < 100; ++i)
        threes.insert(ListUtility::GenerateDerangementIndices(std::vector<int>{1, 2, 3}));
    EXPECT_EQ(threes, (std::set<std::vector<int>>{{1, 2, 0}, {2, 0, 1}}));
    // A single element has nowhere else to go, so it keeps index 0; the rule in the test's name
    // starts at two elements.
    EXPECT_EQ(ListUtility::GenerateDerangementIndices(std::vector<int>{5}), std::vector<int>{0});
    std::vector<int> data{10, 20, 30, 40};
    ListUtility::DerangeList(data);
    EXPECT_NE(data[0], 10);
    EXPECT_NE(data[3], 40);
}

TEST(ListUtilityTest, DuplicateCombineSplitAndTake) {
    using V = std::vector<char>;
    V abc{'a', 'b', 'c'};
    auto twice = abc;
    ListUtility::Duplicate(twice);
    EXPECT_EQ(twice, (V{'a', 'b', 'c', 'a', 'b', 'c'}));
    auto five = abc;
    // The number is the length to reach, not a count of copies: 5 repeats the input and cuts it
    // off. A length below the current one, as with 2, leaves the list whole.
    ListUtility::Duplicate(five, 5);
    EXPECT_EQ(five, (V{'a', 'b', 'c', 'a', 'b'}));
    auto capped = abc;
    ListUtility::Duplicate(capped, 2);
    EXPECT_EQ(capped, abc);
    V empty;
    EXPECT_THROW(ListUtility::Duplicate(empty), Engine::InvalidOperationError);

    // Takes one element from each list, with the last list changing fastest. If one list is empty
    // there is nothing to take from it, so no combination exists.
    EXPECT_EQ(ListUtility::GetCombinations(std::vector<V>{{'1', '2'}, {'x', 'y'}}),
              (std::vector<V>{{'1', 'x'}, {'1', 'y'}, {'2', 'x'}, {'2', 'y'}}));
    EXPECT_TRUE(ListUtility::GetCombinations(std::vector<V>{{'1'}, {}}).empty());

    auto chunks = ListUtility::Split(std::vector<int>{1, 2, 3, 4, 5}, 2);
    // Five elements in twos give 2, 2 and 1: the last chunk may be short.
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[2], std::vector<int>{5});
    EXPECT_THROW(ListUtility::Split(std::vector<int>{1}, 0), Engine::InvalidArgumentError);

    // Asking for more than there is gives everything, but asking for 0 is an error and not an
    // empty result.
    EXPECT_EQ(ListUtility::TakeLastItems(abc, 5), abc);
    EXPECT_EQ(ListUtility::TakeLastItems(abc, 2), (V{'b', 'c'}));
    EXPECT_THROW(ListUtility::TakeLastItems(abc, 0), Engine::InvalidArgumentError);
}

TEST(PriorityQueueTest, DequeuesLowestFirstAndCopiesByReenqueueing) {
    PriorityQueue<int, std::string> queue;
    queue.Enqueue(5, "five");
    queue.Enqueue(1, "one");
    queue.Enqueue(3, "three");
    queue.Enqueue(3, "three again");
    // Copied before anything is taken out, so it must still hold all four at the end. Shared
    // storage would show up there.
    PriorityQueue<int, std::string> copy(queue);
    // Removes by value: the other entry with priority 3 stays and is dequeued below.
    queue.Remove("three again");
    EXPECT_EQ(queue.DequeueValue(), "one");
    EXPECT_EQ(queue.DequeueValue(), "three");
    EXPECT_EQ(queue.PeekValue(), "five");
    EXPECT_EQ(queue.Dequeue().first, 5);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_THROW(queue.Dequeue(), Engine::InvalidOperationError);
    EXPECT_THROW(queue.Peek(), Engine::InvalidOperationError);
    EXPECT_EQ(copy.Count(), 4u);
    EXPECT_TRUE(copy.Contains("three again"));

    // A negative result puts a first. For 9 and 2 it gives 2 - 9 = -7, so the higher priority
    // leads.
    PriorityQueue<int, int> highFirst([](const int& a, const int& b) { return b - a; });
    for (int p : {2, 9, 4})
        highFirst.Enqueue(p, p);
    EXPECT_EQ(highFirst.DequeueValue(), 9);
}

TEST(CollectionTest, NotOfTypeKeepsOtherKindsAndMissingOnes) {
    struct Animal : Engine::Object {};
    struct Cat : Animal {};
    std::vector<Engine::Ref<Animal>> animals{Engine::New<Animal>(), Engine::New<Cat>(), nullptr};
    auto notCats = NotOfType<Cat>(animals);
    ASSERT_EQ(notCats.size(), 2u);
    EXPECT_EQ(notCats[0], animals[0]);
    // The missing entry is not a Cat either, so it stays, and a caller may meet null in the
    // result.
    EXPECT_FALSE(notCats[1]);
    int sum = 0;
    ForEach(std::vector<int>{1, 2, 3}, [&](int v) { sum += v; });
    EXPECT_EQ(sum, 6);
}
