/*
 * Tests the order of customers at the register, using plain names and no stage. `ServeFront`
 * starts the payment of the first customer, and `AdvanceQueue` ends it and takes the payer out.
 * The predicate given to the queue decides whether a customer is willing to leave, and one who is
 * not blocks payment.
 */
#include "activities/shop/RegisterQueue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

/// Customers by name; the angry ones do not want to leave.
struct Line {
    std::set<std::string> angry;
    // The predicate captures this object, so a `Line` must stay where it was built. It reads
    // `angry` at each call, so a change to the set counts at once.
    RegisterQueue<std::string> queue{[this](const std::string& name) { return !angry.contains(name); }};
};

TEST(RegisterQueue, CustomersPayInTurnAndAnAngryOneBlocksTheRegister) {
    Line line;
    EXPECT_EQ(line.queue.JoinQueue("Ann"), 0u);
    EXPECT_EQ(line.queue.JoinQueue("Bo"), 1u);
    EXPECT_EQ(line.queue.ServeFront(), "Ann");
    EXPECT_EQ(line.queue.ServeFront(), std::nullopt) << "one payment at a time";
    EXPECT_TRUE(line.queue.AdvanceQueue());
    EXPECT_EQ(line.queue.Customers(), (std::vector<std::string>{"Bo"}));

    line.angry = {"Cy"};
    // Nobody is paying now, so Cy goes to the very front.
    line.queue.ShoveToFrontOfQueue("Cy");
    EXPECT_EQ(line.queue.Customers(), (std::vector<std::string>{"Cy", "Bo"}));
    EXPECT_EQ(line.queue.ServeFront(), std::nullopt) << "blocked until the angry customer goes";
    line.queue.ShoveToFrontOfQueue("Di");
    line.angry.insert("Di");
    // Removing Di leaves Cy before Bo; the register opens again only when Cy goes too.
    line.queue.RemoveIfInQueue("Di");
    EXPECT_TRUE(line.queue.RemoveIfInQueue("Cy"));
    EXPECT_FALSE(line.queue.RemoveIfInQueue("Cy"));
    EXPECT_EQ(line.queue.ServeFront(), "Bo");
}

TEST(RegisterQueue, APaymentInProgressIsNeitherPushedBehindNorRepeated) {
    Line line;
    line.queue.JoinQueue("Ann");
    line.queue.JoinQueue("Bo");
    ASSERT_EQ(line.queue.ServeFront(), "Ann");
    line.angry = {"Cy", "Di"};
    line.queue.ShoveToFrontOfQueue("Cy");
    EXPECT_EQ(line.queue.Customers(), (std::vector<std::string>{"Ann", "Cy", "Bo"}))
        << "behind the payer, before the next one waiting to pay";
    line.queue.ShoveToFrontOfQueue("Di");
    EXPECT_EQ(line.queue.Customers(), (std::vector<std::string>{"Ann", "Cy", "Di", "Bo"}))
        << "and behind the first angry customer";
    EXPECT_TRUE(line.queue.AdvanceQueue());
    EXPECT_EQ(line.queue.Customers(), (std::vector<std::string>{"Cy", "Di", "Bo"}))
        << "the payer is the one who leaves";
    // Cy is now first but does not become the payer, as advancing starts no payment.
    EXPECT_EQ(line.queue.Paying(), std::nullopt);

    // With nobody waiting behind the payer, the place after the payer is the end of the queue.
    Line alone;
    alone.queue.JoinQueue("Ann");
    ASSERT_EQ(alone.queue.ServeFront(), "Ann");
    alone.angry = {"Cy"};
    alone.queue.ShoveToFrontOfQueue("Cy");
    EXPECT_EQ(alone.queue.Customers(), (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_TRUE(alone.queue.AdvanceQueue());
    EXPECT_EQ(alone.queue.Customers(), (std::vector<std::string>{"Cy"}));
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
