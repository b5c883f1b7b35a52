/*
 * Checks how ChallengePool hands challenges to customers, holds finished ones back and refuses
 * those that cannot be fetched. The fixture lays words out along x and builds pools in which
 * challenge i wants just word i, so a challenge's index also tells how far off its item lies. Each
 * pool is given its roots and shelves before it is asked for anything.
 */
#include "activities/shop/ChallengePool.h"

#include "engine/core/Diagnostics.h"

#include <gtest/gtest.h>

#include <set>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

/// Seven words, each on one shelf, ten units apart along x from 0.
class Challenges : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 7; ++i)
            shelves.push_back({{}, {10.0f * i, 0, 0}, 3, std::nullopt});
        roots = ShelfStocking::PlaceWords(shelves, std::vector<int32_t>(7, 1));
    }
    ChallengePool Pool(size_t count) {
        std::vector<std::vector<size_t>> words;
        for (size_t i = 0; i < count; ++i)
            words.push_back({i});
        ChallengePool pool(words);
        pool.SetRoots(roots, shelves);
        return pool;
    }
    std::vector<ShelfSpawning> shelves;
    std::vector<WordRoot> roots;
};

TEST_F(Challenges, ACustomerGetsAChallengeWhoseItemsAreFarAway) {
    struct Case {
        size_t challenges;
        std::set<size_t> possible;
    };
    // Customers ask from x = 0. With six challenges either of the two farthest may come, at x = 50
    // and x = 40; with five or fewer it has to be the farthest one.
    for (const Case& c : {Case{5, {4}}, Case{6, {5, 4}}, Case{4, {3}}, Case{1, {0}}}) {
        std::set<size_t> seen;
        // The choice can differ from one ask to the next, so thirty answers are gathered in a set
        // and compared with every possible one. Each ask gets a new pool, because a challenge
        // handed out becomes active and would change the next choice.
        for (int ask = 0; ask < 30; ++ask) {
            auto pool = Pool(c.challenges);
            auto chosen = pool.GetFittingChallenge({0, 0, 0});
            ASSERT_TRUE(chosen);
            seen.insert(*chosen);
            EXPECT_EQ(pool.Active(), (std::vector<size_t>{*chosen}));
        }
        EXPECT_EQ(seen, c.possible) << c.challenges << " challenges";
    }
}

TEST_F(Challenges, FinishedChallengesAreHeldBackEvenWhenNothingElseIsLeft) {
    auto pool = Pool(3);
    // With three, two or one challenge left there is a single candidate, the farthest, so the
    // order 2, 1, 0 is certain.
    for (size_t expected : {2u, 1u, 0u}) {
        auto chosen = pool.GetFittingChallenge({0, 0, 0});
        ASSERT_EQ(chosen, expected);
        pool.ChallengeFinished(*chosen);
    }
    EXPECT_EQ(pool.Pool(), (std::vector<size_t>{2})) << "the third finished one lets the first back in";
    // Held-back challenges are listed oldest first: when 0 joins 2 and 1, the oldest, 2, returns
    // to the pool and 1, 0 remain.
    EXPECT_EQ(pool.Banned(), (std::vector<size_t>{1, 0}));

    // One challenge: once finished, it is held back and the pool is empty, so the next customer
    // to ask gets none, and the log says so.
    auto single = Pool(1);
    ASSERT_EQ(single.GetFittingChallenge({0, 0, 0}), 0u);
    single.ChallengeFinished(0);
    std::vector<std::string> warnings;
    Engine::Diagnostics::SetSink(
        [&warnings](Engine::Severity severity, std::string_view, std::string_view message) {
            if (severity == Engine::Severity::Warning)
                warnings.emplace_back(message);
        });
    EXPECT_EQ(single.GetFittingChallenge({0, 0, 0}), std::nullopt);
    // The sink writes to the local list of warnings, so it has to be removed before that list goes
    // out of scope.
    Engine::Diagnostics::SetSink(nullptr);
    EXPECT_EQ(single.Banned(), (std::vector<size_t>{0}));
    EXPECT_TRUE(single.Active().empty());
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "An NPC in OrvaneMart asked for a challenge, but there were none left to choose from!"}));
}

TEST_F(Challenges, AChallengeWithAWordOnNoShelfIsNeverHandedOut) {
    // Challenge 0 wants word 9 as well as word 0, and challenge 2 wants nothing at all. Neither is
    // handed out: once challenge 1 is taken, the second ask gets none.
    ChallengePool pool({{0, 9}, {1}, {}});
    pool.SetRoots(roots, shelves);
    EXPECT_FALSE(pool.CanBeFetched(0)) << "word 9 has no shelf";
    EXPECT_EQ(pool.GetFittingChallenge({100, 0, 0}), 1u);
    EXPECT_EQ(pool.GetFittingChallenge({100, 0, 0}), std::nullopt) << "what is left cannot be fetched";
    EXPECT_EQ(pool.Active(), (std::vector<size_t>{1}));
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
