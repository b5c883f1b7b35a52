// Posed children from an authored description: the look it chooses, the animator it runs, what
// it holds and on which bones, and the state it plays (or none).
#include "ActorFixture.h"

#include "world/students/StudentCustom.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"
#include "avatar/OutfitData.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

namespace Client::Physicals::Testing {
namespace {

using CharacterCustomization::OutfitData;

constexpr const char* Brush = "Assets/InternalAssets/Activities/Common/Content/Props/PaintBrush.mould";
constexpr const char* Palette = "Assets/InternalAssets/Activities/Common/Content/Props/ArtPalette.mould";
constexpr const char* Hand = "kid_anim_default/RIG_GROUP/skin_joint_group/skin_prop_1_jnt";

class StudentCustomTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        Client::Assets::RegisterAssetKeys();
        Client::AssetMappings::Initialize();
        if (!OutfitData::IsLoaded())
            OutfitData::LoadFile(WF_TEST_ASSETS "/Assets/InternalAssets/Avatar/OutfitCatalogue.json");
    }

    Engine::Ref<StudentCustom> Posed(const std::string& json) {
        auto student = Engine::New<StudentCustom>(*stage, StudentCustomSO::FromJson(json));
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
    EXPECT_EQ(child->HeldProps()[0]->SceneNode().Parent()->Name(), "skin_prop_1_jnt");
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(StudentCustomTest, AChildThatPlaysNoneAnswersAWaitAtOnce) {
    auto child = Posed(R"({"Select": "Default", "AnimationName": "None"})");
    ASSERT_TRUE(child->IsInstatiated());
    EXPECT_TRUE(child->NewAnimation(0.2f)->IsDeleted());
    EXPECT_TRUE(child->HeldProps().empty());
}

TEST_F(StudentCustomTest, AMalformedDescriptionFailsToRead) {
    EXPECT_THROW(StudentCustomSO::FromJson("[1, 2]"), std::exception);
    EXPECT_THROW(StudentCustomSO::FromJson(R"({"Select": "Sometimes"})"), std::exception);
    auto read = StudentCustomSO::FromJson(R"({"Select": "JsonFile", "StudentOutfitJsons": ["a.json"]})");
    EXPECT_EQ(read.Select, StudentCustomSO::SelectMode::JsonFile);
    EXPECT_EQ(read.AnimatorController, "StudentAnimController") << "the kid's own animator unless named";
}

} // namespace Client::Physicals::Testing
