/*
 * Checks the editor scope, a shared instance that gives each renderer its own material copy and
 * tracks the copies through a behaviour on its scene node. The fixture gathers logged errors, so a
 * test can demand none or an exact message. Objects made through its helper are destroyed after
 * each test, then static state is reset and a frame is run, so that the next test starts afresh.
 * Frames are stepped by hand wherever a result depends on the scene having moved on.
 */
#include "framework/scene/EditorScope.h"
#include "framework/scene/FrameSteps.h"
#include "framework/scene/Physical.h"
#include "framework/scene/RuntimeScope.h"

#include "framework/general/Log.h"

#include "engine/core/StaticReset.h"
#include "engine/platform/PlayMode.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tech::Vexel::EditorScope;
using Tech::Vexel::Testing::Frame;

/// An editor scope of its own that puts a second material keeper on its object.
class SecondEditorScope : public EditorScope {
public:
    void AddKeeperAgain() { CreatePhysicals(); }

protected:
    // Not public, so outside code has to go through Engine::New, the friend declared below, and
    // gets a counted reference.
    SecondEditorScope() = default;
    template <class T, class... A>
    friend Engine::Ref<T> Engine::New(A&&...);
};

class EditorScopeTest : public testing::Test {
protected:
    void SetUp() override {
        Tech::General::Log::SubscribeError(Tech::General::LogHandler(
            this, [this](const std::string& message) { Errors.push_back(message); }));
    }
    void TearDown() override {
        // The handler is matched by its owner, this, and not by its function, so an empty lambda
        // is enough to remove the one added in SetUp.
        Tech::General::Log::UnsubscribeError(Tech::General::LogHandler(this, [](const std::string&) {}));
        // A test may already have destroyed some of these objects, so each is checked first.
        for (auto& object : _objects)
            if (!object->IsDestroyed())
                Engine::SceneObject::DestroyImmediate(*object);
        Engine::StaticReset::ResetAll();
        Frame();
    }

    // The returned reference stays usable because the object is also kept in _objects; it ends
    // when the object is destroyed.
    Engine::MeshRenderer& Renderer(const std::string& name, Engine::Ref<Engine::Material> material) {
        auto object = Engine::SceneObject::Create(name);
        _objects.push_back(object);
        auto& renderer = object->AddComponent<Engine::MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    std::vector<std::string> Errors;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _objects;
};

TEST_F(EditorScopeTest, OneScopeWithItsKeeperThatNeverLoadsAnythingOrJoinsTheActiveScopes) {
    auto& scope = EditorScope::Instance();
    EXPECT_EQ(&EditorScope::Instance(), &scope);
    ASSERT_TRUE(EditorScope::Behaviour());
    // The keeper sits on the scope's own scene node.
    EXPECT_EQ(EditorScope::Behaviour()->OwnerOrNull(), &scope.GetParentSceneNode());
    // Several frames pass first, so that any loading or joining done during an update would have
    // had time to show.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FALSE(scope.IsLoading());
    EXPECT_TRUE(std::ranges::find(Tech::Vexel::Scope::ActiveScopes(), &scope) ==
                Tech::Vexel::Scope::ActiveScopes().end());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(EditorScopeTest, ARendererGetsItsOwnCopyOnceAndTheCopyGoesWithTheRenderer) {
    auto shared = Engine::New<Engine::Material>("Wrenfold/ToonLit");
    auto& first = Renderer("first", shared);
    auto& second = Renderer("second", shared);

    // The call changes the renderer as well as returning the copy: the copy takes the place of the
    // shared material on it.
    auto copy = EditorScope::GetMaterial(first);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Get(), shared.Get());
    EXPECT_EQ(first.SharedMaterial().Get(), copy.Get()) << "the renderer draws with its copy";
    EXPECT_EQ(second.SharedMaterial().Get(), shared.Get()) << "the other keeps the shared one";
    EXPECT_EQ(EditorScope::GetMaterial(first).Get(), copy.Get()) << "asked again, the same copy";
    EXPECT_NE(EditorScope::GetMaterial(second).Get(), copy.Get());
    EXPECT_EQ(EditorScope::Behaviour()->MaterialCount(), 2u);

    Engine::SceneObject::Destroy(first.Owner());
    // The frame lets the destruction and the keeper's clean-up happen before the copies are
    // counted again.
    Frame();
    EXPECT_EQ(EditorScope::Behaviour()->MaterialCount(), 1u) << "the gone renderer's copy is dropped";

    // Created without the fixture's helper, so this test has to destroy the object itself.
    auto bare = Engine::SceneObject::Create("bare");
    auto& none = bare->AddComponent<Engine::MeshRenderer>();
    EXPECT_FALSE(EditorScope::GetMaterial(none)) << "nothing to copy";
    Engine::SceneObject::DestroyImmediate(*bare);
}

TEST_F(EditorScopeTest, ASecondKeeperIsAnError) {
    // Makes sure the shared scope and its keeper exist, so that the keeper added next is a second
    // one.
    EditorScope::Instance();
    auto other = Engine::New<SecondEditorScope>();
    other->AddKeeperAgain();
    EXPECT_EQ(Errors, std::vector<std::string>{"Multiple EditorScopeBehaviours"});
    // This scope is not the shared instance and the fixture does not know it, so it is deleted
    // here.
    other->Delete();
}

TEST_F(EditorScopeTest, OutsidePlayTheRuntimeScopeIsTheEditorScope) {
    EXPECT_EQ(Tech::Vexel::RuntimeScope::Get(), nullptr) << "playing, and no runtime yet";
    Engine::PlayMode::SetPlaying(false);
    EXPECT_EQ(Tech::Vexel::RuntimeScope::Get(), &EditorScope::Instance());
    // Play mode is set through a static call and TearDown does not restore it explicitly, so the
    // test switches it back. The runtime scope is then null again, although the editor scope has
    // been created.
    Engine::PlayMode::SetPlaying(true);
    EXPECT_EQ(Tech::Vexel::RuntimeScope::Get(), nullptr);
}

} // namespace
