#include "engine/core/Ref.h"
#include "engine/core/Event.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Lamp : Cloneable<Lamp, Object> {
    explicit Lamp(int brightness) : Brightness(brightness) {}
    void OnConstructed() override { Constructed = true; }
    void OnCloned() override { Cloned = true; }
    void Glow(int by) { Brightness += by; }
    int Brightness;
    bool Constructed = false;
    bool Cloned = false;
};

TEST(Ref, StorageIsFreedOnlyBetweenFrames) {
    auto live = Object::LiveCount();
    Weak<Lamp> weak;
    Lamp* raw = nullptr;
    {
        auto lamp = New<Lamp>(3);
        EXPECT_TRUE(lamp->Constructed);
        weak = lamp;
        raw = lamp.Get();
    }
    // The last strong reference is gone, but the frame is not over: still readable.
    ASSERT_TRUE(weak.IsAlive());
    EXPECT_EQ(raw->Brightness, 3);
    EXPECT_EQ(Object::FreePending(), 1);
    EXPECT_FALSE(weak.IsAlive());
    EXPECT_EQ(Object::LiveCount(), live);
}

TEST(Ref, RevivedDuringTheFrameIsKept) {
    Ref<Lamp> kept;
    Lamp* raw = nullptr;
    {
        auto lamp = New<Lamp>(1);
        raw = lamp.Get();
    }
    kept = Ref<Lamp>(raw); // someone had `this` and takes a reference again
    Object::FreePending();
    EXPECT_EQ(kept->Brightness, 1);
}

TEST(Ref, FollowingEmptyReferencesThrows) {
    Ref<Lamp> empty;
    EXPECT_THROW(empty->Glow(1), NullReferenceError);
    Weak<Lamp> weak;
    {
        weak = New<Lamp>(1);
    }
    Object::FreePending();
    EXPECT_THROW(weak->Glow(1), NullReferenceError);
    EXPECT_EQ(weak.Lock(), nullptr);
}

TEST(Ref, CloneCopiesTheMostDerivedClass) {
    auto lamp = New<Lamp>(7);
    Ref<Object> asObject = lamp;
    Ref<Object> copy = Clone(asObject);
    auto copiedLamp = Cast<Lamp>(copy);
    ASSERT_TRUE(copiedLamp);
    EXPECT_NE(copiedLamp.Get(), lamp.Get());
    EXPECT_EQ(copiedLamp->Brightness, 7);
    EXPECT_TRUE(copiedLamp->Cloned);
    EXPECT_EQ(copiedLamp->StrongCount(), 2u);
    EXPECT_EQ(lamp->ClassName(), "Lamp");
}

TEST(Event, OrderDuplicatesAndRemovingOneRegistration) {
    Event<int> changed;
    std::vector<std::string> calls;
    auto lamp = New<Lamp>(0);
    changed.Add(lamp.Get(), &Lamp::Glow);
    changed.Add(lamp.Get(), &Lamp::Glow);
    auto free = changed.Add([&](int v) { calls.push_back("free" + std::to_string(v)); });
    changed.Raise(2);
    EXPECT_EQ(lamp->Brightness, 4);
    EXPECT_TRUE(changed.Remove(lamp.Get(), &Lamp::Glow));
    changed.Raise(1);
    EXPECT_EQ(lamp->Brightness, 5);
    EXPECT_TRUE(changed.Remove(free));
    EXPECT_FALSE(changed.Remove(free));
    EXPECT_EQ(calls, (std::vector<std::string>{"free2", "free1"}));
}

TEST(Event, RaisesOverASnapshotAndSkipsFreedSubscribers) {
    Event<> tick;
    int later = 0;
    int first = 0;
    tick.Add([&] {
        ++first;
        tick.Add([&] { ++later; }); // takes effect at the next raise
    });
    tick.Raise();
    EXPECT_EQ(later, 0);
    tick.Raise();
    EXPECT_EQ(later, 1);

    Event<> bound;
    int heard = 0;
    {
        auto lamp = New<Lamp>(0);
        bound.Add(lamp.Get(), [&] { ++heard; });
    }
    bound.Raise(); // not yet freed: still hears within the frame
    Object::FreePending();
    bound.Raise();
    EXPECT_EQ(heard, 1);
}

TEST(Event, HandlerExceptionStopsTheRest) {
    Event<> e;
    int after = 0;
    e.Add([] { throw Error("boom"); });
    e.Add([&] { ++after; });
    EXPECT_THROW(e.Raise(), Error);
    EXPECT_EQ(after, 0);
}

} // namespace
