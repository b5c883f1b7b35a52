/*
 * Checks the merging of an avatar's skinned pieces into one mesh drawn by a renderer on the avatar
 * itself. The fixture builds small triangle pieces in a fixed order, and the tests read the merged
 * vertex, index and joint numbers that follow from it. Enable merges and hides the pieces, and
 * Disable shows them again. Further tests cover coarse copies, the shared count of combiners,
 * joints told apart by bone and bind pose, and the cases where merging is refused.
 */
#include "ActorFixture.h"

#include "world/actors/KidCustomizer.h"
#include "world/actors/SkinnedMeshCombiner.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"
#include "avatar/OutfitData.h"
#include "avatar/StudentData.h"
#include "layouts/WorldPhysicals.h"

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Client::Physicals::Testing {
namespace {

using Batching::SkinnedMeshCombiner;

/// Three plain skinned pieces under one avatar; two share a material, one has no colours.
class CombinerTest : public ActorFixture {
protected:
    // The order here fixes the numbers expected below. With three vertices a piece and the mouth
    // left out, Body has merged vertices 0 to 2, Hair 3 to 5 and Top 6 to 8. Body and Top share a
    // material with Hair between them, so grouping by material has to gather indices that are not
    // adjacent. The garment not worn is kept out of `pieces` and switched off before any combiner
    // sees it.
    void SetUp() override {
        ActorFixture::SetUp();
        root = Engine::SceneObject::Create("Avatar");
        avatar = Engine::New<Caster>(*root, *stage, false);
        group = Engine::SceneObject::Create("MESH_GROUP", root.Get());
        bone = Engine::SceneObject::Create("bone", root.Get());
        shared = Engine::New<Engine::Material>("Wrenfold/ToonLit");
        other = Engine::New<Engine::Material>("Wrenfold/ToonLit");
        pieces.push_back(Piece("Body", shared, true));
        pieces.push_back(Piece("Hair", other, false));
        pieces.push_back(Piece("Top", shared, true));
        pieces.push_back(Piece("Mouth", other, true));
        hidden = Piece("NotWorn", other, true);
        hidden->Owner().SetActive(false);
    }

    class Caster : public Tech::Vexel::Physical {
    public:
        using Physical::Physical;
        std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return {}; }
    };

    // Builds one triangle hung on the single shared bone with an identity bind pose. Bones and
    // bind poses are parallel lists, so a test that changes the number of one changes the other
    // too. The pointer returned is used after the local handle has gone, so it relies on the group
    // keeping its child alive.
    Engine::SkinnedMeshRenderer* Piece(const std::string& name, Engine::Ref<Engine::Material> material,
                                       bool coloured) {
        auto object = Engine::SceneObject::Create(name, group.Get());
        auto mesh = Engine::New<Engine::Mesh>();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
        if (coloured)
            mesh->SetColors(
                {Engine::Color(1, 0, 0, 1), Engine::Color(1, 0, 0, 1), Engine::Color(1, 0, 0, 1)});
        mesh->SetBoneWeights(std::vector<Engine::BoneWeight>(3));
        mesh->SetBindPoses({glm::mat4(1)});
        mesh->SetTriangles({0, 1, 2});
        auto& renderer = object->AddComponent<Engine::SkinnedMeshRenderer>();
        renderer.SetSharedMesh(mesh);
        renderer.SetSharedMaterial(material);
        renderer.SetBones({Engine::Weak<Engine::Transform>(&bone->GetTransform())});
        return &renderer;
    }

    Engine::Ref<Engine::SceneObject> root, group, bone;
    Engine::Ref<Caster> avatar;
    Engine::Ref<Engine::Material> shared, other;
    std::vector<Engine::SkinnedMeshRenderer*> pieces;
    Engine::SkinnedMeshRenderer* hidden = nullptr;
};

TEST_F(CombinerTest, ThePiecesBecomeOneMeshWithASubMeshForEachMaterial) {
    // The last argument lists the renderers to leave out of the merge, here the mouth, although it
    // shares its material with the hair.
    SkinnedMeshCombiner combiner(*avatar, *group, nullptr, &bone->GetTransform(), {pieces[3]});
    combiner.Enable();
    ASSERT_TRUE(combiner.Enabled());
    auto* final = combiner.FinalRenderer();
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(&final->Owner(), root.Get());
    const auto& mesh = *final->SharedMesh();
    EXPECT_EQ(mesh.Name(), "Avatar_combined");
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    // Materials come in the order in which the pieces first use them: Body brings `shared`, Hair
    // brings `other`, and Top adds nothing new. Sub-mesh numbers follow the same order.
    EXPECT_EQ(combiner.Materials(), (std::vector<Engine::Ref<Engine::Material>>{shared, other}));
    // Top's own indices 0, 1, 2 are moved up by the six vertices of Body and Hair, which gives 6,
    // 7, 8 behind Body's in the first sub-mesh.
    EXPECT_EQ(mesh.Triangles(0), (std::vector<uint32_t>{0, 1, 2, 6, 7, 8}));
    EXPECT_EQ(mesh.Triangles(1), (std::vector<uint32_t>{3, 4, 5}));
    // The pieces hang on one bone with one bind pose, so they share one joint.
    EXPECT_FLOAT_EQ(mesh.BoneWeights()[3].joints.x, 0);
    EXPECT_FLOAT_EQ(mesh.BoneWeights()[6].joints.x, 0);
    EXPECT_EQ(final->Bones().size(), 1u);
    EXPECT_EQ(mesh.Colors()[3], Engine::Color(1, 1, 1, 1)) << "a piece without colours is white";
    EXPECT_EQ(mesh.Colors()[0], Engine::Color(1, 0, 0, 1));
    // The pieces merged are hidden; the mouth and the garment not worn stay as they were.
    for (int i : {0, 1, 2})
        EXPECT_FALSE(pieces[size_t(i)]->Owner().ActiveSelf());
    EXPECT_TRUE(pieces[3]->Owner().ActiveSelf());
    EXPECT_EQ(combiner.HiddenObjects().size(), 3u);

    combiner.Enable();
    // Enabling twice is reported through the error log and does not throw; the merge already made
    // stays in place.
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors.front().rfind("can't enable combiner when already combined! ", 0), 0u);

    combiner.Disable();
    EXPECT_FALSE(final->Enabled());
    for (int i : {0, 1, 2})
        EXPECT_TRUE(pieces[size_t(i)]->Owner().ActiveSelf());
    // Disable brings back just what the merge had hidden. A garment that was off beforehand must
    // stay off, or unworn clothes would appear on the avatar.
    EXPECT_FALSE(hidden->Owner().ActiveSelf());
    auto first = final->SharedMesh();
    combiner.Enable();
    EXPECT_NE(final->SharedMesh(), first) << "a fresh mesh for every merge";
    EXPECT_FALSE(pieces[0]->Owner().ActiveSelf());
}

TEST_F(CombinerTest, ThePiecesCoarseCopiesCombineIntoTheMergedMeshsCopy) {
    // The body's model made a copy of one triangle fewer (here, two of its own as one); the
    // other pieces have none and take part whole.
    auto& body = *pieces[0]->SharedMesh();
    // The body now has four vertices and two triangles, while its coarse copy has three vertices
    // and one triangle. The two merged meshes therefore number the later pieces differently.
    body.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    body.SetNormals(std::vector<glm::vec3>(4, {0, 0, 1}));
    body.SetColors(std::vector<Engine::Color>(4, Engine::Color(1, 0, 0, 1)));
    body.SetBoneWeights(std::vector<Engine::BoneWeight>(4));
    body.SetTriangles({0, 1, 2, 2, 1, 3});
    auto copy = Engine::New<Engine::Mesh>();
    copy->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    copy->SetBoneWeights(std::vector<Engine::BoneWeight>(3));
    copy->SetBindPoses(body.BindPoses());
    copy->SetTriangles({0, 1, 2});
    body.SetCoarseCopy(copy);

    SkinnedMeshCombiner combiner(*avatar, *group, nullptr, nullptr, {pieces[3]});
    combiner.Enable();
    const auto& mesh = *combiner.FinalRenderer()->SharedMesh();
    auto coarse = mesh.CoarseCopy();
    ASSERT_TRUE(coarse);
    ASSERT_EQ(coarse->SubMeshCount(), mesh.SubMeshCount());
    // Six indices from the body's two triangles and three from the top.
    EXPECT_EQ(mesh.Triangles(0).size(), 9u);
    // The coarse merge counts its offsets from the copy's three vertices, so Top starts at 3 + 3 =
    // 6. Offsets taken from the full mesh would start it at 4 + 3 = 7 and point at the wrong
    // vertices.
    EXPECT_EQ(coarse->Triangles(0), (std::vector<uint32_t>{0, 1, 2, 6, 7, 8}));
    EXPECT_EQ(coarse->Triangles(1), (std::vector<uint32_t>{3, 4, 5}));
    EXPECT_EQ(coarse->BindPoses().size(), mesh.BindPoses().size());
    EXPECT_EQ(coarse->GetBounds().extents, mesh.GetBounds().extents);
    // White shows that the colours come from the copy itself and not from the full body, which is
    // red.
    EXPECT_EQ(coarse->Colors()[0], Engine::Color(1, 1, 1, 1)) << "the copy had no colours";
    // Without any copy among the pieces the merged mesh has none.
    combiner.Disable();
    body.SetCoarseCopy(nullptr);
    combiner.Enable();
    EXPECT_FALSE(combiner.FinalRenderer()->SharedMesh()->CoarseCopy());
}

// The count is shared by all combiners in the process, so the test compares it with its value at
// the start and not with zero.
TEST_F(CombinerTest, AllCombinersGoTogetherAndLeaveWithTheirAvatar) {
    size_t before = SkinnedMeshCombiner::Count();
    {
        SkinnedMeshCombiner combiner(*avatar, *group, nullptr, nullptr, {});
        EXPECT_EQ(SkinnedMeshCombiner::Count(), before + 1);
        SkinnedMeshCombiner::EnableAll();
        EXPECT_TRUE(combiner.Enabled());
        SkinnedMeshCombiner::EnableAll();
        EXPECT_TRUE(Errors.empty()) << "an enabled combiner is skipped";
        SkinnedMeshCombiner::DisableAll();
        EXPECT_FALSE(combiner.Enabled());
        avatar->Delete();
        // Deleting the avatar takes its combiner off the count while the combiner object still
        // exists. The check after the block shows that its destruction does not take it off a
        // second time.
        EXPECT_EQ(SkinnedMeshCombiner::Count(), before);
    }
    EXPECT_EQ(SkinnedMeshCombiner::Count(), before);
}

// The merged renderer goes on the avatar's own object, so one that is there beforehand stands in
// its way, and Initialize throws.
TEST_F(CombinerTest, AnAvatarThatDrawsItselfAlreadyIsRefused) {
    root->AddComponent<Engine::SkinnedMeshRenderer>();
    SkinnedMeshCombiner combiner(*avatar, *group, nullptr, nullptr, {});
    EXPECT_THROW(combiner.Initialize(), Engine::Error);
}

} // namespace
// A joint is a pair of bone and bind pose. Here the pairs met in order are (bone, identity) = 0,
// (head, identity) = 1 and (bone, moved down by 1) = 2. The hair reuses joint 1, and the top needs
// a joint of its own although its bone is already listed, so that bone appears twice in the merged
// list.
TEST_F(CombinerTest, EachBoneAndBindPoseIsOneJoint) {
    // The body hangs on two bones, the hair on the body's second, and the top on the body's
    // first in another bind pose.
    auto head = Engine::SceneObject::Create("head", root.Get());
    Engine::Weak<Engine::Transform> headBone(&head->GetTransform());
    pieces[0]->SetBones({Engine::Weak<Engine::Transform>(&bone->GetTransform()), headBone});
    pieces[0]->SharedMesh()->SetBindPoses({glm::mat4(1), glm::mat4(1)});
    pieces[1]->SetBones({headBone});
    auto top = pieces[2]->SharedMesh();
    top->SetBindPoses({glm::translate(glm::mat4(1), glm::vec3(0, -1, 0))});
    SkinnedMeshCombiner combiner(*avatar, *group, nullptr, &bone->GetTransform(), {pieces[3]});
    combiner.Enable();
    ASSERT_TRUE(combiner.Enabled());
    auto* final = combiner.FinalRenderer();
    const auto& mesh = *final->SharedMesh();
    ASSERT_EQ(final->Bones().size(), 3u);
    EXPECT_EQ(final->Bones()[1].Get(), &head->GetTransform());
    // Vertex 3 is the hair's first and vertex 6 the top's first. Both used joint 0 in their own
    // mesh, so the merge has to renumber them.
    EXPECT_FLOAT_EQ(mesh.BoneWeights()[3].joints.x, 1) << "the hair follows the head";
    EXPECT_FLOAT_EQ(mesh.BoneWeights()[6].joints.x, 2) << "the top keeps its own bind pose";
    EXPECT_EQ(mesh.BindPoses()[2], top->BindPoses()[0]);
    // Every joint drawn moves its vertices as the piece alone would.
    auto alone = pieces[2]->JointMatrices();
    auto together = final->JointMatrices();
    // The top's only joint matrix has to come back unchanged at its new index, which ties the
    // merged bone list and bind pose list together.
    EXPECT_EQ(together[2], alone[0]);
}

TEST_F(CombinerTest, MoreJointsThanOneMeshDrawsKeepThePiecesApart) {
    // A body on more joints than one mesh draws is left in its pieces, all still shown.
    std::vector<Engine::Ref<Engine::SceneObject>> joints;
    std::vector<Engine::Weak<Engine::Transform>> bones;
    std::vector<glm::mat4> poses;
    // The `<=` makes MaxJoints + 1 joints, one more than fits. Each has its own bone, so none can
    // be shared to bring the number down.
    for (size_t i = 0; i <= Engine::SkinnedMeshRenderer::MaxJoints; ++i) {
        joints.push_back(Engine::SceneObject::Create("joint" + std::to_string(i), root.Get()));
        bones.emplace_back(&joints.back()->GetTransform());
        poses.emplace_back(1.0f);
    }
    pieces[0]->SharedMesh()->SetBindPoses(poses);
    pieces[0]->SetBones(bones);
    SkinnedMeshCombiner combiner(*avatar, *group, nullptr, &bone->GetTransform(), {pieces[3]});
    combiner.Enable();
    EXPECT_FALSE(combiner.Enabled());
    EXPECT_TRUE(combiner.HiddenObjects().empty());
    for (auto* piece : pieces)
        EXPECT_TRUE(piece->Owner().ActiveSelf());
    // The renderer exists even when the merge is given up, but it stays disabled, so the avatar is
    // not drawn twice.
    EXPECT_FALSE(combiner.FinalRenderer()->Enabled());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

} // namespace Client::Physicals::Testing
