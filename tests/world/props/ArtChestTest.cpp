// The art chest of the formal garden: made and placed with the garden, opened by the stork's
// jump off her box, shut again when the class that opened it ends.
#include "support/content/TestMappings.h"
#include "world/areas/WorldFixture.h"

#include "world/props/ArtChest.h"
#include "world/props/Props.h"

#include "world/actors/Effect.h"
#include "world/actors/Prop.h"
#include "world/npcs/Animals.h"

#include "AreaTables.h"
#include "app/services/AssetMappings.h"
#include "app/widgets/WidgetComponents.h"
#include "assets/AssetKeys.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

using namespace Client;
using Activities::Drawing::ArtChest;
using Areas::AreaNames;
using Areas::Testing::Frame;
using Areas::Testing::FramesUntil;

namespace {

class ClassRun : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

constexpr const char* Lid = "artbox_anim/RIG_GROUP/skin_joint_group/skin_root_jnt/lid_jnt";

class ArtChestTest : public Areas::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Client::Testing::InstallAssetMappings();
        UiExtensions::RegisterWidgetComponents();
        Physicals::RegisterProps();
        MakeWorld();
        Enter(AreaNames::Formal_Garden);
        chest = ArtChest::Instance().Lock();
        ASSERT_TRUE(chest) << (Errors.empty() ? "no chest" : Errors.front());
    }
    void TearDown() override {
        chest = nullptr;
        WorldFixture::TearDown();
    }

    float PropScale(int joint) const { return chest->PropBones()[joint]->LocalScale().x; }
    float LidTurn() const {
        auto* lid = chest->SceneNode().Find(Lid);
        return lid ? std::abs(glm::degrees(glm::angle(lid->GetTransform().LocalRotation()))) : -1.0f;
    }
    Engine::BoxCollider* Sides() const { return chest->SceneNode().GetComponent<Engine::BoxCollider>(); }

    Engine::Ref<ArtChest> chest;
};

} // namespace

TEST_F(ArtChestTest, TheGardenStandsItsChestShutAtItsPlaceWithAnArtThingOnEveryPropJoint) {
    auto* garden = dynamic_cast<Areas::Formal_Garden*>(Manager().Current());
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(garden->ArtChest().Get(), chest.Get());
    ASSERT_TRUE(chest->IsInstatiated());
    EXPECT_EQ(&chest->GetScope(), garden) << "it lives and goes with the garden";
    const auto& place = *Areas::Generated::Formal_GardenAreaData::Global::Get().ArtChestLocation;
    EXPECT_LT(glm::distance(chest->GetTransform().Position(), place.Position()), 1e-4f);
    EXPECT_LT(glm::distance(chest->GetTransform().LocalScale(), place.LocalScale()), 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(chest->GetTransform().Rotation(), place.Rotation())), 1.0f, 1e-4f);
    EXPECT_TRUE(garden->ButterfliesContainerGO.Get()) << "the garden's butterflies are found";

    ASSERT_EQ(chest->PropBones().size(), 8u);
    for (int i = 0; i < ArtChest::PropCount; ++i) {
        ASSERT_TRUE(chest->Items()[i]) << "joint " << i + 1 << " holds nothing";
        EXPECT_EQ(chest->Items()[i]->SceneNode().Parent(), &chest->PropBones()[i]->Owner());
        EXPECT_EQ(chest->Items()[i]->GetTransform().LocalPosition(), glm::vec3(0));
    }
    EXPECT_FALSE(Sides()->Enabled()) << "shut, only the trunk's obstacle stands";
    auto obstacles = chest->SceneNode().GetComponentsInChildren<Engine::NavMeshObstacle>(true);
    ASSERT_EQ(obstacles.size(), 2u);
    EXPECT_FALSE(obstacles[0]->Enabled());
    EXPECT_TRUE(obstacles[1]->Enabled());
    EXPECT_LT(PropScale(0), 0.1f) << "the paints are put away";
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(ArtChestTest, TheStorksJumpWaitsForTheChestToStandOpenAndTheEndOfTheClassShutsIt) {
    auto run = Engine::New<ClassRun>();
    auto opening = Physicals::Stork::ArtChestOpener()(*run);
    ASSERT_TRUE(opening) << "the stork has a chest to wait for";
    ASSERT_TRUE(FramesUntil([&] { return chest->PaintBoxEffect() != nullptr; }, 60)) << "the lid flies open";
    EXPECT_FALSE(opening->IsDeleted());
    EXPECT_FALSE(Sides()->Enabled()) << "the sides come up once the lid is back";
    ASSERT_TRUE(FramesUntil([&] { return Sides()->Enabled(); }, 200));
    EXPECT_FALSE(opening->IsDeleted()) << "and the paints settle after";
    ASSERT_TRUE(FramesUntil([&] { return opening->IsDeleted(); }, 200));
    for (int i = 0; i < 30; ++i)
        Frame();
    auto state = chest->Animator()->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("Open"));
    EXPECT_GT(LidTurn(), 90.0f) << "it ends open";
    for (int i = 0; i < ArtChest::PropCount; ++i)
        EXPECT_GT(PropScale(i), 1.0f) << "joint " << i + 1 << " shows its thing";

    run->Delete();
    Frame();
    EXPECT_TRUE(chest->Animator()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(Sides()->Enabled());
    EXPECT_EQ(chest->PaintBoxEffect(), nullptr) << "the burst goes with the class";
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_LT(LidTurn(), 1.0f) << "shut again";
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(ArtChestTest, AClassThatEndsMidOpeningEndsTheWaitAndLeavesTheChestShut) {
    auto run = Engine::New<ClassRun>();
    auto opening = chest->OpenChest(*run);
    for (int i = 0; i < 20; ++i)
        Frame();
    run->Delete();
    Frame();
    EXPECT_TRUE(opening->IsDeleted()) << "the stork waits no longer";
    for (int i = 0; i < 240; ++i)
        Frame();
    EXPECT_FALSE(Sides()->Enabled()) << "no sides rise round a shut chest";
    EXPECT_TRUE(chest->Animator()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}
