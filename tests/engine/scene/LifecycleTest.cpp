/*
 * Checks which component hooks run, in what order and in which phase of a frame, by letting a
 * component append its tag and the hook's name to one shared log. The ordering tests build
 * objects, run whole frames through Frame and compare the log with an exact list. Reading the log
 * also empties it, so an expectation covers only what happened since the previous one. Waking and
 * enabling show up right after the call that causes them, while Start, the updates and the hooks
 * of a destruction need a frame.
 */
#include "engine/core/Diagnostics.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Engine::Testing::Frame;

namespace {

// Shared by all Probe instances, so the entries of several components keep their real order
// relative to each other. It outlives a test, which is why the fixture clears it before the next
// one.
std::vector<std::string> g_log;

class Probe : public Cloneable<Probe, Component> {
public:
    Probe() = default;
    explicit Probe(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag = "p";
    // Runs from Update after the entry is logged, so whatever it causes appears behind that entry.
    // It lets a test change the scene in the middle of the update pass.
    std::function<void(Probe&)> OnUpdateDo;

protected:
    void Awake() override { g_log.push_back(Tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(Tag + ".OnEnable"); }
    void Start() override { g_log.push_back(Tag + ".Start"); }
    void Update() override {
        g_log.push_back(Tag + ".Update");
        // Calling an empty std::function throws std::bad_function_call, and a Probe starts with an
        // empty one.
        if (OnUpdateDo)
            OnUpdateDo(*this);
    }
    void LateUpdate() override { g_log.push_back(Tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(Tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(Tag + ".OnDestroy"); }
};

/// A kind with no per-frame hooks: it must stay off the update lists.
class Still : public Cloneable<Still, Component> {};

class Lifecycle : public testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // Hands over the entries and leaves an empty log in one step.
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }
};

using Log = std::vector<std::string>;

TEST_F(Lifecycle, HooksRunInOrderAcrossFramesAndDestruction) {
    Ref<SceneObject> object = SceneObject::Create("A");
    auto& probe = object->AddComponent<Probe>();
    EXPECT_EQ(Take(), (Log{"p.Awake", "p.OnEnable"}));

    // Start was put off from AddComponent to the first frame, where it precedes the component's
    // first Update.
    Frame();
    EXPECT_EQ(Take(), (Log{"p.Start", "p.Update", "p.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"p.Update", "p.LateUpdate"}));

    probe.SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (Log{"p.OnDisable"}));
    probe.SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"p.OnEnable", "p.Update", "p.LateUpdate"})) << "Start runs only once";

    // Exists turns false as soon as the object is destroyed; IsAlive is checked only after the
    // frame that frees the memory.
    Weak<Probe> handle(&probe);
    SceneObject::Destroy(*object);
    EXPECT_TRUE(object->IsDestroyed());
    EXPECT_TRUE(probe.IsDestroyed());
    EXPECT_FALSE(Exists(handle));
    EXPECT_TRUE(Take().empty()) << "the destruction's hooks wait for the end of the frame step";
    // Gives up the only strong handle, so FreePending can free the object in the next frame. The
    // probe reference must not be used after that frame.
    object = nullptr;
    Frame();
    EXPECT_EQ(Take(), (Log{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(handle.IsAlive()) << "freed between frames once no handle holds it";
}

TEST_F(Lifecycle, InactiveObjectsWakeOnlyWhenActivated) {
    Ref<SceneObject> parent = SceneObject::Create("Parent");
    parent->SetActive(false);
    Ref<SceneObject> child = SceneObject::Create("Child", parent.Get());
    // The child itself is active, but its parent is not, so even Awake is held back.
    auto& probe = child->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Frame();
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Log{"p.Awake", "p.OnEnable"}));
    EXPECT_TRUE(probe.IsActiveAndEnabled());
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Log{"p.OnDisable"}));

    // Destroying a component that never woke runs no hook at all.
    Ref<SceneObject> asleep = SceneObject::Create("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Probe>().Tag = "q";
    SceneObject::Destroy(*asleep);
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, ComponentsMadeDuringUpdateStartNextFrame) {
    Ref<SceneObject> object = SceneObject::Create("A");
    auto& first = object->AddComponent<Probe>();
    first.OnUpdateDo = [&](Probe& self) {
        // Cleared so that the second frame does not add yet another component.
        self.OnUpdateDo = nullptr;
        // The tag goes through the constructor because Awake runs inside AddComponent and must
        // already log "b".
        self.Owner().AddComponent<Probe>("b");
    };
    Take();
    Frame();
    EXPECT_EQ(Take(), (Log{"p.Start", "p.Update", "b.Awake", "b.OnEnable", "p.LateUpdate"}));
    Frame();
    // The waiting Start runs ahead of the whole update pass, so "b.Start" comes even before
    // "p.Update".
    EXPECT_EQ(Take(), (Log{"b.Start", "p.Update", "b.Update", "p.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingAnotherDuringUpdateSkipsItAtOnce) {
    Ref<SceneObject> a = SceneObject::Create("A");
    Ref<SceneObject> b = SceneObject::Create("B");
    auto& pa = a->AddComponent<Probe>();
    // Awake and OnEnable have already logged under "p" by the time the tag changes; the Take below
    // drops those entries.
    b->AddComponent<Probe>().Tag = "b";
    pa.OnUpdateDo = [&](Probe&) { SceneObject::Destroy(*b); };
    Take();
    Frame();
    // Both Starts ran before the destruction. After it "b" gets neither Update nor LateUpdate, and
    // its closing hooks wait until the late updates are over.
    EXPECT_EQ(Take(), (Log{"p.Start", "b.Start", "p.Update", "p.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(Lifecycle, AnExceptionInOneUpdateIsReportedAndTheOthersRun) {
    std::vector<std::string> reports;
    Diagnostics::SetSink([&](Severity, std::string_view category, std::string_view message) {
        reports.push_back(std::string(category) + ": " + std::string(message));
    });
    Ref<SceneObject> object = SceneObject::Create("A");
    object->AddComponent<Probe>().OnUpdateDo = [](Probe&) { throw std::runtime_error("boom"); };
    object->AddComponent<Probe>().Tag = "b";
    Take();
    Frame();
    // The sink refers to the local reports vector, so it is removed before any assertion can leave
    // the test.
    Diagnostics::SetSink(nullptr);
    // The throwing component keeps its place: it still gets LateUpdate in the same frame.
    EXPECT_EQ(Take(), (Log{"p.Start", "b.Start", "p.Update", "b.Update", "p.LateUpdate", "b.LateUpdate"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Probe.Update: boom");
}

TEST_F(Lifecycle, OnlyKindsWithFrameHooksAreVisited) {
    // Taken as a baseline, so the checks on this list count only what the test itself adds.
    size_t before = SceneManager::UpdateListSize();
    Ref<SceneObject> object = SceneObject::Create("A");
    for (int i = 0; i < 5; ++i)
        object->AddComponent<Still>();
    EXPECT_EQ(SceneManager::UpdateListSize(), before);
    object->AddComponent<Probe>();
    EXPECT_EQ(SceneManager::UpdateListSize(), before + 1);
    EXPECT_EQ(SceneManager::LateUpdateListSize(), 1u);
    // Deactivating takes the Probe off the list immediately, with no frame in between.
    object->SetActive(false);
    EXPECT_EQ(SceneManager::UpdateListSize(), before);
}

TEST_F(Lifecycle, TransformCannotBeDisabledOrDestroyedAlone) {
    Ref<SceneObject> object = SceneObject::Create("A");
    EXPECT_THROW(object->GetTransform().SetEnabled(false), InvalidOperationError);
    EXPECT_THROW(SceneObject::Destroy(object->GetTransform()), InvalidOperationError);
    SceneObject::Destroy(*object);
    // The strong handle keeps the destroyed object in memory, yet it accepts no new components.
    EXPECT_THROW(object->AddComponent<Still>(), InvalidOperationError);
}

} // namespace
