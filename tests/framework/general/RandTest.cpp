/*
 * Exercises the random helpers: number draws, picks from lists and enums, and shuffles. Results
 * vary, so the checks loop and assert what must hold for each draw, or gather draws in a set and
 * look at which values came up. The draws come from shared static state that a seed and a static
 * reset rewind, so the replay test changes that state for the whole process and sets a different
 * seed when it ends.
 */
#include "framework/general/Rand.h"

#include "engine/core/Clock.h"
#include "engine/core/StaticReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using Tech::General::Rand;

namespace {
// Three values, so that excluding two of them leaves exactly one possible answer.
enum class Fruit { Apple, Pear, Plum };
BOOST_DESCRIBE_ENUM(Fruit, Apple, Pear, Plum)
} // namespace

TEST(RandTest, NumberDrawsStayInTheirRanges) {
    // An empty range gives its lower bound instead of throwing: 5 to 5 is 5, and the one-argument
    // form with 0 is 0.
    EXPECT_EQ(Rand::NextInt(5, 5), 5);
    EXPECT_EQ(Rand::NextInt(0), 0);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded, so the draws are -3, -2, -1, 0, 1 and 2.
        int v = Rand::NextInt(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Rand::NextFloat(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        // Unlike the integer form, the float draw may equal its upper bound.
        ASSERT_LE(f, 4.0f);
        ASSERT_FALSE(Rand::NextBool(0));
    }
    // All six values must turn up. With 2000 draws, missing one by chance is practically
    // impossible.
    EXPECT_EQ(seen.size(), 6u);
    // The full 32-bit span is too wide, and bounds must be ordered and non-negative.
    EXPECT_THROW(Rand::NextInt(-2147483647 - 1, 2147483647), Engine::InvalidArgumentError);
    EXPECT_THROW(Rand::NextInt(3, 2), Engine::InvalidArgumentError);
    EXPECT_THROW(Rand::NextInt(-1), Engine::InvalidArgumentError);
}

TEST(RandTest, ASeedReplaysTheSequence) {
    // The seed takes effect with the reset that follows. The second reset below rewinds to the
    // same seed, so the same five numbers must come out again.
    Engine::RandomSeed::Set(77);
    Engine::StaticReset::ResetAll();
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(Rand::NextInt(1000));
    Engine::StaticReset::ResetAll();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Rand::NextInt(1000), first[static_cast<size_t>(i)]);
    Engine::RandomSeed::Set(12345);
}

TEST(RandTest, ExclusionsRemoveOneOccurrenceEach) {
    std::vector<char> items{'a', 'a', 'b'};
    std::set<char> once;
    for (int i = 0; i < 200; ++i) {
        // One 'a' in the exclusions cancels one of the two in the list, so 'a' and 'b' both stay
        // possible. Two of them cancel both, which leaves only 'b'.
        once.insert(Rand::RandomItem(items, std::vector<char>{'a'}));
        ASSERT_EQ(Rand::RandomItem(items, std::vector<char>{'a', 'a'}), 'b');
    }
    EXPECT_EQ(once, (std::set<char>{'a', 'b'}));
    try {
        Rand::RandomItem(items, std::vector<char>{'a', 'a', 'b'});
        // Reached only when the pick did not throw. A try block is used because the message is
        // checked as well as the type.
        FAIL();
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(), "No items in allowedItems collection");
    }
    std::vector<char> none{'a', 'a', 'b'};
    EXPECT_THROW(Rand::RandomItemExcept<char>(items, none), Engine::InvalidArgumentError);
    EXPECT_THROW(Rand::RandomItem(std::vector<int>{}), Engine::InvalidArgumentError);
}

TEST(RandTest, SeveralItemsAreDistinctByOccurrenceOrByValueWithExclusions) {
    for (int i = 0; i < 50; ++i) {
        // Asking for 5 out of 3 gives all three. The result is sorted before comparing because its
        // order is random.
        auto three = Rand::RandomItems(std::vector<char>{'a', 'b', 'c'}, 5);
        std::sort(three.begin(), three.end());
        ASSERT_EQ(three, (std::vector<char>{'a', 'b', 'c'}));
        auto dup = Rand::RandomItems(std::vector<char>{'a', 'a', 'b'}, 5);
        std::sort(dup.begin(), dup.end());
        ASSERT_EQ(dup, (std::vector<char>{'a', 'a', 'b'}));
        // Passing an exclusion list, even an empty one, switches to distinct values: a, a, b gives
        // a and b, where the call without a list keeps both a's.
        auto distinct = Rand::RandomItems(std::vector<char>{'a', 'a', 'b'}, 5, std::vector<char>{});
        std::sort(distinct.begin(), distinct.end());
        ASSERT_EQ(distinct, (std::vector<char>{'a', 'b'}));
    }
    EXPECT_TRUE(Rand::RandomItems(std::vector<int>{1, 2}, -1).empty());
}

TEST(RandTest, PopEnumAndShuffles) {
    std::vector<char> one{'x'};
    EXPECT_EQ(Rand::PopRandom(one), 'x');
    EXPECT_TRUE(one.empty());

    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(Rand::RandomEnumVal<Fruit>({Fruit::Apple, Fruit::Plum}), Fruit::Pear);
    EXPECT_THROW(Rand::RandomEnumVal<Fruit>({Fruit::Apple, Fruit::Pear, Fruit::Plum}), Engine::Error);

    std::vector<int> list{1, 2, 3, 4, 5, 6};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 100; ++i) {
        // This returns a shuffled copy, while RandomizeOrder works in place. Comparing the sorted
        // results with list also shows that list itself was left in order.
        auto copy = Rand::ToRandomizedOrder(list);
        auto inPlace = list;
        Rand::RandomizeOrder(inPlace);
        orders.insert(copy);
        std::sort(copy.begin(), copy.end());
        std::sort(inPlace.begin(), inPlace.end());
        ASSERT_EQ(copy, list);
        ASSERT_EQ(inPlace, list);
    }
    // Six items have 720 orders, so 100 shuffles should give about 93 different ones. The limit of
    // 50 leaves ample room for chance.
    EXPECT_GT(orders.size(), 50u);
    std::vector<int> empty;
    Rand::RandomizeOrder(empty);
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(Rand::ToRandomizedOrder(empty).empty());
}
