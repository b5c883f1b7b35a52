/*
 * Checks the static Log, from subscribing and filtering to the history it keeps, and the Assert
 * helpers that throw formatted messages. A plain message goes first to the subscribers of its
 * level, who get the bare text, and then into the history with its level in front. The handlers
 * write to the global g_seen, which the fixture clears before each LogTest.
 */
#include "framework/general/Log.h"
#include "framework/general/Assert.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Tech::General::Assert;
using Tech::General::Log;
using Tech::General::LogHandler;

namespace {
std::vector<std::string> g_seen;
// A plain function and not a lambda, so the same handler can be named again to unsubscribe it.
void Collect(const std::string& message) { g_seen.push_back(message); }

class LogTest : public testing::Test {
protected:
    // Resets only what the handlers collected. The tests also count on Log having no history and
    // no subscribers when they start.
    void SetUp() override { g_seen.clear(); }
};
} // namespace

TEST_F(LogTest, ErrorIgnoresTheGateWhileTheLowerLevelsObeyIt) {
    Log::SubscribeError(Collect);
    Log::SubscribeWarning(Collect);
    Log::SubscribeInfo(Collect);
    Log::SubscribeDebug(Collect);
    Log::SetLoggingEnabled(false);
    Log::Warning("w");
    Log::Info("i");
    Log::Debug("d");
    Log::Error("e");
    EXPECT_EQ(g_seen, std::vector<std::string>{"e"});
    EXPECT_EQ(Log::Messages(), std::deque<std::string>{"Error: e"});

    Log::SetLoggingEnabled(true);
    Log::Debug("d");
    Log::Info("i");
    EXPECT_EQ(Log::Messages().back(), "Info: i");
    // The three are e, d and i: what was logged while the gate was shut is dropped, not kept for
    // later.
    EXPECT_EQ(Log::Messages().size(), 3u);
}

TEST_F(LogTest, FormattedLowerLevelsAndListsReachNoOne) {
    Log::SubscribeWarning(Collect);
    Log::SubscribeInfo(Collect);
    Log::SubscribeDebug(Collect);
    Log::OnAnyMessage() = LogHandler(Collect);
    int formatted = 0;
    // {5} has no argument to match, and Error throws on such a format, but this call raises
    // nothing.
    Log::Warning("{0} {5}", 1);
    Log::Info("{0}", 2);
    Log::Debug("{0}", 3);
    Log::Debug(static_cast<const Engine::Object*>(nullptr));
    Log::LogList("items", std::vector<int>{1, 2}, [&](int v) { return ++formatted + v; });
    EXPECT_TRUE(g_seen.empty());
    EXPECT_TRUE(Log::Messages().empty());
    // LogList ran the callback for both items although nobody received the text, so its cost and
    // side effects remain.
    EXPECT_EQ(formatted, 2);
}

TEST_F(LogTest, ErrorFormatsAndNamesMissingObjects) {
    Log::SubscribeError(Collect);
    Log::Error("Key {0} was not loaded, {1}", "Fox", 3);
    // The cast picks the overload for objects. A null pointer and an empty Ref both come out as
    // (Null).
    Log::Error(static_cast<const Engine::Object*>(nullptr));
    Log::Error(Engine::Ref<Engine::Object>());
    Log::Error(Engine::New<Engine::Object>());
    EXPECT_EQ(g_seen, (std::vector<std::string>{"Key Fox was not loaded, 3", "(Null)", "(Null)", "Object"}));
    EXPECT_EQ(Log::Messages().back(), "Error: Object");
    // Positions count from 0, so {1} has no argument here and throws.
    EXPECT_THROW(Log::Error("{1}", 1), Engine::InvalidArgumentError);
}

TEST_F(LogTest, HistoryCutsLongMessagesButCallbacksGetThemWhole) {
    std::vector<size_t> anyLengths;
    Log::SubscribeError(Collect);
    Log::OnAnyMessage() = LogHandler([&](const std::string& m) { anyLengths.push_back(m.size()); });
    Log::Error(std::string(25000, 'a'));
    Log::Error(std::string(25001, 'b'));
    // The 7 is the length of "Error: ". The limit of 25000 applies to the text without it: the
    // first message just fits and the second loses one character, so both entries are equally
    // long.
    EXPECT_EQ(Log::Messages()[0].size(), 7 + 25000u);
    EXPECT_EQ(Log::Messages()[1].size(), 7 + 25000u);
    EXPECT_EQ(g_seen[1].size(), 25001u);
    EXPECT_EQ(anyLengths, (std::vector<size_t>{25000, 25001}));
}

TEST_F(LogTest, HistoryKeepsTheLatestFiveHundred) {
    // The numbers 0 to 500 are one message too many, so the oldest, 0, drops out.
    for (int i = 0; i < 501; ++i)
        Log::Error(std::to_string(i));
    ASSERT_EQ(Log::Messages().size(), 500u);
    EXPECT_EQ(Log::Messages().front(), "Error: 1");
    EXPECT_EQ(Log::Messages().back(), "Error: 500");
}

TEST_F(LogTest, SubscribersRepeatAndUnsubscribeOneAtATime) {
    Log::SubscribeInfo(Collect);
    Log::SubscribeInfo(Collect);
    Log::Info("x");
    EXPECT_EQ(g_seen.size(), 2u);
    // Each unsubscribe takes away one of the two entries. The count goes from 2 to 3 with one
    // left, and stays at 3 with none.
    Log::UnsubscribeInfo(Collect);
    Log::Info("y");
    EXPECT_EQ(g_seen.size(), 3u);
    Log::UnsubscribeInfo(Collect);
    Log::UnsubscribeInfo(Collect); // none left: nothing happens
    Log::Info("z");
    EXPECT_EQ(g_seen.size(), 3u);

    // A lambda compares by the handler it was made as; its copies remove it.
    LogHandler lambda([](const std::string& m) { g_seen.push_back("lambda " + m); });
    Log::SubscribeInfo(lambda);
    Log::Info("a");
    Log::UnsubscribeInfo(lambda);
    Log::Info("b");
    EXPECT_EQ(g_seen.back(), "lambda a");
}

TEST_F(LogTest, AThrowingSubscriberStopsTheRest) {
    Log::SubscribeError([](const std::string&) { throw std::runtime_error("boom"); });
    Log::SubscribeError(Collect);
    // The exception goes through Log::Error to the caller. Collect was added later and is not
    // reached, and neither is the history, which is written after the subscribers have run.
    EXPECT_THROW(Log::Error("e"), std::runtime_error);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_TRUE(Log::Messages().empty());
}

TEST_F(LogTest, EngineDiagnosticsArriveTaggedWithTheirCategory) {
    Log::SubscribeError(Collect);
    Log::ConnectEngineDiagnostics();
    Engine::Diagnostics::Report(Engine::Severity::Error, "Render", "shader failed");
    // The category is there twice, as a tag in front and in brackets as part of the text.
    EXPECT_EQ(g_seen, std::vector<std::string>{"#Render#[Render] shader failed"});
}

TEST(AssertTest, FailingChecksThrowTheFormattedMessagePassingOnesFormatNothing) {
    try {
        Assert::True(false, "Key {0} was not loaded in scope assets", "Fox");
        // Reached only if Assert::True returns instead of throwing.
        FAIL();
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(), "Key Fox was not loaded in scope assets");
    }
    EXPECT_THROW(Assert::False(true, "x"), Engine::Error);
    const Engine::Object* missing = nullptr;
    // NotNull throws its own type, NullReferenceError, so a caller can tell a missing object from
    // a failed condition.
    EXPECT_THROW(Assert::NotNull(missing, "gone {0}", 1), Engine::NullReferenceError);
    // A format that does not fit its arguments goes unnoticed while the check passes.
    EXPECT_NO_THROW(Assert::True(true, "{7}"));
    EXPECT_NO_THROW(Assert::False(false, "{"));
    int present = 1;
    EXPECT_NO_THROW(Assert::NotNull(&present, "{9}"));
}

TEST_F(LogTest, SubscriptionsFromManyThreadsAreNeverLost) {
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // The threads only subscribe, each time with a new handler. 4 threads with 500 each
            // make 2000, and a lost entry would lower the sum.
            for (int i = 0; i < 500; ++i)
                Log::SubscribeInfo(LogHandler([&](const std::string&) { ++calls; }));
        });
    // All threads must be done before the message is sent, since a handler added later would not
    // get it.
    for (auto& thread : threads)
        thread.join();
    Log::Info("count");
    EXPECT_EQ(calls.load(), 2000);
}
