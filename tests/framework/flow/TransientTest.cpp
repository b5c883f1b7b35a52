/*
 * Checks the lifetime rules of Transient and the objects built on it: who deletes whom, in what
 * order handlers run, and what is left afterwards. Deleting an owner works through its dependants
 * before its own handlers, while storage is freed only at a frame boundary. The local Refs keep
 * deleted objects readable until the checks are done. The last test stands apart: it follows
 * engine frames through VexelMessagesProxy, which must be initialised before use and is reset at
 * the end.
 */
#include "FlowTestSupport.h"

#include <algorithm>

using namespace Tech::Flow;
using Engine::New;
using FlowTest::Frame;

namespace {

class TransientTest : public FlowTest::FlowTest {};

// Takes a pointer because a coroutine keeps copies of its parameters, and the caller's own counter
// has to be raised.
Routine Count(int* steps) {
    ++*steps;
    co_return;
}

// Has no end of its own, so whoever starts it must delete its coroutine to stop it.
Routine Forever(int ms) {
    for (;;)
        co_yield ms;
}

std::vector<std::string> NamesOf(const std::vector<Ref<Transient>>& list) {
    std::vector<std::string> names;
    for (auto& t : list)
        names.push_back(t->Name);
    return names;
}

TEST_F(TransientTest, DeletingAnOwnerDeletesItsTreeInAttachOrder) {
    auto a = New<Transient>("A");
    auto b = a->SetDependant(New<Transient>("B"));
    auto c = a->SetDependant(New<Transient>("C"));
    auto d = b->SetDependant(New<Transient>("D"));
    std::vector<std::string> order;
    for (auto* t : {a.Get(), b.Get(), c.Get(), d.Get()})
        t->Deleted.Add([&](Transient& x) {
            order.push_back(x.Name);
            // Still registered while its handlers run.
            EXPECT_TRUE(std::ranges::any_of(Transient::Registered(), [&](auto& r) { return r.Get() == &x; }));
        });
    // The list leaves out a itself. What lies below an object comes before it, and siblings keep
    // their attach order: D hangs under B, so it precedes B, and C follows.
    EXPECT_EQ(NamesOf(a->GetDependantsRecursive()), (std::vector<std::string>{"D", "B", "C"}));

    a->Delete();
    // The second call does nothing, so each name is in the order only once.
    a->Delete();
    EXPECT_EQ(order, (std::vector<std::string>{"D", "B", "C", "A"}));
    EXPECT_TRUE(d->IsDeleted());
    EXPECT_EQ(a->ToString(), "A(" + std::to_string(a->Id()) + ")");
}

TEST_F(TransientTest, TwoThatEndWithEachOtherAreNotHeldBothWays) {
    // An object that goes when its own wait ends: the wait is its dependant, and it depends on
    // the wait. Held both ways, a walk over the dependants (pausing a game) never ended.
    for (bool waitEndsFirst : {true, false}) {
        auto object = New<Transient>("object");
        auto wait = object->NewTransient("wait");
        // object already owns wait, and this asks for the opposite link as well. The lists below
        // show that only the first is kept as a dependant, while deletion still travels both ways.
        object->DependsOn(wait);
        EXPECT_EQ(NamesOf(object->GetDependantsRecursive()), (std::vector<std::string>{"wait"}));
        EXPECT_TRUE(wait->GetDependantsRecursive().empty());
        (waitEndsFirst ? wait : object)->Delete();
        EXPECT_TRUE(object->IsDeleted()) << waitEndsFirst;
        EXPECT_TRUE(wait->IsDeleted()) << waitEndsFirst;
    }
}

TEST_F(TransientTest, IdsRiseInConstructionOrderClonesIncluded) {
    auto first = New<Transient>("first");
    auto second = New<Transient>("second");
    // The +1 checks hold only as long as no other Transient is constructed between these lines.
    EXPECT_EQ(second->Id(), first->Id() + 1);
    auto dead = Transient::DeletedTransient();
    EXPECT_EQ(dead->Id(), second->Id() + 1);
    EXPECT_EQ(dead->Name, "Deleted Transient");
    EXPECT_TRUE(dead->IsDeleted());
}

TEST_F(TransientTest, DeletedHandlerOnADeletedTransientRunsAtOnce) {
    auto t = New<Transient>("t");
    t->Delete();
    int calls = 0;
    // The deletion is already over, so a handler added now is called straight away instead of
    // waiting for an event that will not come again.
    t->Deleted.Add([&](Transient&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(TransientTest, FactoriesOnADeletedOwnerGiveDeletedObjects) {
    auto owner = New<Transient>("owner");
    owner->Delete();
    int steps = 0;
    // The factories give back objects and not null, so a caller may go on using the result. They
    // are deleted from the start, though: Count never runs, and even a timer of 0 ms does not
    // fire.
    auto routine = owner->NewCoroutine([&steps] { return Count(&steps); });
    auto timer = owner->NewTimer(0);
    int fired = 0;
    timer->Elapsed.Add([&] { ++fired; });
    Frame(3);
    EXPECT_TRUE(routine->IsDeleted());
    EXPECT_TRUE(timer->IsDeleted());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(fired, 0);
}

TEST_F(TransientTest, AThrowInsideDeleteStillFinishesTheTearDown) {
    auto owner = New<Service>("owner");
    auto bad = owner->SetDependant(New<Transient>("bad"));
    auto good = owner->SetDependant(New<Service>("good"));
    // bad is attached first, so its handler throws while good and the owner's own handlers are
    // still to come. Both are dealt with before the exception reaches the caller.
    bad->Deleted.Add([](Transient&) { throw Engine::Error("handler failed"); });
    int ownerHandlers = 0;
    owner->Deleted.Add([&](Transient&) { ++ownerHandlers; });

    EXPECT_THROW(owner->Delete(), Engine::Error);
    EXPECT_TRUE(good->IsDeleted());
    EXPECT_EQ(ownerHandlers, 1);
    EXPECT_FALSE(owner->Running()); // no longer stepped
    auto registered = Transient::Registered();
    EXPECT_TRUE(std::ranges::none_of(registered, [&](auto& r) { return r == owner || r == good; }));
}

TEST_F(TransientTest, TransferMovesOwnership) {
    auto a = New<Transient>("a");
    auto b = New<Transient>("b");
    auto child = a->SetDependant(New<Transient>("child"));
    // From here the child follows b: deleting a passes it by, and deleting b takes it along.
    a->TransferDependant(*child, *b);
    a->Delete();
    EXPECT_FALSE(child->IsDeleted());
    b->Delete();
    EXPECT_TRUE(child->IsDeleted());
}

TEST_F(TransientTest, ADeletedTreeLeavesNoLiveObjectAfterTheNextFrame) {
    // Frees what is still pending from before, so that the baseline count does not fall later for
    // an unrelated reason.
    Frame();
    auto live = Engine::Object::LiveCount();
    {
        // root lives in an inner block because its Ref would otherwise keep the object alive past
        // the final count.
        auto root = New<Service>("root");
        for (int i = 0; i < 10; ++i) {
            auto child = root->NewService();
            // Neither the endless coroutine nor the future, which nobody completes, ends by
            // itself, so deleting root has to end both.
            child->NewCoroutine([] { return Forever(50); });
            child->NewFuture<int>();
        }
        Frame();
        root->Delete();
    }
    Frame();
    EXPECT_EQ(Engine::Object::LiveCount(), live);
}

struct Lamp : Engine::Cloneable<Lamp, Service> {
    Lamp() : Cloneable("lamp") {}
    int Steps = 0;
    void Step() override { ++Steps; }
};

TEST_F(TransientTest, AClonedServiceHasItsOwnIdLifetimeAndStopHandler) {
    auto lamp = New<Lamp>();
    auto child = lamp->NewService();
    // Copied before any frame has run, so both step counts start at 0 and the final ones show who
    // was stepped.
    auto copy = Engine::Clone(lamp);
    EXPECT_NE(copy->Id(), lamp->Id());
    // Dependants are not copied: child stays with lamp alone.
    EXPECT_TRUE(copy->GetDependantsRecursive().empty());
    copy->Delete();
    EXPECT_FALSE(copy->Running());
    EXPECT_FALSE(lamp->IsDeleted());
    Frame();
    // If deleting the copy had also stopped the original, lamp would have missed this step.
    EXPECT_EQ(lamp->Steps, 1);
    EXPECT_EQ(copy->Steps, 0);
}

} // namespace

#include "framework/flow/VexelMessagesProxy.h"

#include "engine/scene/FrameHelper.h"

namespace {

TEST(VexelMessagesProxy, RelaysTheFrameOnceAndSwallowsRepeatedFocus) {
    Tech::Vexel::VexelMessagesProxy::Initialise();
    // A second Initialise throws instead of replacing the instance.
    EXPECT_THROW(Tech::Vexel::VexelMessagesProxy::Initialise(), Engine::Error);
    auto* relay = Tech::Vexel::VexelMessagesProxy::Instance();
    ASSERT_TRUE(relay);
    int updates = 0, lates = 0;
    std::vector<bool> focus;
    relay->OnUpdate.Add([&] { ++updates; });
    relay->OnLateUpdate.Add([&] { ++lates; });
    relay->ApplicationFocusChanged.Add([&](bool f) { focus.push_back(f); });
    // This is the engine's test frame, not the flow Frame used above, because the relay follows
    // the engine's loop.
    Engine::Testing::Frame();
    Engine::Testing::Frame();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(lates, 2);
    for (bool f : {true, false, false, true})
        relay->NotifyFocus(f);
    // The relay starts out as focused, so the first true is no change. Of true, false, false, true
    // only the two real changes get through.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));

    auto done = Engine::New<Engine::AsyncOperation>("done");
    // The operation is finished before it is wrapped, so the wrapper is deleted at once and does
    // not wait for a completion that has already happened.
    done->Succeed(nullptr);
    auto wrapper = Engine::New<Tech::Vexel::AsyncOperationWrapper>(done);
    EXPECT_TRUE(wrapper->IsDeleted());
    Tech::Vexel::VexelMessagesProxy::Reset();
}

} // namespace
