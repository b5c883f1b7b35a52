/*
 * Follows items from a customer's list to the basket. A TaskTracker counts what one customer
 * wants, and an ItemCollection goes through its customers in slot order to find who takes an item.
 * Collecting has two steps: a try claims a unit, and an end marks it as arrived. A word stays a
 * target until the second step, although its units may all be claimed by then.
 */
#include "activities/shop/TaskTracker.h"

#include <gtest/gtest.h>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

constexpr size_t Apple = 0, Pear = 1, Milk = 2;

Engine::Ref<TaskTracker> Wanting(const std::vector<size_t>& items) {
    auto tasks = Engine::New<TaskTracker>();
    tasks->SetTasks(items);
    return tasks;
}

TEST(TaskTracker, ItemsBecomeOneTaskAWordAndCompleteOnceEach) {
    auto tasks = Wanting({Apple, Apple, Pear});
    ASSERT_EQ(tasks->Tasks().size(), 2u);
    EXPECT_EQ(tasks->Tasks()[0].Count, 2) << "apple, 0 of 2";
    EXPECT_EQ(tasks->Tasks()[1].Count, 1) << "pear, 0 of 1";
    std::vector<size_t> completed;
    int allDone = 0;
    tasks->OnTaskComplete.Add([&](size_t word) { completed.push_back(word); });
    tasks->OnAllTasksComplete.Add([&] { ++allDone; });

    EXPECT_TRUE(tasks->TryStartCollect(Apple));
    EXPECT_TRUE(tasks->TryStartCollect(Apple));
    EXPECT_FALSE(tasks->TryStartCollect(Apple)) << "both apples are on their way";
    EXPECT_TRUE(tasks->ContainsTarget(Apple)) << "but not in the basket yet";
    tasks->EndCollect(Apple);
    tasks->EndCollect(Apple);
    EXPECT_FALSE(tasks->ContainsTarget(Apple));
    EXPECT_TRUE(tasks->TryStartCollect(Pear));
    tasks->EndCollect(Pear);
    // One end more than the single pear needs. It must neither report the pear a second time nor
    // raise allDone to 2.
    tasks->EndCollect(Pear);
    EXPECT_EQ(completed, (std::vector<size_t>{Apple, Pear}));
    EXPECT_EQ(allDone, 1);
    EXPECT_TRUE(tasks->AllTasksComplete());
}

TEST(ItemCollection, AnItemGoesToTheFirstCustomerStillWantingIt) {
    auto ann = Engine::New<Engine::Object>(), bo = Engine::New<Engine::Object>(),
         cy = Engine::New<Engine::Object>();
    ItemCollection collection;
    // Ann's list is kept in a variable so that it can still be read after she has left. The other
    // lists are handed straight over, so the collection has to keep them alive.
    auto annsList = Wanting({Apple, Pear});
    collection.EnableItemCollection(annsList, *ann);
    collection.EnableItemCollection(Wanting({Apple, Milk}), *bo);
    // The words come customer by customer and are not merged, so the apple both want appears
    // twice.
    EXPECT_EQ(collection.TargetWords(), (std::vector<size_t>{Apple, Pear, Apple, Milk}));
    EXPECT_EQ(collection.GetCollectorForItem(Apple), ann.Get());
    EXPECT_EQ(collection.GetCollectorForItem(Milk), bo.Get());

    EXPECT_TRUE(collection.OnTryCollect(Apple));
    EXPECT_FALSE(collection.OnTryCollect(Apple)) << "Ann's apple is on its way; Bo waits for the next";
    // The arrival is credited to Ann, who claimed the apple. That completes her apple task, so the
    // next apple falls to Bo.
    collection.OnCollectEnd(Apple);
    EXPECT_EQ(collection.GetCollectorForItem(Apple), bo.Get());
    EXPECT_FALSE(collection.OnTryCollect(Pear + 10)) << "nobody wants it";

    // Ann's slot, freed, is the first a new customer takes: Cy now comes first.
    collection.DisableItemCollection(*ann);
    collection.EnableItemCollection(Wanting({Milk}), *cy);
    EXPECT_EQ(collection.GetCollectorForItem(Milk), cy.Get());
    EXPECT_EQ(collection.TargetWords(), (std::vector<size_t>{Milk, Apple, Milk}));
    // Leaving does not complete a list: Ann's pear was never collected.
    EXPECT_FALSE(annsList->AllTasksComplete());
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
