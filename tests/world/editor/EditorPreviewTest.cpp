#include "AuthoringFixture.h"

#include "world/editor/EditorObjectInteractives.h"
#include "world/editor/WorldDataBehaviour.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"

#include "services/accounts/PlayerPrefs.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using namespace Client::EditorWorldData;
using namespace Client::EditorWorldData::EditorObjects;
using Client::EditorWorldData::Testing::Place;
using Engine::SceneObject;

namespace {

constexpr const char* Bat = "Assets/InternalAssets/World/Interactives/Props/Bat.mould";
constexpr const char* Apple = "Assets/InternalAssets/World/Interactives/Props/Apple.mould";

/// An authoring scene over the baked content, with its asset keys.
class EditorPreview : public Client::EditorWorldData::Testing::AuthoringFixture {
protected:
    EditorPreview() : AuthoringFixture("Kitchen", "editor-previews") {}

    void SetUp() override {
        Engine::AssetStore::Reset();
        Engine::AssetStore::Mount(WF_TEST_ASSETS);
        Engine::RenderAssets::Register();
        Client::Assets::RegisterAssetKeys();
        Client::AssetMappings::Initialize();
        Engine::Diagnostics::SetSink([this](Engine::Severity s, std::string_view, std::string_view m) {
            if (s == Engine::Severity::Error)
                Errors.emplace_back(m);
        });
        AuthoringFixture::SetUp();
        // Stored preferences of the test's own.
        Engine::Storage::UseRoot(folder / "storage");
        Engine::Preferences::Unload();
    }
    void TearDown() override {
        Engine::Preferences::Unload();
        Engine::Storage::UseSystemFolders();
        AuthoringFixture::TearDown();
        Engine::Diagnostics::SetSink({});
    }

    std::vector<std::string> Errors;

    /// The name of the template the preview was made from: its root's name.
    static std::string Shown(const EditorObject& object) {
        auto preview = object.PreviewObject.Lock();
        return preview && object.PreviewMould() ? object.PreviewMould()->Root().Name() : std::string();
    }
    static size_t PreviewCount(const EditorObject& object) {
        size_t count = 0;
        auto& transform = object.GetTransform();
        for (size_t i = 0; i < transform.ChildCount(); ++i)
            count += transform.Child(i).Owner().Name() == EditorObject::PreviewObjectName ? 1 : 0;
        return count;
    }
};

TEST_F(EditorPreview, ACustomPreviewIsLoadedAtOnceReplacedAndClearedByAnEmptyKey) {
    auto& object = Place<EditorObject>("Bench", *root);
    object.SetPreviewType(EditorObjectPreviewType::Custom);
    EXPECT_FALSE(object.PreviewObject.Get()) << "a custom type alone names no template";

    object.SetCustomPreviewMouldGuid(Bat);
    ASSERT_TRUE(object.PreviewObject.Get());
    EXPECT_EQ(Shown(object), "Bat");
    EXPECT_EQ(object.PreviewObject.Get()->GetTransform().Parent(), &object.GetTransform());

    // By asset key, and by a path below the internal assets without its ending.
    object.SetCustomPreviewMouldGuid("Client.Assets.World.Interactives.Props.Apple");
    EXPECT_EQ(Shown(object), "Apple");
    EXPECT_EQ(PreviewCount(object), 1u) << "the bat's preview went";
    object.SetCustomPreviewMouldName("World/Interactives/Props/Bat");
    EXPECT_EQ(Shown(object), "Bat");
    object.SetCustomPreviewMouldName("");
    EXPECT_EQ(Shown(object), "Bat") << "an empty name changes nothing";

    object.SetCustomPreviewMouldGuid("");
    EXPECT_FALSE(object.PreviewObject.Get());
    EXPECT_FALSE(object.PreviewMould());
    EXPECT_EQ(PreviewCount(object), 0u);
    EXPECT_EQ(object.PreviewMouldKey(), "");

    object.SetCustomPreviewMouldGuid("Assets/InternalAssets/World/Nothing.mould");
    EXPECT_FALSE(object.PreviewObject.Get()) << "a template that is not there shows nothing";
    EXPECT_TRUE(Errors.empty());
}

TEST_F(EditorPreview, ACopyShowsOneReviewOfItsOwn) {
    auto& original = Place<NewInteractiveEditorObject>("Swing", *root);
    original.MouldType = MouldTypeObject(Apple);
    original.PostLoad();
    ASSERT_EQ(Shown(original), "Apple");

    auto copy = SceneObject::Instantiate(original.Owner(), root.Get());
    auto* copied = copy->GetComponent<NewInteractiveEditorObject>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(Shown(*copied), "Apple");
    EXPECT_EQ(PreviewCount(*copied), 1u);
    EXPECT_NE(copied->PreviewObject.Get(), original.PreviewObject.Get());
    EXPECT_EQ(Shown(original), "Apple") << "the original keeps its own";
}

TEST_F(EditorPreview, PropObjectsArePropTypesLoadedInOrder) {
    auto& swing = Place<NewInteractiveEditorObject>("Swing", *root);
    swing.PropTypes = std::vector{MouldTypeObject(Bat), MouldTypeObject("World/Nowhere/Kite.mould"),
                                  MouldTypeObject("Client.Assets.World.Interactives.Props.Apple")};
    swing.PostLoad();
    ASSERT_EQ(swing.PropObjects.size(), 3u);
    ASSERT_TRUE(swing.PropObjects[0]);
    EXPECT_EQ(swing.PropObjects[0]->Root().Name(), "Bat");
    EXPECT_FALSE(swing.PropObjects[1]) << "a prop that is not there keeps its place, empty";
    ASSERT_TRUE(swing.PropObjects[2]);
    EXPECT_EQ(swing.PropObjects[2]->Root().Name(), "Apple");
    EXPECT_FALSE(swing.PropObject);

    // Older content names one prop; it becomes the list of one.
    auto& old = Place<NewInteractiveEditorObject>("OldSwing", *root);
    old.PropType = MouldTypeObject(Bat);
    old.PostLoad();
    ASSERT_TRUE(old.PropObject);
    ASSERT_EQ(old.PropObjects.size(), 1u);
    ASSERT_TRUE(old.PropObjects[0]);
    EXPECT_EQ(old.PropObjects[0]->Root().Name(), "Bat");
}

TEST_F(EditorPreview, TheChildAndTheTypesWithTemplatesOfTheirOwn) {
    auto key = EditorObject::GetPreviewMouldAssetKey(EditorObjectPreviewType::Student);
    const auto* type = Engine::EnumRegistry::Find(key.substr(0, key.rfind('.')));
    ASSERT_TRUE(type) << key;
    auto value = type->ValueOf(key.substr(key.rfind('.') + 1));
    ASSERT_TRUE(value);
    const auto* paths = Tech::Vexel::Assets::Asset::MappingPaths(Engine::EnumKey(*type, *value));
    ASSERT_TRUE(paths && !paths->empty());
    EXPECT_EQ(paths->front(), "Assets/InternalAssets/World/Physicals/Actors/Kid.mould");
    for (auto none : {EditorObjectPreviewType::None, EditorObjectPreviewType::Sphere,
                      EditorObjectPreviewType::CubeScaled, EditorObjectPreviewType::Custom})
        EXPECT_EQ(EditorObject::GetPreviewMouldAssetKey(none), "");
}

TEST_F(EditorPreview, AnObjectWithoutAParentObjectGoesUnderTheWorldDataRoot) {
    root->GetTransform().SetPosition({10, 0, 0});
    auto& global = Place<EditorObject>("Global", *root);
    auto loose = SceneObject::Create("Loose");
    auto& object = loose->AddComponent<EditorObject>();
    loose->GetTransform().SetPosition({1, 2, 3});
    object.AttachToParent();
    EXPECT_EQ(object.GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(1, 2, 3)) << "its world placement kept";

    object.SetParentObject(&global);
    object.GetTransform().SetLocalPosition({0, 1, 0});
    object.AttachToParent();
    EXPECT_EQ(object.GetTransform().Parent(), &global.GetTransform());
    EXPECT_EQ(object.GetTransform().LocalPosition(), glm::vec3(0, 1, 0)) << "its local placement kept";
}

TEST_F(EditorPreview, TheWorldDataRootIsFoundAgainOnceTheOneFoundIsGone) {
    ASSERT_EQ(WorldDataBehaviour::Instance(), root->GetComponent<WorldDataBehaviour>());
    EXPECT_EQ(WorldDataBehaviour::Transform(), &root->GetTransform());
    const std::string key(WorldDataBehaviour::WorldParentIdKey);
    EXPECT_EQ(Tech::Fernwick::PlayerPrefs::GetInt(key), static_cast<int32_t>(root->InstanceId()));
    EXPECT_EQ(WorldDataBehaviour::AreaScene(), Engine::SceneManager::LoadedScenes().front());

    SceneObject::DestroyImmediate(*root);
    EXPECT_EQ(WorldDataBehaviour::Instance(), nullptr);
    EXPECT_EQ(Tech::Fernwick::PlayerPrefs::GetInt(key, -1), 0) << "the stored id is cleared";
    auto loose = SceneObject::Create("Loose");
    auto& object = loose->AddComponent<EditorObject>();
    object.AttachToParent();
    EXPECT_EQ(object.GetTransform().Parent(), nullptr) << "with no root it stays";
    EXPECT_EQ(Errors.size(), 1u);

    root = SceneObject::Create("WorldData");
    root->AddComponent<WorldDataBehaviour>();
    EXPECT_EQ(WorldDataBehaviour::Instance(), root->GetComponent<WorldDataBehaviour>());
    SceneObject::DestroyImmediate(*loose);
}

} // namespace
