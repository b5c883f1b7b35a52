/*
 * Checks that Cheat reaches class members by name, private ones included. It can find what a class
 * lists in BOOST_DESCRIBE_CLASS, which is why both classes here carry such a list. Cheat<> works
 * on an object, Cheat<T> on the static members of T. An unknown name is forgiven with a default
 * value or no action, while a known name used with the wrong type or arguments throws.
 */
#include "framework/general/Cheat.h"

#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

#include <chrono>

using namespace Tech::General;

namespace {
class Loop : public Engine::Object {
public:
    bool Completed() const { return _completed; }
    void SetCompleted(bool completed) { _completed = completed; }
    Engine::Event<int> Scored;
    int Calls() const { return _calls; }

protected:
    int _shared = 11;

private:
    int _baseSecret = 99;
    bool _completed = false;
    int _calls = 0;
    int Tick() { return ++_calls; }
    // The lists are, in order, the bases and the public, protected and private members. A new
    // member has to be added to the list that fits its access, or a lookup by name will not find
    // it.
    BOOST_DESCRIBE_CLASS(Loop, (), (Completed, SetCompleted, Scored, Calls), (_shared),
                         (_baseSecret, _completed, _calls, Tick))
};

class FishingLoop : public Loop {
public:
    static inline std::chrono::system_clock::time_point EndTime{};
    static inline int Rounds = 0;
    static int Reset() { return Rounds = 0; }

private:
    int _monsterStopPoint = 4;
    Engine::Ref<Engine::Object> _layout;
    Engine::Event<> Idle;
    BOOST_DESCRIBE_CLASS(FishingLoop, (Loop), (EndTime, Rounds, Reset), (),
                         (_monsterStopPoint, _layout, Idle))
};
} // namespace

TEST(CheatTest, ReadsAndWritesPrivateMembersByName) {
    auto loop = Engine::New<FishingLoop>();
    EXPECT_EQ(Cheat<>::GetValue<int>(*loop, "_monsterStopPoint"), 4);
    EXPECT_EQ(Cheat<>::GetValue<int>(*loop, "_shared"), 11);
    EXPECT_EQ(Cheat<>::GetValue<int>(*loop, "noSuchField"), 0);
    EXPECT_TRUE(Cheat<>::GetValue<Engine::Ref<Engine::Object>>(*loop, "_layout2")); // a fresh default object
    // _layout does exist, so its own null comes back, unlike the wrong name above, which gets a
    // new object.
    EXPECT_FALSE(Cheat<>::GetValue<Engine::Ref<Engine::Object>>(*loop, "_layout"));
    // Number types are not converted: reading an int field as float throws and does not give 4.0.
    EXPECT_THROW(Cheat<>::GetValue<float>(*loop, "_monsterStopPoint"), Engine::InvalidArgumentError);

    // Completed is a method here and not a field, yet writing to that name changes what it
    // returns.
    Cheat<>::SetValue(*loop, "Completed", true);
    EXPECT_TRUE(loop->Completed());
    Cheat<>::SetValue(*loop, "_monsterStopPoint", 9);
    EXPECT_EQ(Cheat<>::GetValue<int>(*loop, "_monsterStopPoint"), 9);
    EXPECT_NO_THROW(Cheat<>::SetValue(*loop, "Nothing", 1));
    EXPECT_THROW(Cheat<>::SetValue(*loop, "_monsterStopPoint", std::string("x")),
                 Engine::InvalidArgumentError);
}

TEST(CheatTest, TheRunTimeClassIsFoundThroughABaseReference) {
    // Registering the class lets a lookup that starts from a Loop reference reach the members of
    // FishingLoop.
    CheatReflection::Register<FishingLoop>();
    auto loop = Engine::New<FishingLoop>();
    Loop& base = *loop;
    EXPECT_EQ(Cheat<>::GetValue<int>(base, "_monsterStopPoint"), 4);
    // A base class's private field is not reachable from the derived class.
    EXPECT_EQ(Cheat<>::GetValue<int>(base, "_baseSecret"), 0);
    auto plain = Engine::New<Loop>();
    // On a plain Loop the same field is found, so the 0 above comes from the lookup and not from
    // the field.
    EXPECT_EQ(Cheat<>::GetValue<int>(*plain, "_baseSecret"), 99);
}

TEST(CheatTest, CallsMethodsAndRaisesEvents) {
    auto loop = Engine::New<Loop>();
    EXPECT_EQ(std::any_cast<int>(Cheat<>::CallMethod(*loop, "Tick", {})), 1);
    EXPECT_EQ(loop->Calls(), 1);
    // A missing method gives an empty std::any. A caller has to test has_value first, since
    // any_cast throws on an empty one.
    EXPECT_FALSE(Cheat<>::CallMethod(*loop, "Missing", {}).has_value());
    EXPECT_THROW(Cheat<>::CallMethod(*loop, "Tick", {1}), Engine::InvalidArgumentError);

    std::vector<std::string> calls;
    loop->Scored.Add([&](int points) { calls.push_back("a" + std::to_string(points)); });
    loop->Scored.Add([&](int points) { calls.push_back("b" + std::to_string(points)); });
    // The argument reaches both handlers in the order they were added.
    Cheat<>::FireEvent(*loop, "Scored", {5});
    EXPECT_EQ(calls, (std::vector<std::string>{"a5", "b5"}));
    EXPECT_NO_THROW(Cheat<>::FireEvent(*loop, "NoEvent", {}));
    auto fishing = Engine::New<FishingLoop>();
    EXPECT_NO_THROW(Cheat<>::FireEvent(*fishing, "Idle", {}));
}

TEST(CheatTest, StaticMembersOfTheClassItself) {
    auto when = std::chrono::system_clock::time_point(std::chrono::hours(1000));
    // Statics outlive the test, so EndTime keeps this value for whatever runs later in the same
    // process.
    Cheat<FishingLoop>::SetValue("EndTime", when);
    EXPECT_EQ(Cheat<FishingLoop>::GetValue<std::chrono::system_clock::time_point>("EndTime"), when);
    // Set to 3 first, so that the zero afterwards proves that Reset really ran.
    FishingLoop::Rounds = 3;
    EXPECT_EQ(std::any_cast<int>(Cheat<FishingLoop>::CallMethod("Reset", {})), 0);
    EXPECT_EQ(FishingLoop::Rounds, 0);
    EXPECT_EQ(Cheat<FishingLoop>::GetValue<int>("_monsterStopPoint"), 0); // not static
}
