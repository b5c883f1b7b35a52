/*
 * Tests the shift's rules without a scene: the countdown, the scores and the settings that change
 * as time passes. Time moves only when a test steps it, by as many milliseconds as it chooses, so
 * long frames can be tried exactly. The countdown reports whole seconds through events, and the
 * settings read from the same timer how much of the shift has gone.
 */
#include "activities/shop/OrvaneMartSettings.h"
#include "activities/shop/PlayTimer.h"
#include "activities/shop/SessionScores.h"
#include "activities/shop/ShopHud.h"

#include "support/ErrorLines.h"

#include "framework/flow/Timer.h"
#include "framework/flow/Transient.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

// A countdown with its owner, recording each tick as the clock would print it. The owner is
// declared first because the timer is built from it, and the callbacks capture this object, so it
// must not be copied or moved.
struct Shift {
    Engine::Ref<Tech::Flow::Transient> owner = Engine::New<Tech::Flow::Transient>("Shift");
    Engine::Ref<PlayTimer> timer = Engine::New<PlayTimer>(*owner);
    std::vector<std::string> shown;
    int finished = 0;

    Shift() {
        timer->Ticked.Add(
            [this](PlayTimer::Seconds remaining) { shown.push_back(TimerUI::TimerText(remaining)); });
        timer->Finished.Add([this] { ++finished; });
    }
    // Deletes the owner and frees what is pending, so that this countdown is not carried into the
    // next test.
    ~Shift() {
        owner->Delete();
        Engine::Object::FreePending();
    }
    // The step length and the stepping are static, so a step is not confined to this one shift.
    void Step(float milliseconds) {
        Tech::Flow::Transient::DeltaTimeMS = milliseconds;
        Tech::Flow::Transient::StepAll();
    }
};

TEST(PlayTimer, CountsFiveMinutesDownInWholeSeconds) {
    Shift shift;
    std::vector<PlayTimer::Seconds> started;
    shift.timer->Started.Add([&](PlayTimer::Seconds whole) { started.push_back(whole); });
    shift.timer->StartTimer(5.0f);
    ASSERT_EQ(started, (std::vector<PlayTimer::Seconds>{PlayTimer::Seconds(300)}));
    shift.Step(1000.0f / 60.0f);
    EXPECT_EQ(shift.shown, (std::vector<std::string>{"04:59"})) << "the first step already ticks";
    EXPECT_EQ(TimerUI::TimerColour(PlayTimer::Seconds(299)), Engine::Color(1, 1, 1, 1));
    // Allows five frames more than the 18000 in 300 seconds, and stops as soon as the timer
    // finishes.
    for (int frame = 0; frame < 300 * 60 + 5 && shift.finished == 0; ++frame)
        shift.Step(1000.0f / 60.0f);
    EXPECT_EQ(shift.finished, 1);
    // Tick i shows 299 - i seconds: index 294 gives 00:05, and the last, index 299, gives 00:00.
    ASSERT_EQ(shift.shown.size(), 300u);
    EXPECT_EQ(shift.shown[294], "00:05");
    EXPECT_EQ(TimerUI::TimerColour(PlayTimer::Seconds(5)), Engine::Color(1, 0, 0, 1))
        << "five is not more than five";
    EXPECT_EQ(TimerUI::TimerColour(PlayTimer::Seconds(6)), Engine::Color(1, 1, 1, 1));
    EXPECT_EQ(shift.shown.back(), "00:00") << "during the last second";
    EXPECT_NEAR(shift.timer->PercentageOfPlayTimeElapsed(), 299.0f / 300.0f, 1.0f / 300.0f);
    EXPECT_EQ(shift.timer->CountdownTimerTrans(), nullptr) << "the underlying timer is gone";
}

TEST(PlayTimer, LongFramesTakeOneSecondATickAndBadStartsDoNothing) {
    Shift shift;
    // Three quarters of a minute is 45 seconds.
    shift.timer->StartTimer(0.75f);
    EXPECT_EQ(shift.timer->Countdown(), PlayTimer::Seconds(45));
    // A step ticks before it counts its own time: 0 s, then 0.01 s, 2.51 s and 5.01 s are seen.
    shift.Step(10.0f);
    shift.Step(2500.0f);
    shift.Step(2500.0f);
    shift.Step(2500.0f);
    // Four steps give three ticks: the first shows 44, the second has seen only 0.01 s and shows
    // nothing, and the last two show 43 and 42.
    EXPECT_EQ(shift.shown, (std::vector<std::string>{"00:44", "00:43", "00:42"}))
        << "two and a half seconds a frame still take one second off at a time";

    Shift idle;
    Wrenfold::Testing::ErrorLines errors;
    // A length of zero creates no timer and logs one error line.
    idle.timer->StartTimer(0.0f);
    idle.Step(1000.0f);
    EXPECT_TRUE(idle.shown.empty());
    EXPECT_EQ(idle.timer->CountdownTimerTrans(), nullptr);
    EXPECT_EQ(errors.Lines.size(), 1u);
}

TEST(SessionScores, ThanksAndPaymentsGrowByTheCustomersHappiness) {
    struct Case {
        float happiness;
        int32_t items, thanks, payment;
    };
    // The expected numbers follow 1 + 10 x happiness for thanks and 1 + 10 x happiness x items for
    // payment. So 0.5 with 2 items gives 6 and 11, and no items still pay 1.
    for (const Case& c :
         {Case{1.0f, 3, 11, 31}, Case{0.5f, 2, 6, 11}, Case{0.0f, 4, 1, 1}, Case{0.7f, 0, 8, 1}}) {
        EXPECT_EQ(SessionScores::HappinessFor(c.happiness), c.thanks) << c.happiness;
        EXPECT_EQ(SessionScores::PaymentFor(c.happiness, c.items), c.payment)
            << c.happiness << " x " << c.items;
    }
    auto scores = Engine::New<SessionScores>();
    std::vector<std::pair<int32_t, int32_t>> money;
    int received = 0;
    scores->MoneyUpdated.Add([&](int32_t total, int32_t added) { money.emplace_back(total, added); });
    scores->MoneyReceived.Add([&] { ++received; });
    scores->PaymentComplete(1.0f, 3);
    scores->PaymentComplete(0.5f, 2);
    // Each pair is the new total and the amount added: 31, then 31 + 11 = 42.
    EXPECT_EQ(money, (std::vector<std::pair<int32_t, int32_t>>{{31, 31}, {42, 11}}));
    EXPECT_EQ(received, 2);
    scores->ChallengeComplete(1.0f);
    // Exactly 11 also shows that the two payments left this score alone.
    EXPECT_EQ(scores->Happiness, 11);

    // Money is padded with zeros to three digits, and longer amounts are not cut.
    EXPECT_EQ(SessionScoreUI::MoneyText(31), "031");
    EXPECT_EQ(SessionScoreUI::MoneyText(7), "007");
    EXPECT_EQ(SessionScoreUI::MoneyText(1234), "1234");
    EXPECT_EQ(SessionScoreUI::AddedText(7), "+7");
}

TEST(OrvaneMartSettings, CustomersComeFasterAsTheShiftGoesOn) {
    // Each pair holds the value at curve height 0 and at height 1; the curve turns the elapsed
    // share of the shift into that height.
    auto settings = OrvaneMartSettings::FromJson(nlohmann::json::parse(R"({
        "seconds-between-customers": [15, 6], "customer-curve": [[0, 0], [1, 1]],
        "attention-per-second": [0.1, 0.3], "attention-curve": [[0, -1], [0.5, 2]]})"));
    EXPECT_FLOAT_EQ(settings->CurrentSecondsBetweenCustomerSpawns(), 15) << "no timer reads the curve at 0";
    EXPECT_FLOAT_EQ(settings->CurrentCustomerAttentionIncreasePerSecond(), 0.1f)
        << "a curve below 0 is held at 0";

    Shift shift;
    settings->SetPlayTimer(shift.timer);
    shift.timer->StartTimer(1.0f);
    // Thirty of the sixty seconds pass in one step, and the 1 ms step then runs with them already
    // counted.
    shift.Step(30000.0f);
    shift.Step(1.0f);
    ASSERT_FLOAT_EQ(settings->CurrentPercentageOfPlayTime(), 0.5f);
    // Halfway between 15 and 6 is 15 - 0.5 x 9 = 10.5. The attention curve reaches 2 here and is
    // held at 1, which gives 0.3.
    EXPECT_FLOAT_EQ(settings->CurrentSecondsBetweenCustomerSpawns(), 10.5f);
    EXPECT_FLOAT_EQ(settings->CurrentCustomerAttentionIncreasePerSecond(), 0.3f) << "and above 1 at 1";

    // In turn: a misspelt key, a first value of 0.5 seconds, curve points whose first coordinate
    // goes backwards, and a number where a pair belongs.
    for (const char* bad :
         {R"({"seconds-between-customer": [15, 6]})", R"({"seconds-between-customers": [0.5, 6]})",
          R"({"customer-curve": [[1, 0], [0, 1]]})", R"({"attention-per-second": 3})"})
        EXPECT_THROW(OrvaneMartSettings::FromJson(nlohmann::json::parse(bad)), Engine::InvalidArgumentError)
            << bad;
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
