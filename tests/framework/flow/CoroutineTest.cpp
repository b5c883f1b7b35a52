/*
 * Checks when coroutines run, wait, resume, fail and end, and how timers, barriers, futures and
 * services take part. Small routines bump counters or set flags passed by pointer, so a test can
 * see how far each one got. Time moves only through Frame or StepAll. A coroutine normally runs
 * its first segment on creation, while passing false leaves that to the first step. When a wait
 * ends, the routine goes on at a following step, and many of the expected frame counts rest on
 * that.
 */
#include "FlowTestSupport.h"

#include <memory>

using namespace Tech::Flow;
using namespace std::chrono_literals;
using Engine::New;
using FlowTest::Frame;

namespace {

class CoroutineTest : public FlowTest::FlowTest {};

// Routines are free functions or members with by-value parameters, never capturing lambdas.
Routine YieldThenMark(std::shared_ptr<Wait> what, int* marks) {
    // The wait is moved out of the shared pointer, so a factory built on it serves for one run and
    // not for a restart.
    co_yield std::move(*what);
    ++*marks;
}
Routine WaitFor(Ref<Transient> what, bool* done) {
    co_yield what;
    *done = true;
}
Routine WaitMs(int ms, bool* done) {
    co_yield ms;
    *done = true;
}
Routine AfterThenOn(Ref<Transient> what, int* marks) {
    co_yield what;
    // Marks go up once after each of the three waits, so the count tells which wait was passed
    // last.
    ++*marks;
    co_yield nullptr;
    ++*marks;
    co_yield 50;
    ++*marks;
}
Routine Frames(int count) {
    for (int i = 0; i < count; ++i)
        co_yield nullptr;
}
Routine Endless(int* starts) {
    // Counts how often the body was entered from the top, which is how a restart becomes visible.
    ++*starts;
    for (;;)
        co_yield nullptr;
}
Routine FailsOnSecondStep() {
    co_yield nullptr;
    throw Engine::Error("segment failed");
}
Routine DeletesItsOwner(Ref<Service> owner, int* after) {
    co_yield nullptr;
    owner->Delete(); // the coroutine, its frame and its owner all go now
    ++*after;        // still safe: storage lasts until the frame is over
    co_yield nullptr;
    ++*after;
}

Routine FailsAtOnce() {
    throw Engine::Error("first segment failed");
    // Never reached, but it makes the function a coroutine; without it the throw would happen in
    // the plain call, before any routine exists.
    co_return;
}
/// Yields `depth` nested routines, the innermost failing at once or on its second step.
Routine Nested(int depth, bool atOnce, int* after) {
    if (depth == 0) {
        if (atOnce)
            co_yield FailsAtOnce();
        else
            co_yield FailsOnSecondStep();
    } else {
        co_yield Nested(depth - 1, atOnce, after);
    }
    // Runs only in a routine that continues after its nested child, so the counter tells how many
    // levels survived a failure.
    ++*after;
}

std::function<Routine()> Factory(Wait what, int* marks) {
    // A std::function has to be copyable; through the shared pointer all its copies refer to the
    // one Wait.
    auto shared = std::make_shared<Wait>(std::move(what));
    return [shared, marks] { return YieldThenMark(shared, marks); };
}

int FramesUntilDone(const Ref<Coroutine>& c, int limit = 100) {
    int frames = 0;
    // The limit keeps a routine that never ends from hanging the test; the returned count then
    // equals the limit and fails the comparison.
    while (!c->IsDeleted() && frames < limit) {
        Frame();
        ++frames;
    }
    return frames;
}

TEST_F(CoroutineTest, HundredMillisecondsFireAtTheSeventhStepAndGoOnAFrameLater) {
    auto owner = New<Transient>("owner");
    int marks = 0;
    auto routine = owner->NewCoroutine(Factory(Wait(100), &marks));
    // The first segment ran on creation, so the routine already waits on its timer before any
    // frame has passed.
    auto timer = Engine::Cast<Timer>(routine->WaitingOn());
    ASSERT_TRUE(timer);
    int frame = 0, firedAt = -1, markedAt = -1;
    timer->Elapsed.Add([&] { firedAt = frame; });
    // The loop uses the outer variable on purpose, since the Elapsed handler captured it by
    // reference to note the current frame.
    for (frame = 1; frame <= 10; ++frame) {
        Frame();
        if (marks && markedAt < 0)
            markedAt = frame;
    }
    EXPECT_EQ(firedAt, 7);
    EXPECT_EQ(markedAt, 8);
}

TEST_F(CoroutineTest, YieldedValuesAndTheFramesTheyCost) {
    struct Case {
        const char* What;
        std::function<Wait()> Make;
        int Frames;
    } cases[] = {
        {"nothing", [] { return Wait(nullptr); }, 1},
        {"zero ms", [] { return Wait(0); }, 1},
        {"negative ms", [] { return Wait(-5); }, 1},
        {"0.0004 s makes a 0 ms timer", [] { return Wait(0.0004f); }, 2},
        {"deleted transient", [] { return Wait(Transient::DeletedTransient()); }, 1},
        {"empty barrier", [] { return Wait(New<Barrier>(false)); }, 1},
        {"50 ms as a duration", [] { return Wait(50ms); }, 4},
        {"nested routine of two frames", [] { return Wait(Frames(2)); }, 3},
    };
    for (auto& c : cases) {
        auto owner = New<Transient>("owner");
        int marks = 0;
        auto routine = owner->NewCoroutine(Factory(c.Make(), &marks));
        // One frame is the least a yield costs. The 0.0004 s case still creates a timer, which
        // uses a frame of its own before the routine resumes, hence 2. The nested routine needs
        // its two frames and the outer one a third.
        EXPECT_EQ(FramesUntilDone(routine), c.Frames) << c.What;
        EXPECT_EQ(marks, 1) << c.What;
    }
}

TEST_F(CoroutineTest, StepsAndLastAction) {
    auto owner = New<Transient>("owner");
    auto routine = owner->NewCoroutine([] { return Frames(3); }, false, "three");
    std::vector<std::string> actions;
    // With false the first segment waits for the first frame. Three frames each stop at one of the
    // three yields, and the fourth leaves the loop and finishes.
    for (int i = 0; i < 4; ++i) {
        Frame();
        actions.emplace_back(routine->LastAction());
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"Stepped", "Stepped", "Stepped", "Finished"}));
    EXPECT_TRUE(routine->IsDeleted());
    EXPECT_EQ(routine->ToString(), "three Running: False, Last Action: Finished");
}

struct Nest : Transient {
    Nest() : Transient("nest") {}
    std::vector<std::string> Log;
    Routine Inner(int n) {
        Log.push_back("inner " + std::to_string(n));
        co_yield nullptr;
        Log.push_back("inner done");
    }
    Routine Outer() {
        Log.push_back("outer");
        co_yield Inner(1);
        Log.push_back("outer done");
    }
};

TEST_F(CoroutineTest, NestedRoutinesRunTheirFirstSegmentAtOnce) {
    auto nest = New<Nest>();
    auto routine = nest->NewCoroutine(&Nest::Outer, nest.Get());
    // No frame has run yet: creating the coroutine ran the outer routine up to its yield, and the
    // yield ran the inner one up to its own.
    EXPECT_EQ(nest->Log, (std::vector<std::string>{"outer", "inner 1"}));
    FramesUntilDone(routine);
    EXPECT_EQ(nest->Log, (std::vector<std::string>{"outer", "inner 1", "inner done", "outer done"}));
}

TEST_F(CoroutineTest, BarrierOverFuturesEndsWithTheLastValue) {
    auto owner = New<Transient>("owner");
    auto f1 = owner->NewFuture<int>();
    auto f2 = owner->NewFuture<int>();
    auto f3 = owner->NewFuture<std::string>();
    auto barrier = owner->NewBarrier(f1, f2, f3);
    bool done = false;
    owner->NewCoroutine([barrier, &done] { return WaitFor(barrier, &done); });
    f1->SetValue(1);
    f3->SetValue("three");
    EXPECT_FALSE(barrier->IsDeleted());
    f2->SetValue(2);
    // The barrier ends inside the last SetValue, whatever the order of the values, but the routine
    // waiting on it goes on only at the next frame.
    EXPECT_TRUE(barrier->IsDeleted());
    Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(f3->Value(), "three"); // read after its deletion
}

TEST_F(CoroutineTest, BarrierRules) {
    auto barrier = New<Barrier>(true);
    auto block = New<Transient>("block");
    EXPECT_TRUE(barrier->Add(block));
    // Adding the same transient twice, or one that is already deleted, is refused with false; null
    // and a barrier made with false are errors and throw.
    EXPECT_FALSE(barrier->Add(block));
    EXPECT_FALSE(barrier->Add(Transient::DeletedTransient()));
    EXPECT_THROW(barrier->Add(Ref<Transient>()), Engine::InvalidArgumentError);
    EXPECT_THROW(barrier->Add(New<Barrier>(false)), Engine::InvalidArgumentError);
    block->Delete();
    EXPECT_FALSE(barrier->IsDeleted()); // waits to be yielded on
    // Made with true, the barrier stays open even with nothing left to wait for. Yielding on it
    // lets it end, and after that it takes no more members.
    barrier->YieldedOn();
    EXPECT_TRUE(barrier->IsDeleted());
    EXPECT_THROW(barrier->Add(New<Transient>("late")), Engine::InvalidOperationError);
}

struct Cancelable : Transient {
    Cancelable() : Transient("cancelable") {}
    using Transient::Cancel;
};

TEST_F(CoroutineTest, CancellationTravelsAlongWaitsWithoutDeleting) {
    auto owner = New<Transient>("owner");
    auto a = New<Cancelable>();
    auto b = New<Cancelable>();
    auto barrier = owner->NewBarrier(a, b);
    bool done = false;
    auto waiter = owner->NewCoroutine([barrier, &done] { return WaitFor(barrier, &done); });
    auto outer = owner->NewCoroutine([waiter, &done] { return WaitFor(waiter, &done); });
    // One canceled member of two leaves the barrier alone. Once both are canceled, the
    // cancellation passes through the barrier to the waiter and on to the routine waiting for that
    // one.
    a->Cancel();
    EXPECT_FALSE(barrier->IsCanceled());
    b->Cancel();
    EXPECT_TRUE(barrier->IsCanceled());
    EXPECT_TRUE(waiter->IsCanceled());
    EXPECT_TRUE(outer->IsCanceled());
    EXPECT_FALSE(waiter->IsDeleted());
    // Cancellation alone deletes neither routine; they stay until their owner goes, and the code
    // after their yield never runs.
    owner->Delete();
    EXPECT_TRUE(waiter->IsDeleted());
    EXPECT_FALSE(done);
}

TEST_F(CoroutineTest, SuspendingTheOwnerFreezesTheTimerItsRoutineWaitsOn) {
    auto owner = New<Service>("owner");
    bool done = false;
    owner->NewCoroutine([&done] { return WaitMs(100, &done); });
    Frame(3);
    owner->Suspend();
    Frame(20);
    EXPECT_FALSE(done);
    owner->Resume();
    // Three frames before the pause and five after it make eight, as many as a 100 ms wait takes
    // without a pause. The twenty held frames count for nothing.
    Frame(5);
    EXPECT_TRUE(done);
}

TEST_F(CoroutineTest, ResumingTheOwnerLeavesAKeptCoroutineWaitingForWhatItWaitsOn) {
    // A coroutine that ran on while its owner was held (the prompt a tutorial leaves running)
    // and started a wait meanwhile goes on when that wait ends, not when the owner resumes.
    auto owner = New<Service>("owner");
    bool done = false;
    auto kept = owner->NewCoroutine([&done] { return WaitMs(500, &done); }, false);
    // Held before its first step, the coroutine has not started its wait yet. Resuming it alone
    // lets the next frame start the 500 ms wait while the owner is still held.
    owner->Suspend();
    kept->Resume();
    Frame();
    ASSERT_TRUE(kept->WaitingOn());
    owner->Resume();
    Frame(20);
    EXPECT_FALSE(done);
    EXPECT_FALSE(kept->Running());
    Frame(20);
    EXPECT_TRUE(done);
}

TEST_F(CoroutineTest, AWaitThatEndsWhileItsOwnerIsHeldLetsTheRoutineGoOn) {
    // What holds a game often waits in a routine of that very game (a tutorial's prompt, the
    // question to the grown-up): a routine that waits when its owner is held is not held with it,
    // so the end of its wait lets it go on, waits it starts afterwards included.
    auto owner = New<Service>("owner");
    auto answer = New<Transient>("answer");
    int marks = 0;
    auto routine = owner->NewCoroutine([answer, &marks] { return AfterThenOn(answer, &marks); });
    Frame();
    owner->Suspend();
    Frame(3);
    EXPECT_EQ(marks, 0);
    answer->Delete();
    // The owner stays suspended through these ten frames. The routine needs about six of them: one
    // to resume, one for the empty yield and four for the 50 ms.
    Frame(10);
    EXPECT_EQ(marks, 3) << "stood still with its owner";
    EXPECT_TRUE(routine->IsDeleted());
    EXPECT_EQ(owner->State(), Service::EServiceState::Suspended);
    owner->Resume();
    Frame();
    EXPECT_TRUE(owner->Running());
}

TEST_F(CoroutineTest, DeletingAWaitingCoroutineKeepsItFromResuming) {
    auto owner = New<Transient>("owner");
    auto signal = New<Transient>("signal");
    bool resumed = false;
    auto routine = owner->NewCoroutine([signal, &resumed] { return WaitFor(signal, &resumed); });
    routine->Delete();
    // The end of the signal would normally resume the routine, and the two frames after it give a
    // wrongly kept resumption time to show.
    signal->Delete();
    Frame(2);
    EXPECT_FALSE(resumed);
}

/// An owner that keeps the coroutine it started, as a card keeps its press animation.
struct KeepsItsCoroutine : Transient {
    Ref<Coroutine> Running;
};

TEST_F(CoroutineTest, ADeletedCoroutineLetsGoOfTheOwnerItsFactoryCaptured) {
    auto owner = New<KeepsItsCoroutine>();
    Engine::Weak<KeepsItsCoroutine> watched(owner.Get());
    auto signal = New<Transient>("signal");
    bool resumed = false;
    owner->Running = owner->NewCoroutine([owner, signal, &resumed] { return WaitFor(signal, &resumed); });
    owner->Delete();
    // With the test's own reference gone, only the cycle could keep the owner alive. The weak
    // reference does not count, so it turns null once the deleted coroutine has dropped its
    // factory.
    owner = nullptr;
    Frame(2);
    EXPECT_EQ(watched.Get(), nullptr) << "the factory's capture kept the owner and its coroutine alive";
    signal->Delete();
}

TEST_F(CoroutineTest, RoutinesAndHandlersThatDeleteTheirOwnerAreSafe) {
    auto owner = New<Service>("owner");
    int after = 0;
    owner->NewCoroutine([owner, &after] { return DeletesItsOwner(owner, &after); });
    Frame(3);
    // The rest of the segment after the deletion still ran, which gives 1; the routine then
    // stopped at its next yield and was never resumed.
    EXPECT_EQ(after, 1);

    auto source = New<Transient>("source");
    source->Deleted.Add([&](Transient&) { EXPECT_TRUE(source->IsDeleted()); });
    Engine::Event<> raised;
    raised.Add([&] { source->Delete(); });
    raised.Add([&] { EXPECT_EQ(source->Name, "source"); });
    raised.Raise();
    Frame();
}

TEST_F(CoroutineTest, ARoutineThatThrowsEndsAtItsNextStep) {
    auto owner = New<Transient>("owner");
    auto routine = owner->NewCoroutine([] { return FailsOnSecondStep(); }, false);
    EXPECT_NO_THROW(Transient::StepAll());
    EXPECT_THROW(Transient::StepAll(), Engine::Error);
    // The exception leaves through StepAll while the coroutine still exists; it takes one more
    // step to notice that its routine is over.
    EXPECT_FALSE(routine->IsDeleted());
    Frame();
    EXPECT_TRUE(routine->IsDeleted());
}

TEST_F(CoroutineTest, UnderTheFailureRuleAFailureBelowEndsTheWholeSequence) {
    for (bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "fails in its first segment" : "fails in a later step");
        int after = 0;
        auto root = New<Coroutine>([&after, atOnce] { return Nested(2, atOnce, &after); }, "root", false);
        // The root is made with false so that this is set before its first segment runs; otherwise
        // a routine that fails at once would throw before the rule applied.
        root->SetEndsWithFailures(true);
        int thrown = 0;
        for (int frame = 0; frame < 5 && !root->IsDeleted(); ++frame) {
            try {
                Frame();
            } catch (const Engine::Error&) {
                ++thrown;
            }
        }
        EXPECT_EQ(thrown, 1) << "reported once, where it was thrown";
        EXPECT_TRUE(root->IsDeleted());
        ASSERT_TRUE(root->Failure());
        EXPECT_THROW(std::rethrow_exception(root->Failure()), Engine::Error);
        EXPECT_EQ(after, 0) << "no routine went on past the failed step";
    }
    // Without the rule a routine goes on once the child that failed is over.
    int after = 0;
    auto plain = New<Coroutine>([&after] { return Nested(1, false, &after); }, "plain", false);
    int thrown = 0;
    for (int frame = 0; frame < 6 && !plain->IsDeleted(); ++frame) {
        try {
            Frame();
        } catch (const Engine::Error&) {
            ++thrown;
        }
    }
    EXPECT_EQ(thrown, 1);
    EXPECT_TRUE(plain->IsDeleted());
    EXPECT_FALSE(plain->Failure());
    // Nested(1) makes two levels above the failing routine, and without the rule both go on past
    // their yield, one mark each.
    EXPECT_EQ(after, 2);
}

TEST_F(CoroutineTest, FutureAndFailableFuture) {
    auto future = New<Future<int>>("f");
    EXPECT_THROW(future->Value(), Engine::InvalidOperationError);
    // Setting the value ends the future at once. The value stays readable after that, and a second
    // Set throws instead of replacing it.
    future->Set(4);
    EXPECT_TRUE(future->IsDeleted());
    EXPECT_EQ(future->Value(), 4);
    EXPECT_THROW(future->Set(5), Engine::InvalidOperationError);

    using Failable = FailableFuture<int, std::string>;
    std::string reported;
    auto failable = New<Failable>([&](const std::string& e) { reported = e; });
    bool deletedBeforeHandler = false;
    // The Deleted event comes before the failure handler, so the text is still empty when this
    // runs; a Deleted handler must not count on the error having been reported.
    failable->Deleted.Add([&](Transient&) { deletedBeforeHandler = reported.empty(); });
    failable->Fail("offline");
    EXPECT_TRUE(deletedBeforeHandler);
    EXPECT_EQ(reported, "offline");
    EXPECT_EQ(failable->Error(), "offline");
    EXPECT_THROW(failable->Value(), Engine::InvalidOperationError);
    // A failure handler is required, and an empty function is refused on creation.
    EXPECT_THROW(New<Failable>(std::function<void(const std::string&)>()), Engine::InvalidOperationError);
}

TEST_F(CoroutineTest, RestartRunsAFreshRoutine) {
    auto owner = New<Transient>("owner");
    int starts = 0;
    auto routine = owner->NewCoroutine([&starts] { return Endless(&starts); });
    Frame();
    // The routine never finishes by itself, so the second start can only come from here: creation
    // counts 1, and the factory called again counts 2.
    routine->Restart();
    Frame();
    EXPECT_EQ(starts, 2);
}

} // namespace
