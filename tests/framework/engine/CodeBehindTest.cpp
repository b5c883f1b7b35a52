/*
 * Checks how a code-behind panel gets its scene tree. Instantiate asks the loader for a tree,
 * places a copy under the parent and then calls the restore and setup hooks in that order. The
 * panel below logs each hook, so the tests can compare the order as a list of strings.
 */
#include "framework/engine/CodeBehind.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Tech::Vexel::UICodeBehind;

class Panel : public CodeBehind {
public:
    std::vector<std::string> Calls;
    std::string Title() const override { return "Panel"; }
    std::string EditorAssetPath() const override { return "Panel.ui"; }
    std::string RuntimeAssetKey() const override { return "Panel"; }
    void SavePreferences() override { Calls.push_back("save"); }
    void Update() override {}

protected:
    // Logs whether the root was already set, which shows that the tree is placed before
    // preferences are restored.
    void RestorePreferences() override { Calls.push_back(Root() ? "restore with root" : "restore"); }
    void InitializeUI() override { Calls.push_back("initialise " + Root()->Name()); }
};

class Loader : public ICodeBehindLoader {
public:
    Engine::Ref<Engine::SceneObject> Tree;
    // Returns the same object on each call, or null when Tree was never set, which stands for a
    // failed load.
    Engine::Ref<Engine::SceneObject> LoadAsset(CodeBehind&) override { return Tree; }
};

TEST(CodeBehind, PlacesACopyOfItsTreeThenRestoresThenSetsUp) {
    auto parent = Engine::SceneObject::Create("Canvas");
    Loader loader;
    loader.Tree = Engine::SceneObject::Create("Panel");
    // The child is there to show that the copy includes what lies below the root.
    Engine::SceneObject::Create("Title", loader.Tree.Get());
    auto panel = Engine::New<Panel>();
    panel->Instantiate(*parent, loader);
    ASSERT_TRUE(panel->Root());
    EXPECT_NE(panel->Root(), loader.Tree.Get()) << "the tree is copied, not moved";
    EXPECT_EQ(panel->Root()->Parent(), parent.Get());
    EXPECT_EQ(panel->Root()->ChildCount(), 1u);
    EXPECT_EQ(panel->Calls,
              (std::vector<std::string>{"restore with root", "initialise " + panel->Root()->Name()}));

    auto empty = Engine::New<Panel>();
    Loader none;
    // A null tree throws before the root is set or a hook has run.
    EXPECT_THROW(empty->Instantiate(*parent, none), Engine::InvalidOperationError);
    EXPECT_FALSE(empty->Root());
    EXPECT_TRUE(empty->Calls.empty());
    Engine::SceneObject::DestroyImmediate(*parent);
    // The source tree was never put under the parent, so it needs its own destruction.
    Engine::SceneObject::DestroyImmediate(*loader.Tree);
}

} // namespace
