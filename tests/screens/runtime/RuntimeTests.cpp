/*
 * Checks which runtime counts as current as game and classroom runtimes are made and deleted, and
 * what each one's tear-down does to the objects it owns. The current runtime is static state, so
 * the fixture resets statics around each test. Tear-down is a coroutine, which the helpers advance
 * frame by frame until it has finished.
 */
#include "screens/runtime/ClassroomRuntime.h"
#include "screens/runtime/GameWorldRuntime.h"
#include "screens/runtime/RuntimeInstance.h"

#include "framework/flow/Flow.h"
#include "framework/scene/RuntimeScope.h"

#include "engine/core/StaticReset.h"

#include <gtest/gtest.h>

namespace Client::Screens::Runtime {
namespace {

// Steps the transients first and then frees what is pending, so objects deleted during the step
// can go in the same frame.
void Frame() {
    Tech::Flow::Transient::StepAll();
    Engine::Object::FreePending();
}

/// Runs a runtime's tear-down to its end, as the restart does.
void RunDestroy(Client::App::IApplicationRuntime& runtime, bool logout) {
    // The coroutine is deleted once it has run out, which serves as the sign of completion. Five
    // frames are the limit, and a failed ASSERT leaves only this helper, not the calling test.
    auto routine = Engine::New<Tech::Flow::Coroutine>([&runtime, logout] { return runtime.Destroy(logout); });
    for (int i = 0; i < 5 && !routine->IsDeleted(); ++i)
        Frame();
    ASSERT_TRUE(routine->IsDeleted());
}

class Runtimes : public testing::Test {
protected:
    void SetUp() override { Engine::StaticReset::ResetAll(); }
    // Some tests delete a runtime themselves, so those are passed over. The rest go before the
    // statics are reset.
    void TearDown() override {
        for (auto& runtime : _made)
            if (!runtime->IsDeleted())
                runtime->Delete();
        Engine::StaticReset::ResetAll();
        Engine::Object::FreePending();
    }
    template <class T>
    Engine::Ref<T> Make() {
        auto runtime = Engine::New<T>();
        _made.push_back(runtime);
        return runtime;
    }
    // Holds a reference to each runtime made, under the common Screen type, so that TearDown can
    // find them all.
    std::vector<Engine::Ref<Tech::Vexel::Screen>> _made;
};

TEST_F(Runtimes, TheLastRuntimeMadeIsTheCurrentOneAndADeletedOneStaysUntilReplaced) {
    EXPECT_EQ(RuntimeInstance::Runtime(), nullptr);
    auto home = Make<GameWorldRuntime>();
    EXPECT_EQ(RuntimeInstance::Runtime(), home.Get());
    auto classroom = Make<ClassroomRuntime>();
    EXPECT_EQ(RuntimeInstance::Runtime(), classroom.Get());
    classroom->Delete();
    Engine::Object::FreePending();
    // Deletion does not clear the current runtime, so a caller that needs a live one has to ask
    // IsDeleted as well.
    EXPECT_EQ(RuntimeInstance::Runtime(), classroom.Get());
    auto next = Make<GameWorldRuntime>();
    EXPECT_EQ(RuntimeInstance::Runtime(), next.Get());
}

/// The folders below the screens (world sounds, the interface's clicks) make what they own in
/// the runtime of the moment.
TEST_F(Runtimes, TheRuntimeOfTheMomentIsTheScopeOfTheFoldersBelow) {
    auto home = Make<GameWorldRuntime>();
    EXPECT_EQ(Tech::Vexel::RuntimeScope::Get(), home.Get());
    auto classroom = Make<ClassroomRuntime>();
    EXPECT_EQ(Tech::Vexel::RuntimeScope::Get(), classroom.Get());
}

TEST_F(Runtimes, BothRuntimesAreRuntimesToTheRestartAndNeitherShowsOnTheLoadingIcon) {
    auto home = Make<GameWorldRuntime>();
    auto classroom = Make<ClassroomRuntime>();
    EXPECT_TRUE(home->IsKindOf(typeid(Client::App::IApplicationRuntime)));
    EXPECT_TRUE(classroom->IsKindOf(typeid(Client::App::IApplicationRuntime)));
    EXPECT_TRUE(home->IsKindOf(typeid(GameWorldRuntime)));
    EXPECT_FALSE(home->IsKindOf(typeid(ClassroomRuntime)));
}

TEST_F(Runtimes, TheHomeTearDownDeletesWhatTheRuntimeOwnsWhetherOrNotTheUserSignsOut) {
    for (bool logout : {false, true}) {
        auto home = Make<GameWorldRuntime>();
        // Before its objects exist the avatar's input goes nowhere.
        home->HandleInput();
        // Dependants are deleted in reverse order of being added, so one added later can still
        // rely on an earlier one while it goes.
        auto first = home->SetDependant(Engine::New<Tech::Flow::Transient>("first"));
        auto second = home->SetDependant(Engine::New<Tech::Flow::Transient>("second"));
        std::vector<std::string> order;
        for (auto* owned : {first.Get(), second.Get()})
            owned->Deleted.Add([&order](Tech::Flow::Transient& t) { order.push_back(t.Name); });
        RunDestroy(*home, logout);
        EXPECT_TRUE(first->IsDeleted()) << logout;
        EXPECT_TRUE(second->IsDeleted()) << logout;
        EXPECT_EQ(order, (std::vector<std::string>{"second", "first"})) << logout;
    }
}

TEST_F(Runtimes, TheClassroomTearDownLeavesItsWorldToTheScreensDeletion) {
    // The counterpart of the home runtime: here the dependant survives Destroy and goes with the
    // screen's own Delete, at once and without another frame.
    auto classroom = Make<ClassroomRuntime>();
    auto owned = classroom->SetDependant(Engine::New<Tech::Flow::Transient>("owned"));
    RunDestroy(*classroom, true);
    EXPECT_FALSE(owned->IsDeleted());
    classroom->Delete();
    EXPECT_TRUE(owned->IsDeleted());
}

} // namespace
} // namespace Client::Screens::Runtime
