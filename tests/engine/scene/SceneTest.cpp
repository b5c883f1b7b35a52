/*
 * Exercises how scenes own objects: moving roots between scenes, unloading, loading in two steps
 * and activating one scene in place of the others. A scene from BeginLoad is filled first and
 * stays asleep and out of the global searches until ActivateScene wakes it. Unloading marks
 * objects destroyed at once, but their hooks and the end of the operation need frames. The scene
 * manager's state is shared by the tests, so each one creates and activates the scenes it depends
 * on.
 */
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using Engine::Testing::Frame;

namespace {

// The counts are public so that a test can tell a hook that ran once from one that ran twice or
// not at all.
class Counter : public Cloneable<Counter, Component> {
public:
    int Updates = 0;
    int Destroyed = 0;
    bool Awoken = false;

protected:
    void Awake() override { Awoken = true; }
    void Update() override { ++Updates; }
    void OnDestroy() override { ++Destroyed; }
};

TEST(Scenes, ObjectsMoveBetweenScenesAndUnloadDestroysTheRest) {
    Ref<Scene> first = SceneManager::CreateScene("First");
    Ref<Scene> second = SceneManager::CreateScene("Second");
    SceneManager::SetActiveScene(*first);
    Ref<SceneObject> stays = SceneObject::Create("Stays");
    Ref<SceneObject> moves = SceneObject::Create("Moves");
    // The returned handle is dropped at once; the later Find by path shows that the hierarchy
    // keeps the child.
    SceneObject::Create("Child", moves.Get())->AddComponent<Counter>();
    auto& counter = stays->AddComponent<Counter>();
    EXPECT_EQ(stays->GetScene(), first.Get());

    SceneManager::MoveObjectToScene(*moves, *second);
    EXPECT_EQ(moves->GetScene(), second.Get());
    EXPECT_EQ(moves->Find("Child")->GetScene(), second.Get());
    EXPECT_EQ(first->RootCount(), 1u);
    // Only a root can change scene by itself. The child has a parent, so it moves with that parent
    // or not at all.
    EXPECT_THROW(SceneManager::MoveObjectToScene(*moves->Find("Child"), *first), InvalidOperationError);

    Ref<AsyncOperation> unload = SceneManager::UnloadSceneAsync(*first);
    EXPECT_FALSE(unload->IsDone());
    EXPECT_TRUE(stays->IsDestroyed());
    EXPECT_EQ(SceneManager::FindObject("Stays"), nullptr);
    EXPECT_EQ(SceneManager::FindScene("First"), nullptr) << "an unloading scene no longer counts";
    EXPECT_EQ(SceneObject::Create("New")->GetScene(), second.Get()) << "nor receives new objects";
    Frame();
    // The counter is still readable after its destruction because the handle named stays holds its
    // object.
    EXPECT_EQ(counter.Destroyed, 1);
    EXPECT_FALSE(first->IsLoaded());
    // The first frame ran the hooks and unloaded the scene; the operation is checked for
    // completion after a second one.
    Frame();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(unload->Status(), AsyncStatus::Succeeded);
    EXPECT_EQ(SceneManager::FindObject("Moves/Child"), moves->Find("Child"));
}

TEST(Scenes, AScenesObjectsSleepAndHideUntilActivated) {
    std::string settingsSeen;
    Subscription reader =
        TemplateReader::SceneSettings().Add([&](Scene& scene, const nlohmann::json& document) {
            // The handler runs inside ReadScene once the roots exist, which is why it can take the
            // first root's name.
            if (document.contains("Sky") && scene.Name() == "Area")
                settingsSeen = scene.RootObjects().front()->Name();
        });
    Ref<Scene> loading = SceneManager::BeginLoad("Area", "areas/area.scene");
    TemplateReader::ReadScene(nlohmann::json::parse(R"({"Sky": "Assets/World/Sky.mat", "Roots": [
        {"Name": "Tree", "Id": "0f8fad5b-d9cb-469f-a165-70867728950e", "Tag": "Prop",
         "Children": [{"Name": "Leaf"}]},
        {"Name": "Tree"}]})"),
                              *loading, "areas/area.scene");
    SceneObject* tree = loading->FindRoot("Tree");
    EXPECT_EQ(settingsSeen, "Tree");
    // The handler writes to a local string, so it is removed before the assertion below, which may
    // leave the test early.
    TemplateReader::SceneSettings().Remove(reader);
    ASSERT_NE(tree, nullptr);
    auto& counter = tree->AddComponent<Counter>();
    // A frame passes to show that the sleeping scene gets neither Awake nor Update, though
    // FindRoot on the scene itself does find the tree.
    Frame();
    EXPECT_FALSE(counter.Awoken);
    EXPECT_EQ(counter.Updates, 0);
    EXPECT_EQ(SceneManager::FindObject("Tree"), nullptr);
    EXPECT_EQ(SceneManager::FindByPersistentId("0f8fad5b-d9cb-469f-a165-70867728950e"), nullptr);

    SceneManager::ActivateScene(*loading);
    // Awake has run inside ActivateScene, before any frame.
    EXPECT_TRUE(counter.Awoken);
    Frame();
    EXPECT_EQ(counter.Updates, 1);
    EXPECT_EQ(SceneManager::FindObject("Tree"), tree) << "the first of two roots of one name";
    EXPECT_EQ(SceneManager::FindByPersistentId("0f8fad5b-d9cb-469f-a165-70867728950e"), tree);
    EXPECT_EQ(SceneManager::FindWithTag("Prop"), tree);
    // The leaf is a child, so only the two trees count as roots.
    EXPECT_EQ(loading->RootObjects().size(), 2u);
}

TEST(Scenes, SingleActivationUnloadsOthersButKeepsPersistentObjects) {
    Ref<Scene> old = SceneManager::CreateScene("Old");
    SceneManager::SetActiveScene(*old);
    Ref<SceneObject> kept = SceneObject::Create("Relay");
    Ref<SceneObject> lost = SceneObject::Create("Lost");
    // Without this call the relay would be destroyed together with the old scene, as the lost
    // object is.
    SceneManager::KeepAcrossLoads(*kept);
    Ref<Scene> next = SceneManager::BeginLoad("Next", "");
    SceneManager::ActivateScene(*next, LoadSceneMode::Single);
    Frame();
    EXPECT_TRUE(lost->IsDestroyed());
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_EQ(&SceneManager::ActiveScene(), next.Get());
    EXPECT_EQ(SceneManager::FindObject("Relay"), kept.Get());
}

} // namespace
