// Posed children from an authored description: the look it chooses, the animator it runs, what
// it holds and on which bones, and the state it plays (or none).
#include "OutfitFixture.h"

#include "layouts/WorldPhysicals.h"
#include "world/students/StudentCustom.h"

#include "assets/AssetKeys.h"
#include "avatar/OutfitData.h"
#include "framework/assets/Asset.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Physicals::Testing {
namespace {

using CharacterCustomization::OutfitData;

constexpr const char* Brush = "Assets/InternalAssets/Activities/Common/Content/Props/PaintBrush.mould";
constexpr const char* Palette = "Assets/InternalAssets/Activities/Common/Content/Props/ArtPalette.mould";
constexpr const char* Hand = "kid_anim_default/RIG_GROUP/skin_joint_group/skin_prop_1_jnt";

class StudentCustomTest : public OutfitFixture {
protected:
    // Makes a child from its JSON, waits for its load and places it at the origin. If an error
    // ends the wait before the child is loaded, it comes back without being instantiated, so tests
    // check that before they use it.
    Engine::Ref<StudentCustom> Posed(const std::string& json) {
        auto student = Engine::New<StudentCustom>(*stage, StudentCustomSO::FromJson(json));
        // During the stage's loading phase the helper only waits; outside it, nothing here would
        // start the load, so it runs as a coroutine. The lambda holds a reference of its own,
        // which keeps the child alive while the coroutine needs it.
        if (!stage->InLoadingPhase()) {
            Engine::Ref<StudentCustom> loading = student;
            stage->NewCoroutine([loading]() { return loading->Load(); });
        }
        EXPECT_TRUE(FramesUntil([&] { return student->IsLoaded() || !Errors.empty(); }));
        if (student->IsLoaded()) {
            student->Instantiate(glm::vec3(0));
            Frame();
        }
        return student;
    }
};

} // namespace

TEST_F(StudentCustomTest, AChildFromAFileRunsItsAnimatorAndHoldsWhatHasABone) {
    auto child = Posed(R"({"Select": "AssetMapper", "CustomOutfitName": "PainterGirlCustomData",
        "AnimatorController": "StudentArtClassAnimController", "AnimationName": "Default",
        "Props": [")" + std::string(Brush) +
                       R"(", ")" + Palette + R"("], "PropBones": [")" + Hand + R"("]})");
    ASSERT_TRUE(child->IsInstatiated()) << (Errors.empty() ? "" : Errors.front());
    EXPECT_EQ(child->Data->Name, "Painter Girl");
    EXPECT_EQ(child->Data->Gender, Orvane::Wrenfold::Shared::Gender::Girl);
    ASSERT_NE(child->Animator(), nullptr);
    EXPECT_EQ(child->Animator()->Controller()->Name(), "StudentArtClassAnimController");
    ASSERT_EQ(child->HeldProps().size(), 1u) << "two props and one bone: only the first is held";
    // The bone is given as a slash-separated path, and the prop hangs directly under the last
    // joint of that path.
    EXPECT_EQ(child->HeldProps()[0]->SceneNode().Parent()->Name(), "skin_prop_1_jnt");
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(StudentCustomTest, AChildThatPlaysNoneAnswersAWaitAtOnce) {
    auto child = Posed(R"({"Select": "Default", "AnimationName": "None"})");
    ASSERT_TRUE(child->IsInstatiated());
    // A deleted coroutine is a finished one here, so whoever waits on this animation goes on
    // without a frame passing.
    EXPECT_TRUE(child->NewAnimation(0.2f)->IsDeleted());
    EXPECT_TRUE(child->HeldProps().empty());
}

TEST_F(StudentCustomTest, AMalformedDescriptionFailsToRead) {
    // An array in place of the object and an unknown Select value both throw while being read,
    // before any child is made.
    EXPECT_THROW(StudentCustomSO::FromJson("[1, 2]"), std::exception);
    EXPECT_THROW(StudentCustomSO::FromJson(R"({"Select": "Sometimes"})"), std::exception);
    auto read = StudentCustomSO::FromJson(R"({"Select": "JsonFile", "StudentOutfitJsons": ["a.json"]})");
    EXPECT_EQ(read.Select, StudentCustomSO::SelectMode::JsonFile);
    EXPECT_EQ(read.AnimatorController, "StudentAnimController") << "the kid's own animator unless named";
}

TEST_F(StudentCustomTest, MeshesOfAnotherModelTakeTheChildsBonesByName) {
    auto child = Posed(R"({"Select": "AssetMapper", "CustomOutfitName": "PainterGirlCustomData",
        "AnimatorController": "StudentArtClassAnimController", "AnimationName": "Default"})");
    ASSERT_TRUE(child->IsInstatiated()) << (Errors.empty() ? "" : Errors.front());
    // Another kid model stands in for a garment brought in on a rig of its own.
    Tech::Vexel::Assets::AssetKey key(Actor::KidMould);
    // The child's own load may have brought this template into the stage already, so it is loaded
    // only when absent; Instantiate below needs it there.
    if (!stage->Assets.Contains(key)) {
        auto load = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TemplateAsset>(key, stage.Get());
        ASSERT_TRUE(FramesUntil([&] { return load->IsDeleted(); }));
    }
    auto& other = stage->Instantiate(key);
    auto meshes = other.GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true);
    // The second mesh is indexed below to find a bone to rename.
    ASSERT_GE(meshes.size(), 2u);
    auto* oldBones = other.Find("kid_anim_default/RIG_GROUP/skin_joint_group");
    ASSERT_NE(oldBones, nullptr);
    // One bone the child's skeleton has no namesake of.
    auto* renamed = meshes[1]->Bones().front().Get();
    ASSERT_NE(renamed, nullptr);
    renamed->Owner().SetName("no_such_jnt");
    // The names are taken after the rename, so the lists contain no_such_jnt, and before the
    // remap, which replaces the bones and destroys the old ones. Later they tell which bone each
    // slot should hold.
    std::vector<std::vector<std::string>> names;
    for (auto* mesh : meshes)
        names.push_back(mesh->BoneNames());
    child->RemapBonesOntoStudent(meshes, *oldBones);
    auto* skeleton = child->Layout()->BonesParent.Get();
    // Walks up the parents to see whether a bone hangs under the child's skeleton. Its name alone
    // would not prove that, since both models use the same bone names.
    auto under = [&](const Engine::Transform* bone) {
        for (auto* at = bone; at; at = at->Parent())
            if (at == &skeleton->GetTransform())
                return true;
        return false;
    };
    int empty = 0;
    for (size_t m = 0; m < meshes.size(); ++m) {
        EXPECT_EQ(meshes[m]->RootBone(), child->Layout()->RootBone.Get());
        const auto& bones = meshes[m]->Bones();
        // A skinned mesh's weights refer to bones by index, so the remap has to keep the number
        // and order of the slots. A bone that finds no match leaves a gap and does not shift the
        // ones after it.
        ASSERT_EQ(bones.size(), names[m].size());
        for (size_t b = 0; b < bones.size(); ++b) {
            if (names[m][b] == "no_such_jnt") {
                EXPECT_EQ(bones[b].Get(), nullptr) << "a bone without a namesake stays empty";
                ++empty;
                continue;
            }
            ASSERT_NE(bones[b].Get(), nullptr) << names[m][b];
            EXPECT_EQ(bones[b]->Name(), names[m][b]);
            EXPECT_TRUE(under(bones[b].Get())) << bones[b]->Name() << " is not the child's";
        }
    }
    // Several meshes may use the renamed joint, so only a lower bound is checked. It also shows
    // that the branch for empty slots was reached at all.
    EXPECT_GE(empty, 1);
    EXPECT_TRUE(oldBones->IsDestroyed()) << "the other model's bones go";
    // Both skeletons have the same layout, so this makes sure that the remap removed the one it
    // was handed and not the child's.
    EXPECT_FALSE(child->Layout()->BonesParent->IsDestroyed());
}

} // namespace Client::Physicals::Testing
