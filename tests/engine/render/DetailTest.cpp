/*
 * Checks two ways of drawing a mesh with less work. One merges vertices that share a grid cell
 * into coarser copies, which are used when a mesh is small on the screen; the other folds
 * sub-meshes that differ only in tint into a single draw by moving the tint into the vertex
 * colours. Some tests look at the meshes alone, while those that draw need the offscreen context
 * and compare triangle counts, draw calls and pixels. The statistics are shared, so they are reset
 * right before each drawing that is measured.
 */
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
#include "engine/render/SubMeshFolding.h"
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
    // The centres are 1.5 apart and the radius is 1, so the balls overlap.
    for (const auto& v : b->Vertices())
        vertices.push_back(v + glm::vec3(1.5f, 0, 0)); // they touch the same grid cells
    std::vector<glm::vec3> normals = a->Normals();
    normals.insert(normals.end(), b->Normals().begin(), b->Normals().end());
    // The first ball keeps default weights, which count as joint 0 in the checks; the second
    // ball's are added behind them, in the order of the vertices.
    std::vector<BoneWeight> weights(a->Vertices().size());
    for (size_t i = 0; i < b->Vertices().size(); ++i)
        weights.push_back({glm::vec4(1, 0, 0, 0), glm::vec4(1, 0, 0, 0)});
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetBoneWeights(std::move(weights));
    // The bind pose of joint 1 takes the second ball back to the origin, the place it has relative
    // to its own joint.
    mesh->SetBindPoses({glm::mat4(1), glm::translate(glm::mat4(1), glm::vec3(-1.5f, 0, 0))});
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles(a->Triangles(), 0);
    std::vector<uint32_t> second;
    // Both sub-meshes index one list of vertices, so the second ball's indices are raised by the
    // first ball's count. That count is asked of the first ball because the joined list has been
    // moved into the mesh by now.
    for (uint32_t i : b->Triangles())
        second.push_back(i + uint32_t(a->Vertices().size()));
    mesh->SetTriangles(std::move(second), 1);
    return mesh;
}

TEST(Detail, FoldingKeepsTheShapeItsPartsAndTheirJoints) {
    auto mesh = TwoSkinnedBalls();
    // An eighth of the mesh's size makes cells coarse enough for many vertices to share one.
    const float cell = mesh->Size() / 8;
    auto coarse = ClusterVertices(*mesh, cell);
    ASSERT_TRUE(coarse);
    // At least a quarter of the triangles must go: of 100, at most 75 may stay. The next check
    // keeps the copy from shrinking to almost nothing.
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
            // Two points of one cell are at most its diagonal apart, about 1.73 cells, so a merged
            // vertex may lie that far from the ball's surface; 1.8 leaves a little room.
            EXPECT_NEAR(fromCentre, 1, cell * 1.8f) << "sub-mesh " << s;
            EXPECT_EQ(coarse->BoneWeights()[v].joints.x, s == 0 ? 0 : 1);
            // For a normal of length 1, a dot product above 0.5 means that it points within 60
            // degrees of straight outwards, so merging has not turned it around.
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
    // The copy is kept by the mesh: asking again gives the same object, not an equal one.
    EXPECT_EQ(mesh->Coarse(3), first);
    // A level can be empty when folding would gain too little; the whole mesh is then the one to
    // compare with.
    EXPECT_LT(first->TriangleCount(),
              mesh->Coarse(1) ? mesh->Coarse(1)->TriangleCount() : mesh->TriangleCount());
    auto moved = mesh->Vertices();
    for (auto& v : moved)
        v *= 2.0f;
    mesh->SetVertices(std::move(moved));
    // Setting the vertices has to discard the kept copies. The extent of 2 below shows that this
    // one was built from the doubled ball and not the old one.
    auto second = mesh->Coarse(3);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_NEAR(second->GetBounds().extents.x, 2, 1e-4f);
    // Level 0 is the mesh itself, so it has no copy, and neither has a level past the last.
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
    // Reset right before the render, so the count belongs to this one ball.
    GraphicsDevice::ResetStatistics();
    ViewRenderer::Render(view, list);
    BallAt result{GraphicsDevice::Statistics().triangles, {}};
    // The ball sits at the origin, straight ahead of the camera, so it covers the middle of the
    // 256 pixel target at any distance used here.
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
        // Two distances may share a level, so the count may stay the same but not grow on the way
        // out.
        EXPECT_LE(far.triangles, previous) << distance;
        previous = far.triangles;
        EXPECT_GT(far.middle.r, 150) << "the ball is still there at " << distance;
    }
    // At the farthest distance at least a quarter of the triangles must be gone, so a renderer
    // that always drew the whole ball would fail here.
    EXPECT_LT(previous * 4, whole * 3);
    // A pictured surface keeps every vertex: folding would move its picture.
    auto pictured = New<Material>("Wrenfold/ToonLit");
    pictured->SetMainTexture(Testing::MakeDiscTexture(8, Color::White()));
    EXPECT_EQ(DrawBall(160, pictured).triangles, whole);
}

/// A coral ball and a ball recoloured sky blue, in one mesh with two toon materials.
struct TwoColourBalls {
    Ref<Mesh> mesh = TwoSkinnedBalls();
    Ref<Material> coral = New<Material>("Wrenfold/ToonLit"), sky = New<Material>("Wrenfold/ToonLit");
    TwoColourBalls() {
        mesh->SetBoneWeights({}); // drawn unskinned, where the test looks
        // White in every vertex leaves the material's tint as the only source of colour, so a
        // folded vertex must hold exactly that tint.
        mesh->SetColors(std::vector<Color>(mesh->Vertices().size(), Color(1, 1, 1, 1)));
        coral->SetColor("_Color", Coral);
        sky->SetColor("_Color", Color::Hex(0x2040FF));
        // The alpha is how strongly the recolour applies: at 1 it replaces the blue of _Color
        // altogether, at 0 it does nothing.
        sky->SetColor("_ColorRecolor", Color(0.2f, 0.7f, 1, 1));
    }
};

TEST(Detail, SubMeshesThatDifferOnlyInTintFoldIntoOne) {
    TwoColourBalls balls;
    SubMeshFolding folding;
    ASSERT_TRUE(folding.Fold(balls.mesh, {balls.coral, balls.sky}));
    const Mesh& folded = *folding.FoldedMesh();
    EXPECT_EQ(folded.SubMeshCount(), 1);
    EXPECT_EQ(folded.TriangleCount(), balls.mesh->TriangleCount());
    // The tint now sits in the vertices, so the shared material must be white with its recolour
    // off, or the colour would be applied twice.
    EXPECT_EQ(folding.FoldedMaterial()->GetColor("_Color"), Color::White());
    EXPECT_EQ(folding.FoldedMaterial()->GetColor("_ColorRecolor").a, 0);
    // The first ball's vertices carry its colour, the second's the recolour in place of its own.
    const auto& first = folded.Triangles()[0];
    // Triangles stay in the order of their sub-meshes, so the first index belongs to the coral
    // ball and the last to the sky one.
    const auto& last = folded.Triangles().back();
    EXPECT_EQ(folded.Colors()[first], Coral);
    EXPECT_EQ(folded.Colors()[last], Color(0.2f, 0.7f, 1, 1));

    // A recolour makes the fold again; a material that differs in more than tint, or the same
    // mesh with one material, does not fold.
    balls.sky->SetColor("_ColorRecolor", Color(0, 0, 0, 0));
    ASSERT_TRUE(folding.Fold(balls.mesh, {balls.coral, balls.sky}));
    EXPECT_EQ(folding.FoldedMesh()->Colors()[folding.FoldedMesh()->Triangles().back()], Color::Hex(0x2040FF));
    // Only the sky material gets this value, and one material cannot draw both balls once they
    // differ in it.
    balls.sky->SetFloat("_RimPower", 1);
    EXPECT_FALSE(folding.Fold(balls.mesh, {balls.coral, balls.sky}));
    // A failed fold also lets go of the earlier result, so a caller cannot draw an outdated mesh.
    EXPECT_FALSE(folding.FoldedMesh());
    auto sprite = New<Material>("Wrenfold/Unlit");
    // The two materials are one and the same here, so it is not a difference that prevents this
    // fold.
    EXPECT_FALSE(folding.Fold(balls.mesh, {sprite, sprite}));
}

TEST(Detail, AFoldedMeshDrawsInOneCallAsItsPartsDid) {
    OffscreenContext::Require();
    TwoColourBalls balls;
    auto draw = [&](bool fold) {
        auto target = New<RenderTexture>(512, 256, 24); // large enough to draw every vertex
        CameraView view;
        view.position = {0.75f, 0, -4};
        view.clearFlags = CameraClearFlags::SolidColor;
        view.target = target;
        DrawList list;
        SubMeshFolding folding;
        // If the fold fails the parts are drawn instead, and the expected single draw call then
        // shows the failure.
        if (fold && folding.Fold(balls.mesh, {balls.coral, balls.sky})) {
            list.AddMesh(folding.FoldedMesh(), 0, folding.FoldedMaterial(), glm::mat4(1), 0);
        } else {
            list.AddMesh(balls.mesh, 0, balls.coral, glm::mat4(1), 0);
            list.AddMesh(balls.mesh, 1, balls.sky, glm::mat4(1), 0);
        }
        GraphicsDevice::ResetStatistics();
        ViewRenderer::Render(view, list);
        return std::make_pair(GraphicsDevice::Statistics().drawCalls,
                              RenderTarget::ReadPixels(target, 0, 0, 512, 256));
    };
    auto [partsCalls, parts] = draw(false);
    auto [foldedCalls, folded] = draw(true);
    EXPECT_EQ(partsCalls, 2);
    EXPECT_EQ(foldedCalls, 1);
    // Stops on a difference in size, since the loop reads both pictures by one index.
    ASSERT_EQ(parts.size(), folded.size());
    int most = 0;
    // Takes the largest difference over every channel of every pixel. One step of 255 is allowed,
    // as a tint that passes through the vertices may round differently from one in the material.
    for (size_t i = 0; i < parts.size(); ++i)
        most = std::max(most, std::abs(int(parts[i]) - int(folded[i])));
    EXPECT_LE(most, 1) << "the folded mesh looks as its parts did";
}

} // namespace
} // namespace Engine
