#include "offscreen/OffscreenContext.h"
#include "offscreen/TestShapes.h"

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshSimplify.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/ViewRenderer.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::OffscreenContext;

const Color Coral = Color::Hex(0xF2785C);

Ref<Mesh> Ball() { return Testing::MakeSphere(1, 16, 24, Coral, Coral); }

/// Two balls side by side in one mesh, the second a sub-mesh of its own and skinned to joint 1.
Ref<Mesh> TwoSkinnedBalls() {
    auto a = Ball(), b = Ball();
    auto mesh = New<Mesh>();
    std::vector<glm::vec3> vertices = a->Vertices();
    for (const auto& v : b->Vertices())
        vertices.push_back(v + glm::vec3(1.5f, 0, 0)); // they touch the same grid cells
    std::vector<glm::vec3> normals = a->Normals();
    normals.insert(normals.end(), b->Normals().begin(), b->Normals().end());
    std::vector<BoneWeight> weights(a->Vertices().size());
    for (size_t i = 0; i < b->Vertices().size(); ++i)
        weights.push_back({glm::vec4(1, 0, 0, 0), glm::vec4(1, 0, 0, 0)});
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindPoses({glm::mat4(1), glm::translate(glm::mat4(1), glm::vec3(-1.5f, 0, 0))});
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles(a->Triangles(), 0);
    std::vector<uint32_t> second;
    for (uint32_t i : b->Triangles())
        second.push_back(i + uint32_t(a->Vertices().size()));
    mesh->SetTriangles(std::move(second), 1);
    return mesh;
}

TEST(Detail, FoldingKeepsTheShapeItsPartsAndTheirJoints) {
    auto mesh = TwoSkinnedBalls();
    const float cell = mesh->Size() / 8;
    auto coarse = ClusterVertices(*mesh, cell);
    ASSERT_TRUE(coarse);
    EXPECT_LE(coarse->TriangleCount() * 4, mesh->TriangleCount() * 3);
    EXPECT_GT(coarse->TriangleCount(), 20);
    ASSERT_EQ(coarse->SubMeshCount(), 2);
    EXPECT_EQ(coarse->BindPoses().size(), 2u);
    EXPECT_EQ(coarse->GetBounds().center, mesh->GetBounds().center);
    // Each sub-mesh keeps vertices of its own ball only, so the cells the balls share did not
    // mix them: the second one's vertices all still follow joint 1.
    for (int s = 0; s < 2; ++s) {
        ASSERT_FALSE(coarse->Triangles(s).empty());
        for (uint32_t v : coarse->Triangles(s)) {
            glm::vec3 p = coarse->Vertices()[v];
            float fromCentre = glm::length(p - glm::vec3(s == 0 ? 0 : 1.5f, 0, 0));
            EXPECT_NEAR(fromCentre, 1, cell * 1.8f) << "sub-mesh " << s;
            EXPECT_EQ(coarse->BoneWeights()[v].joints.x, s == 0 ? 0 : 1);
            EXPECT_GT(glm::dot(coarse->Normals()[v], (p - glm::vec3(s == 0 ? 0 : 1.5f, 0, 0)) / fromCentre),
                      0.5f);
        }
    }
}

TEST(Detail, NothingToFoldGivesNoCopy) {
    // Cells finer than the edges, and lines.
    auto ball = Ball();
    EXPECT_FALSE(ClusterVertices(*ball, ball->Size() / 200));
    auto lines = New<Mesh>();
    lines->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    lines->SetTriangles({0, 1, 1, 2}, 0, PrimitiveType::Lines);
    EXPECT_FALSE(ClusterVertices(*lines, 0.5f));
}

TEST(Detail, CoarseCopiesAreMadeAgainAfterAnEdit) {
    auto mesh = Ball();
    auto first = mesh->Coarse(3);
    ASSERT_TRUE(first);
    EXPECT_EQ(mesh->Coarse(3), first);
    EXPECT_LT(first->TriangleCount(),
              mesh->Coarse(1) ? mesh->Coarse(1)->TriangleCount() : mesh->TriangleCount());
    auto moved = mesh->Vertices();
    for (auto& v : moved)
        v *= 2.0f;
    mesh->SetVertices(std::move(moved));
    auto second = mesh->Coarse(3);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_NEAR(second->GetBounds().extents.x, 2, 1e-4f);
    EXPECT_FALSE(mesh->Coarse(0));
    EXPECT_FALSE(mesh->Coarse(Mesh::CoarseLevels + 1));
}

/// Draws one ball at a distance and gives the triangles drawn and the colour at its middle.
struct BallAt {
    int64_t triangles = 0;
    Color32 middle;
};

BallAt DrawBall(float distance, const Ref<Material>& material) {
    auto target = New<RenderTexture>(256, 256, 24);
    CameraView view;
    view.position = {0, 0, -distance};
    view.target = target;
    view.clearFlags = CameraClearFlags::SolidColor;
    DrawList list;
    list.AddMesh(Ball(), 0, material, glm::mat4(1), 0);
    GraphicsDevice::ResetStatistics();
    ViewRenderer::Render(view, list);
    BallAt result{GraphicsDevice::Statistics().triangles, {}};
    auto pixel = RenderTarget::ReadPixels(target, 128, 128, 1, 1);
    result.middle = {pixel[0], pixel[1], pixel[2], pixel[3]};
    return result;
}

TEST(Detail, SmallOnScreenDrawsFromACoarserCopy) {
    OffscreenContext::Require();
    auto toon = New<Material>("Wrenfold/ToonLit");
    const int64_t whole = Ball()->TriangleCount();
    EXPECT_EQ(DrawBall(4, toon).triangles, whole);
    int64_t previous = whole;
    for (float distance : {40.0f, 80.0f, 160.0f}) {
        BallAt far = DrawBall(distance, toon);
        EXPECT_LE(far.triangles, previous) << distance;
        previous = far.triangles;
        EXPECT_GT(far.middle.r, 150) << "the ball is still there at " << distance;
    }
    EXPECT_LT(previous * 4, whole * 3);
    // A pictured surface keeps every vertex: folding would move its picture.
    auto pictured = New<Material>("Wrenfold/ToonLit");
    pictured->SetMainTexture(Testing::MakeDiscTexture(8, Color::White()));
    EXPECT_EQ(DrawBall(160, pictured).triangles, whole);
}

} // namespace
} // namespace Engine
