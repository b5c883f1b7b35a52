/*
 * Drives the renderer through scene objects, asset files and the frame drawer on an offscreen
 * device, then checks the pixels, draw counts and device work that come out. A typical test builds
 * a stage whose camera clears to black, places objects around the origin, renders, and reads
 * single pixels back at world points or screen positions. Asset tests write real files into a
 * temporary folder, mount it as the store, and compare what the loaders return. Device statistics,
 * ambient light, shader keywords, the frame drawer's events and the asset store are shared by the
 * whole process, so code that changes one of them has to put it back for the tests that follow.
 */
#include "engine/scene/FrameHelper.h"
#include "offscreen/OffscreenContext.h"
#include "offscreen/PictureBookScene.h"
#include "offscreen/TestShapes.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/MainThread.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace Engine {
namespace {

using Testing::OffscreenContext;
using Testing::Picture;
using Testing::PictureBookScene;

/// Cameras looking at rows of balls on an empty sky; a fresh target each time.
struct Stage {
    // Declared before `camera`, because members are initialised in the order they are declared and
    // the reference below is taken from a component added to this object. Swapping the two would
    // add the component through an unset reference.
    Ref<SceneObject> cameraObject = SceneObject::Create("Camera");
    Camera& camera = cameraObject->AddComponent<Camera>();
    Ref<RenderTexture> target;

    explicit Stage(int samples = 1, int width = 96, int height = 64) {
        // One sample a pixel unless a test asks for more, so that counts of edge pixels and exact
        // colour comparisons see no smoothing by default.
        target = New<RenderTexture>(
            RenderTextureDescriptor{.width = width, .height = height, .antiAliasing = samples});
        camera.SetTargetTexture(target);
        // A solid black clear gives tests a known value for "nothing was drawn here": a channel
        // above zero comes from an object, a light or an effect.
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(Color::Black());
        // Ten units back from the origin, looking along +z. An object at z = 0 is in front of the
        // camera, while one at z = -20 or -30 is behind it; several tests rely on this for things
        // that must not be seen.
        cameraObject->GetTransform().SetPosition({0, 0, -10});
    }
    // Renders this camera alone, outside the frame drawer, and returns what that took. The
    // counters are cleared first, so earlier drawing does not count, and the result is a copy that
    // later drawing leaves as it is.
    DrawStatistics Draw() {
        GraphicsDevice::ResetStatistics();
        camera.Render();
        return GraphicsDevice::Statistics();
    }
};

// The mesh and material are set as shared ones, so balls given the same two really have them in
// common. The instancing test needs that to get one call for twenty balls, and the warm-up test
// needs it so that preparing one ball prepares the other.
Ref<SceneObject> Ball(const Ref<Mesh>& mesh, const Ref<Material>& material, glm::vec3 at) {
    Ref<SceneObject> ball = SceneObject::Create("Ball");
    ball->GetTransform().SetPosition(at);
    ball->AddComponent<MeshFilter>().SetSharedMesh(mesh);
    ball->AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return ball;
}

// Twenty-six balls share one mesh and one material, and twenty of them are in view. The triangle
// count is what proves the culling: one instanced call would still be one call if the six unseen
// balls were in it, but it would then hold 26 times the mesh's triangles.
TEST(Features, SharedMeshesAreInstancedAndOffScreenOnesCulled) {
    OffscreenContext::Require();
    Stage stage;
    auto mesh = Testing::MakeSphere(0.3f, 6, 8, Color::Hex(0xFFA07A), Color::Hex(0xF2785C));
    auto material = New<Material>("Wrenfold/ToonLit");
    std::vector<Ref<SceneObject>> balls;
    // Five columns by four rows: ball 0 stands at (-2, -1.5) and ball 19 at (2, 1.5). Those are
    // the two corners read back at the end.
    for (int i = 0; i < 20; ++i)
        balls.push_back(Ball(mesh, material, {float(i % 5) - 2, float(i / 5) - 1.5f, 0}));
    for (int i = 0; i < 5; ++i) // behind the camera and far to the side
        balls.push_back(Ball(mesh, material, {float(i), 0, -30}));
    // Eighty units to the side at a depth of ten is about 83 degrees off the view axis, well
    // outside the picture.
    balls.push_back(Ball(mesh, material, {80, 0, 0}));
    auto stats = stage.Draw();
    EXPECT_EQ(stats.drawCalls, 1) << "twenty balls in one instanced call";
    EXPECT_EQ(stats.triangles, 20 * mesh->TriangleCount()) << "the six outside the view are not drawn";
    EXPECT_EQ(stats.batchedObjects, 20);
    // Every instance is drawn where its object is.
    Picture picture = Picture::Of(stage.target);
    // The first and the last ball of the grid. If the instances shared one transform, at least one
    // of these points would still show the black clear.
    EXPECT_GT(picture.At(stage.camera, {2, 1.5f, 0}).r, 150);
    EXPECT_GT(picture.At(stage.camera, {-2, -1.5f, 0}).r, 150);
}

// Draws thirty separate tiles, merges them, draws again, and compares the two pictures byte by
// byte. The draw count shows that the merge happened and the pictures show that it moved and
// recoloured nothing.
TEST(Features, StaticBatchingMergesVertexColouredMeshes) {
    OffscreenContext::Require();
    Stage stage;
    auto material = New<Material>("Wrenfold/ToonLit");
    Ref<SceneObject> meadow = SceneObject::Create("Meadow");
    // The parent is shifted so that a tile's world position differs from its local one. A merge
    // that confused the two would move the meadow by half a unit and fail the picture comparison.
    meadow->GetTransform().SetPosition({0.5f, 0, 0});
    // Six columns by five rows, 0.6 apart: local x runs from -2 to 1 and y from -1.5 to 0.9. The
    // colour blend uses i / 29, so tile 0 is pure coral and tile 29 pure sky blue.
    for (int i = 0; i < 30; ++i) {
        // A separate mesh for each tile, coloured from coral to sky blue.
        auto tile =
            Testing::MakeGround(0.5f, LerpColor(Color::Hex(0xFF7B6B), Color::Hex(0x6FB7F2), float(i) / 29));
        Ref<SceneObject> object = SceneObject::Create("Tile", meadow.Get());
        object->GetTransform().SetLocalPosition({float(i % 6) * 0.6f - 2, float(i / 6) * 0.6f - 1.5f, 0});
        // The ground mesh lies flat, and a turn of -90 degrees about x stands it up with its front
        // towards the camera. A turn of +90 would show its back, which the toon shader culls.
        object->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        object->AddComponent<MeshFilter>().SetSharedMesh(tile);
        object->AddComponent<MeshRenderer>().SetSharedMaterial(material);
    }
    // The baseline: the tiles share a material but not a mesh, so instancing cannot join them and
    // thirty calls are made.
    EXPECT_EQ(stage.Draw().drawCalls, 30);
    Picture before = Picture::Of(stage.target);
    // The return value is the number of objects merged, expected here to be the whole meadow.
    EXPECT_EQ(StaticBatching::Combine(*meadow), 30);
    EXPECT_EQ(stage.Draw().drawCalls, 1);
    Picture after = Picture::Of(stage.target);
    OffscreenContext::SavePng(stage.target, "static-batch");
    int differing = 0;
    // Compares channels, not pixels, and lets a channel be off by 2, because the merged vertices
    // reach the screen through different arithmetic and may round differently.
    for (size_t i = 0; i < before.rgba.size(); ++i)
        differing += std::abs(int(before.rgba[i]) - int(after.rgba[i])) > 2;
    EXPECT_EQ(differing, 0) << "the merged meadow looks the same";
}

// Counts the pixels that are neither background nor card, for a white card on black. Only red is
// looked at, which is enough for grey tones: a red of 128 is a blended edge pixel and counts,
// while 0 and 255 do not.
int SoftEdgePixels(const Picture& picture) {
    int soft = 0;
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        soft += picture.rgba[i] > 20 && picture.rgba[i] < 235;
    return soft;
}

// The same tilted card is drawn three ways: plain, with four samples a pixel, and with one sample
// followed by the edge filter as an image effect. The plain picture comes first to show that the
// card's edges are hard unless one of the two smooths them.
TEST(Features, EdgesAreSmoothedByMultisamplingOrTheEdgeFilter) {
    OffscreenContext::Require();
    auto white = New<Material>("Wrenfold/Unlit");
    auto draw = [&](int samples, bool edgeFilter) {
        Stage stage(samples);
        auto quad = Testing::MakeGround(3, Color::White());
        Ref<SceneObject> object = SceneObject::Create("Card");
        // The right-hand rotation applies first: the card is spun 20 degrees in its own plane and
        // then stood upright. The spin makes its edges cross the pixel rows at a slant; edges
        // parallel to the rows would leave few partly covered pixels to count.
        object->GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)) *
                                           glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)));
        object->AddComponent<MeshFilter>().SetSharedMesh(quad);
        object->AddComponent<MeshRenderer>().SetSharedMaterial(white);
        if (edgeFilter)
            stage.cameraObject->AddComponent<MaterialImageEffect>().SetMaterial(
                New<Material>("Wrenfold/FXAA"));
        stage.Draw();
        return SoftEdgePixels(Picture::Of(stage.target));
    };
    int hard = draw(1, false);
    EXPECT_LT(hard, 4) << "one sample a pixel leaves the edge stepped";
    EXPECT_GT(draw(4, false), 40);
    EXPECT_GT(draw(1, true), 40);
}

// The scene is made while the device exists, is rendered without one, and is rendered again after
// the device returns. That covers both a draw that must do nothing and objects that outlive the
// device they were first made for.
TEST(Features, WithoutADeviceDrawingIsSkipped) {
    OffscreenContext::Require();
    PictureBookScene scene(32, 32, 1);
    // Has to be paired with the `Initialize` further down, since the device belongs to the process
    // and not to this test.
    GraphicsDevice::Shutdown();
    GraphicsDevice::ResetStatistics();
    scene.camera->Render();
    EXPECT_EQ(GraphicsDevice::Statistics().drawCalls, 0);
    auto texture = New<Texture2D>(2, 2);
    texture->SetPixel(1, 1, Color::White());
    texture->Apply(); // keeps its pixels for later
    GraphicsDevice::Initialize();
    EXPECT_EQ(texture->GetPixel32(1, 1), (Color32{255, 255, 255, 255}));
    scene.camera->Render();
    EXPECT_GT(GraphicsDevice::Statistics().drawCalls, 0);
}

// Both renderers build strips of geometry that must be turned towards the camera to be visible.
// The checks read a point on the line, a point near the trail's head, and a place the comet has
// left.
TEST(Features, LinesAndTrailsFaceTheCamera) {
    OffscreenContext::Require();
    Stage stage;
    Ref<SceneObject> lineObject = SceneObject::Create("Line");
    auto& line = lineObject->AddComponent<LineRenderer>();
    // A peak whose tip is the middle of the line in length as well as in point order, so that the
    // colour there is about half of each end's.
    line.SetPositions({{-3, -1, 0}, {0, 1, 0}, {3, -1, 0}});
    line.Style() = {0.4f, 0.4f, Color::Hex(0xFFC94A), Color::Hex(0xFF7B6B), false};
    Ref<SceneObject> comet = SceneObject::Create("Comet");
    auto& trail = comet->AddComponent<TrailRenderer>();
    // Points older than this are dropped. At 0.05 seconds a frame, half a second holds ten steps,
    // which is about eleven points; the bounds of 9 and 11 leave room for how the oldest point's
    // age rounds.
    trail.SetTime(0.5f);
    trail.Style() = {0.5f, 0.1f, Color::Hex(0x6FB7F2), Color::Hex(0x6FB7F2).WithAlpha(0), false};
    // Twenty frames carry the comet from x = -3 to x = 2.7. The last half second covers ten steps
    // of 0.3, so the trail reaches back to about x = -0.3: a point at 2.5 is near its fresh end
    // and one at -2.8 is long gone.
    for (int frame = 0; frame < 20; ++frame) {
        // Moved before the frame runs, so the trail's update in that frame sees the new position.
        comet->GetTransform().SetPosition({-3 + frame * 0.3f, 2, 0});
        Testing::Frame(0.05);
    }
    EXPECT_LE(trail.PositionCount(), 11) << "points older than half a second are gone";
    EXPECT_GE(trail.PositionCount(), 9);
    stage.Draw();
    Picture picture = Picture::Of(stage.target);
    OffscreenContext::SavePng(stage.target, "line-and-trail");
    // The line's ends have greens of 0xC9 (201) and 0x7B (123), so the tip should come out near
    // 162; the red is 255 at both ends. The limits of 90 and 200 leave a margin for edge pixels.
    Color32 peak = picture.At(stage.camera, {0, 1, 0});
    EXPECT_GT(peak.r, 200);
    EXPECT_GT(peak.g, 90) << "the line's middle blends its end colours";
    Color32 head = picture.At(stage.camera, {2.5f, 2, 0});
    EXPECT_GT(head.b, 180) << "the trail is drawn behind the comet";
    Color32 gone = picture.At(stage.camera, {-2.8f, 2, 0});
    EXPECT_LT(gone.b, 30) << "and not where the comet was long ago";
}

/// A folder of assets for one test: pictures and documents written into a fresh folder.
struct AssetFolder {
    // The process id keeps test programs that run at the same time out of each other's folders.
    // Tests within one process share the name, one after the other.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("wrenfold-render-assets-" + std::to_string(::getpid()));
    // Anything left by an earlier run is removed first, or a stale file could satisfy a load that
    // should fail. The folders exist before the store is mounted on them.
    AssetFolder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "Pictures");
        std::filesystem::create_directories(path / "Models");
        AssetStore::Mount(path);
        RenderAssets::Register();
    }
    // The store lets go of the folder before the files are deleted. Locals declared after the
    // folder in a test are destroyed before it, so their references are gone by the time the store
    // is reset.
    ~AssetFolder() {
        AssetStore::Reset();
        std::filesystem::remove_all(path);
    }
    // The address is relative to the mounted folder, and its directory must be the root,
    // `Pictures` or `Models`, the ones the constructor makes. Binary mode keeps PNG bytes
    // unchanged, and the temporary stream closes at the end of the statement, so the file is
    // complete when this returns.
    void Write(const std::string& address, const std::string& bytes) {
        std::ofstream(path / address, std::ios::binary) << bytes;
    }
};

// Reads a whole object tree from a document that refers to a picture, a model and materials by
// address, then checks that the words and addresses became component settings and loaded assets.
// The second half checks the errors for words that are not known.
TEST(Features, TemplatesNameDrawingComponentsAndAssets) {
    OffscreenContext::Require();
    AssetFolder folder;
    auto picture = Testing::MakeDiscTexture(32, Color::Hex(0x7BD389));
    auto png = picture->EncodeToPng();
    folder.Write("Pictures/Leaf.png", std::string(png.begin(), png.end()));
    std::ifstream model(Testing::FixturePath("mushroom.gltf"));
    folder.Write("Models/Mushroom.gltf", std::string(std::istreambuf_iterator<char>(model), {}));
    folder.Write("Leaf.material", R"({"shader": "Wrenfold/Sprite", "properties": {"_Color": "#FFE0B0"}})");
    // The leaf names its material by address, while the mushroom writes one out in place; both
    // forms must give the renderer a material.
    auto document = nlohmann::json::parse(R"({
        "name": "Garden",
        "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 3, "clear": "color",
                        "background": [1, 0.9, 0.8], "depth": 2, "cullingMask": ["Default", "UI"]}],
        "children": [
            {"name": "Leaf", "components": [{"type": "SpriteRenderer", "sprite": "Pictures/Leaf.png",
                                              "pixelsPerUnit": 16, "sortingOrder": 3,
                                              "materials": ["Leaf.material"]}]},
            {"name": "Mushroom", "components": [{"type": "MeshFilter", "mesh": "Models/Mushroom.gltf#Mushroom"},
                                                 {"type": "MeshRenderer", "materials": [
                                                     {"shader": "Wrenfold/ToonLit", "properties": {"_RimPower": 2}}]}]}
        ]})");
    Ref<SceneObject> garden = TemplateReader::ReadTemplate(document, "Tests/Garden.mould");
    auto* camera = garden->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->Depth(), 2);
    // Layer names become bits: `Default` is layer 0 and `UI` layer 5, so the mask is 1 + 32 = 33.
    EXPECT_EQ(camera->CullingMask(), (1u << 0) | (1u << 5));
    auto* leaf = garden->Find("Leaf")->GetComponent<SpriteRenderer>();
    ASSERT_NE(leaf->GetSprite(), nullptr);
    // A picture of 32 pixels at 16 pixels a unit is 2 units wide and high.
    EXPECT_EQ(leaf->GetSprite()->Size(), glm::vec2(2, 2));
    EXPECT_EQ(leaf->SortingOrder(), 3);
    EXPECT_EQ(leaf->SharedMaterial()->MainColor(), Color::Hex(0xFFE0B0));
    auto* filter = garden->Find("Mushroom")->GetComponent<MeshFilter>();
    ASSERT_NE(filter->SharedMesh(), nullptr);
    EXPECT_EQ(filter->SharedMesh()->SubMeshCount(), 2);
    EXPECT_EQ(garden->Find("Mushroom")->GetComponent<MeshRenderer>()->SharedMaterial()->GetFloat("_RimPower"),
              2);
    // One texture for every use of a picture.
    EXPECT_EQ(RenderAssets::LoadTexture("Pictures/Leaf.png"), leaf->GetSprite()->GetTexture());

    // A word a component does not know fails the read, naming the document and the words it may be.
    const std::pair<const char*, const char*> badWords[] = {
        {R"({"type": "Camera", "clear": "sometimes"})", "skybox, sky, color, colour, depth or nothing"},
        {R"({"type": "SpriteRenderer", "drawMode": "stretched"})", "simple, sliced or tiled"},
        {R"({"type": "SpriteRenderer", "maskInteraction": "behind"})", "none, inside or outside"},
    };
    // The fragment is put into a minimal template, so the component's word is the one thing that
    // can be wrong with it.
    for (auto [component, words] : badWords) {
        SCOPED_TRACE(component);
        auto bad =
            nlohmann::json::parse(std::string(R"({"name": "Bad", "components": [)") + component + "]}");
        // Caught by hand instead of with `EXPECT_THROW`, because the message is the point of the
        // test: it must name the document and list the accepted words.
        try {
            TemplateReader::ReadTemplate(bad, "Tests/Bad.mould");
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("Tests/Bad.mould"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
    }
}

// Follows `IsReadable` through a texture's life. With a device present the pixels are sent on
// loading and the copy in memory goes; a readable load brings the copy back; without a device the
// copy has to stay, as it is the only source for a later upload.
TEST(Features, LoadedPicturesKeepNoMemoryCopyOnceOnTheGpu) {
    OffscreenContext::Require();
    AssetFolder folder;
    auto png = Testing::MakeDiscTexture(16, Color::Hex(0x7BD389))->EncodeToPng();
    auto later = Testing::MakeDiscTexture(16, Color::Hex(0xFFE0B0))->EncodeToPng();
    folder.Write("Pictures/Disc.png", std::string(png.begin(), png.end()));
    folder.Write("Pictures/Later.png", std::string(later.begin(), later.end()));

    auto drawn = RenderAssets::LoadTexture("Pictures/Disc.png");
    EXPECT_FALSE(drawn->IsReadable());
    // A reader gets the same texture with its pixels read again, and keeps them.
    auto read = RenderAssets::LoadReadableTexture("Pictures/Disc.png");
    EXPECT_EQ(read, drawn);
    ASSERT_TRUE(read->IsReadable());
    // Pixel (8, 8) is at the centre of the 16-pixel disc, inside its colour and away from its
    // edge.
    EXPECT_EQ(read->GetPixel32(8, 8), Color32::From(Color::Hex(0x7BD389)));
    // An ordinary load afterwards returns the same texture and does not take the pixels away from
    // the user who asked for them.
    EXPECT_TRUE(RenderAssets::LoadTexture("Pictures/Disc.png")->IsReadable());

    // Loaded before the device exists, the copy lasts until the first upload.
    GraphicsDevice::Shutdown();
    auto early = RenderAssets::LoadTexture("Pictures/Later.png");
    EXPECT_TRUE(early->IsReadable());
    GraphicsDevice::Initialize();
    // The first bind is what sends the picture once the device is back, and the copy in memory can
    // go from then on.
    early->Bind(0);
    EXPECT_FALSE(early->IsReadable());
}

// Two ways of reaching one texture: an address that differs in letter case, and another file with
// identical bytes. `Other.png` is the counter-check, so a loader that returned one texture for
// everything would fail.
TEST(Features, APictureUnderAnotherNameOrLetterCaseIsTheSameTexture) {
    OffscreenContext::Require();
    AssetFolder folder;
    auto disc = Testing::MakeDiscTexture(16, Color::Hex(0x7BD389))->EncodeToPng();
    auto other = Testing::MakeDiscTexture(16, Color::Hex(0xFFE0B0))->EncodeToPng();
    folder.Write("Pictures/Disc.png", std::string(disc.begin(), disc.end()));
    folder.Write("Pictures/SameDisc.png", std::string(disc.begin(), disc.end()));
    folder.Write("Pictures/Other.png", std::string(other.begin(), other.end()));

    // The first load decides which texture is shared; the later ones are compared with it by
    // identity, not by content.
    auto first = RenderAssets::LoadTexture("Pictures/Disc.png");
    EXPECT_EQ(RenderAssets::LoadTexture("pictures/disc.png"), first) << "the store's letter case";
    EXPECT_EQ(RenderAssets::LoadTexture("Pictures/SameDisc.png"), first) << "a file of the same bytes";
    auto different = RenderAssets::LoadTexture("Pictures/Other.png");
    EXPECT_NE(different, first);
    // A reader of the second name gets the shared texture's pixels, read from its own file.
    auto read = RenderAssets::LoadReadableTexture("PICTURES/SAMEDISC.PNG");
    ASSERT_EQ(read, first);
    EXPECT_EQ(read->GetPixel32(8, 8), Color32::From(Color::Hex(0x7BD389)));
}

/// A texture's wrap and filter belong to the texture, so pictures sampled differently are not
/// shared: a picture asked for repeating is a texture of its own, shared only with users that
/// repeat it too, and a shared texture refuses a sampling change that would reach the others.
TEST(Features, APictureSampledDifferentlyIsATextureOfItsOwn) {
    OffscreenContext::Require();
    AssetFolder folder;
    auto disc = Testing::MakeDiscTexture(16, Color::Hex(0x7BD389))->EncodeToPng();
    folder.Write("Pictures/Disc.png", std::string(disc.begin(), disc.end()));
    folder.Write("Pictures/SameDisc.png", std::string(disc.begin(), disc.end()));

    auto clamped = RenderAssets::LoadTexture("Pictures/Disc.png");
    // Loaded from the second file on purpose. Its bytes equal the first file's, so the wrap mode
    // is the one thing that keeps these two textures apart.
    auto repeated = RenderAssets::LoadTexture("Pictures/SameDisc.png", WrapMode::Repeat);
    EXPECT_NE(repeated, clamped);
    EXPECT_EQ(clamped->Wrap(), WrapMode::Clamp);
    EXPECT_EQ(repeated->Wrap(), WrapMode::Repeat);
    EXPECT_EQ(RenderAssets::LoadTexture("pictures/disc.png", WrapMode::Repeat), repeated)
        << "the same bytes and the same wrap";
    EXPECT_EQ(RenderAssets::LoadSprite("Pictures/SameDisc.png", 100, WrapMode::Repeat)->GetTexture(),
              repeated);
    // No wrap is given, so the readable load goes to the clamped texture, although the repeating
    // one was made from this very address.
    EXPECT_EQ(RenderAssets::LoadReadableTexture("Pictures/SameDisc.png"), clamped);

    EXPECT_THROW(clamped->SetWrap(WrapMode::Repeat), InvalidOperationError);
    EXPECT_THROW(repeated->SetWrap(WrapMode::Clamp), InvalidOperationError);
    EXPECT_THROW(clamped->SetFilter(FilterMode::Point), InvalidOperationError);
    EXPECT_NO_THROW(clamped->SetWrap(WrapMode::Clamp)) << "the sampling it has";
    // The refused changes must have had no effect: the error comes before the sampling is altered,
    // not after.
    EXPECT_EQ(clamped->Wrap(), WrapMode::Clamp);
    EXPECT_EQ(clamped->Filter(), FilterMode::Bilinear);
    EXPECT_EQ(repeated->Wrap(), WrapMode::Repeat);
}

// Three ways for a model to fail: contents that do not hold together, a buffer outside the store,
// and a file that does not exist. Whatever the cause, the error must tell which model it was.
TEST(Features, DamagedModelsAreErrorsNamingThem) {
    OffscreenContext::Require();
    AssetFolder folder;
    // `POSITION` refers to accessor 7 in a document that has no accessors.
    folder.Write(
        "Models/Broken.gltf",
        R"({"asset": {"version": "2.0"}, "meshes": [{"primitives": [{"attributes": {"POSITION": 7}}]}]})");
    // From `Models`, two steps up lead out of the mounted folder, so the buffer's address cannot
    // belong to the store.
    folder.Write(
        "Models/Outside.gltf",
        R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 4, "uri": "../../secret.bin"}]})");
    for (const char* address : {"Models/Broken.gltf", "Models/Outside.gltf", "Models/Missing.gltf"}) {
        try {
            Model::Load(address);
            ADD_FAILURE() << address << " loaded";
        } catch (const std::exception& e) {
            // The store keeps addresses in lower case.
            std::string message = e.what(), wanted = address;
            std::transform(message.begin(), message.end(), message.begin(), ::tolower);
            std::transform(wanted.begin(), wanted.end(), wanted.begin(), ::tolower);
            EXPECT_NE(message.find(wanted), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// Runs one full frame into the window and checks the order of the parts by their traces: the
// events before and after the cameras fire once, the gathering event's quad is drawn, and the
// totals reach both the drawer and the application.
TEST(Features, FrameDrawerDrawsEveryCameraToTheScreenAndCounts) {
    OffscreenContext::Require();
    Stage stage;
    stage.camera.SetTargetTexture(nullptr); // the screen
    stage.camera.SetBackgroundColor(Color::Hex(0xFFE3B8));
    // A system that is not a renderer adds a quad through the gathering event.
    auto material = New<Material>("Wrenfold/Colored");
    // The gathering event lets code that owns no renderer add to a camera's draw list while it is
    // being filled. The geometry goes in with a material and a layer like a renderer's own.
    Subscription added = Camera::Gathering().Add([&](Camera&, DrawList& list, const CameraView&) {
        std::vector<DynamicVertex> v;
        std::vector<uint32_t> i;
        QuadBuilder(v, i, glm::mat4(1)).Quad(Rect(-1, -1, 2, 2), Rect(0, 0, 1, 1), Color::Hex(0x6FB7F2));
        list.AddGeometry(v, i, material, 0);
    });
    int before = 0, after = 0;
    auto& drawer = FrameDrawer::Instance();
    Subscription b = drawer.BeforeCameras.Add([&](int, int) { ++before; });
    Subscription a = drawer.AfterCameras.Add([&](int, int) { ++after; });
    GraphicsDevice::ResetStatistics(); // what earlier tests drew outside a frame
    drawer.RenderFrame(64, 64);
    // The drawer and the camera's event outlive this test, and the handlers refer to its local
    // variables. They must be removed before the function ends, or a later frame would call them
    // with references to variables that are gone.
    Camera::Gathering().Remove(added);
    drawer.BeforeCameras.Remove(b);
    drawer.AfterCameras.Remove(a);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // The quad is the whole count. Clearing to the background colour is not a draw call, and the
    // quad's two triangles are what the application reports.
    EXPECT_EQ(drawer.LastFrame().drawCalls, 1);
    EXPECT_EQ(Application::LastDrawCalls(), 1) << "the loop's statistics hear of it";
    EXPECT_EQ(Application::LastTriangles(), 2);
    // The quad spans one unit to either side of the origin, so it covers the middle of the 64 by
    // 64 window but not its corner. The corner shows the background, 0xFFE3B8, and the middle the
    // quad's blue, 0xF2.
    auto corner = RenderTarget::ReadPixels(nullptr, 1, 1, 1, 1);
    auto middle = RenderTarget::ReadPixels(nullptr, 32, 32, 1, 1);
    EXPECT_EQ(corner[0], 0xFF);
    EXPECT_EQ(corner[2], 0xB8);
    EXPECT_EQ(middle[2], 0xF2);
}

// A prepared frame runs the drawing with its output cut down to one pixel. This test follows the
// counter of such frames and the window's pixels to show when one happens and how little of the
// window it alters.
TEST(Features, APreparedFrameTouchesOnePixelAndOnlyWhenSomethingNewIsShown) {
    OffscreenContext::Require();
    Stage stage;
    stage.camera.SetTargetTexture(nullptr);
    stage.camera.SetBackgroundColor(Color::Hex(0xFFE3B8));
    auto& drawer = FrameDrawer::Instance();
    drawer.RenderFrame(64, 64);
    int prepared = drawer.PreparedFrames();
    drawer.PrepareFrame(64, 64);
    EXPECT_EQ(drawer.PreparedFrames(), prepared) << "nothing new since the frame drawn";

    // The new background makes old and new pixels easy to tell apart by their blue: 0xB8 belongs
    // to the frame before, 0xF2 to the scene as it is now.
    stage.camera.SetBackgroundColor(Color::Hex(0x6FB7F2));
    auto ball = Ball(Testing::MakeSphere(2, 6, 8, Color::Hex(0xFFA07A), Color::Hex(0xF2785C)),
                     New<Material>("Wrenfold/ToonLit"), {0, 0, 0});
    GraphicsDevice::ResetStatistics();
    drawer.PrepareFrame(64, 64);
    EXPECT_EQ(drawer.PreparedFrames(), prepared + 1);
    // The preparing state must end with the call, or ordinary drawing afterwards would be treated
    // as preparation.
    EXPECT_FALSE(GraphicsDevice::IsPreparing());
    EXPECT_EQ(GraphicsDevice::Statistics().drawCalls, 0) << "a prepared frame's drawing is not counted";
    // The touched pixel is (0, 0). It already has the new background, while the middle, where the
    // ball will be, still has the old one.
    EXPECT_EQ(RenderTarget::ReadPixels(nullptr, 0, 0, 1, 1)[2], 0xF2) << "its one pixel was drawn";
    EXPECT_EQ(RenderTarget::ReadPixels(nullptr, 32, 32, 1, 1)[2], 0xB8) << "the rest is the frame before";
    drawer.PrepareFrame(64, 64);
    EXPECT_EQ(drawer.PreparedFrames(), prepared + 1) << "once for each change";

    drawer.RenderFrame(64, 64);
    auto middle = RenderTarget::ReadPixels(nullptr, 32, 32, 1, 1);
    EXPECT_GT(middle[0], middle[2]) << "the next drawn frame shows the coral ball whole";
    // Off to the side of the ball, the drawn frame shows the new background here too, so the whole
    // window has been redrawn.
    EXPECT_EQ(RenderTarget::ReadPixels(nullptr, 2, 60, 1, 1)[2], 0xF2);
}

/// The drawer once the stage's camera has drawn a frame into the window through it: what a
/// test adds after is new to it.
FrameDrawer& DrawnOnceIntoTheWindow(Stage& stage) {
    // The camera keeps drawing to the window afterwards. A test that wants the stage's own texture
    // again has to set it back, as the warm-up test does at its end.
    stage.camera.SetTargetTexture(nullptr);
    auto& drawer = FrameDrawer::Instance();
    drawer.RenderFrame(64, 64);
    return drawer;
}

// What a loading screen's prepared frame is for: the program, picture and buffers of something
// new are made and sent then, even behind the camera (a fly-over turns to it later), and the
// frame that first shows it makes and sends nothing. The same kind of thing drawn for the first
// time in a drawn frame is counted there.
TEST(Features, APreparedFrameLeavesTheFirstDrawnFrameNothingToMakeOrSend) {
    OffscreenContext::Require();
    Stage stage;
    auto& drawer = DrawnOnceIntoTheWindow(stage);
    // Makes a material whose shader and picture have not been used before. The two shaders made
    // with it have equal sources and different names, and the test expects the second to be linked
    // anew, so having the same text is not enough to count as prepared.
    auto textured = [](const char* name) {
        auto shader = New<Shader>(name, std::vector<ShaderPass>{{"",
                                                                 R"(out vec2 v_UV;
void main() { v_UV = wf_TexCoord0; gl_Position = wf_MatrixVP * WfWorldPosition(); })",
                                                                 R"(in vec2 v_UV;
uniform sampler2D _MainTex;
void main() { wf_FragColor = texture(_MainTex, v_UV); })",
                                                                 {}}});
        auto material = New<Material>(shader);
        auto picture = New<Texture2D>(2, 2);
        picture->SetPixel(1, 1, Color::Hex(0x6FB7F2)); // sent when first bound
        material->SetTexture("_MainTex", picture);
        return material;
    };
    // The device's work counters only grow here, so a step is measured by taking them before it
    // and subtracting afterwards.
    auto made = [](const DeviceWork& from) { return GraphicsDevice::Work().Since(from); };
    // A default-made value stands for no work at all; comparing with it checks every counter at
    // once, including ones this test does not name.
    const DeviceWork nothing;

    // The camera stands at z = -10 looking along +z: this one is behind it.
    auto prepared = Ball(Testing::MakeSphere(2, 6, 8, Color::White(), Color::White()),
                         textured("Tests/PreparedUnderLoading"), {0, 0, -20});
    // Taken after the ball is set up and just before preparing, so what follows is the prepared
    // frame's own work.
    DeviceWork start = GraphicsDevice::Work();
    drawer.PrepareFrame(64, 64);
    auto inPrepared = made(start);
    EXPECT_GE(inPrepared.programsLinked, 1) << "the new program is linked in the prepared frame";
    EXPECT_GE(inPrepared.picturesSent, 1) << "and its picture sent";
    EXPECT_GE(inPrepared.buffersMade, 1) << "and its mesh";
    start = GraphicsDevice::Work();
    drawer.RenderFrame(64, 64);
    EXPECT_EQ(made(start), nothing) << "nothing in view is new";
    // The ball was prepared although it is ten units behind the camera, and a drawn frame still
    // culls it.
    EXPECT_EQ(drawer.LastFrame().drawCalls, 0);

    // Half a turn about y makes the camera look along -z, straight at the ball ten units away.
    // Nothing but the view changes, so work done in the next frame could only come from the ball's
    // first drawing.
    stage.cameraObject->GetTransform().SetEulerAngles({0, 180, 0});
    start = GraphicsDevice::Work();
    drawer.RenderFrame(64, 64);
    EXPECT_EQ(drawer.LastFrame().drawCalls, 1) << "turned round, the camera sees it";
    EXPECT_EQ(made(start), nothing) << "and its first drawn frame made and sent nothing";

    // The control: new things put straight into view without a prepared frame. If nothing were
    // counted here, the zeroes above would prove nothing.
    auto unprepared = Ball(Testing::MakeSphere(2, 6, 8, Color::White(), Color::White()),
                           textured("Tests/DrawnStraightAway"), {1, 0, -20});
    start = GraphicsDevice::Work();
    drawer.RenderFrame(64, 64);
    auto inDrawn = made(start);
    EXPECT_GE(inDrawn.programsLinked, 1) << "unprepared, the drawn frame links the program";
    EXPECT_GE(inDrawn.picturesSent, 1) << "and sends the picture";
}

// A pass drawn outside the cameras (a transition's cover over the composed picture) draws at
// `Preparing`: asked for with `PrepareAgain`, a prepared frame draws it, a pixel of it, with no
// renderer new, and the first time it is drawn for real nothing is made.
TEST(Features, APassDrawnWhilePreparingLeavesItsFirstDrawingNothingToMake) {
    OffscreenContext::Require();
    Stage stage;
    auto& drawer = DrawnOnceIntoTheWindow(stage);
    // Shows that nothing is waiting to be prepared, so the prepared frame further down is owed to
    // `PrepareAgain` alone.
    EXPECT_FALSE(drawer.PrepareFrame(64, 64)) << "nothing new since the frame drawn";

    // The texture read is multiplied by zero: the pass uses its source as a real cover would, yet
    // the colour does not depend on the source's contents, which are never drawn. Wherever the
    // cover lands, red is 255.
    auto cover = New<Material>(New<Shader>("Tests/CoverDrawnLater", std::vector<ShaderPass>{{"",
                                                                                             R"(out vec2 v_UV;
void main() { v_UV = wf_TexCoord0; gl_Position = wf_MatrixVP * WfWorldPosition(); })",
                                                                                             R"(in vec2 v_UV;
uniform sampler2D _MainTex;
void main() { wf_FragColor = vec4(1.0, 0.5, 0.25, 1.0) + 0.0 * texture(_MainTex, v_UV); })",
                                                                                             {}}}));
    auto source = New<RenderTexture>(8, 8, 0);
    auto target = New<RenderTexture>(8, 8, 0);
    // Cleared before the work is measured, so making the target does not count. The black also
    // shows later which pixels the prepared pass left alone.
    Graphics::ClearRenderTarget(target, true, true, Color::Black());
    int drawn = 0;
    // Draws exactly what is drawn for real later: the same source, target and material. Preparing
    // with a different target could leave work over for the first real draw.
    Subscription preparing = drawer.Preparing.Add([&](int, int) {
        ++drawn;
        Graphics::Blit(source, target, cover);
    });
    // Adding a handler is not seen as something new in the scene, so the drawer has to be told
    // that another prepared frame is wanted.
    drawer.PrepareAgain();
    DeviceWork start = GraphicsDevice::Work();
    EXPECT_TRUE(drawer.PrepareFrame(64, 64));
    drawer.Preparing.Remove(preparing);
    EXPECT_EQ(drawn, 1);
    EXPECT_GE(GraphicsDevice::Work().Since(start).programsLinked, 1) << "the cover's program is linked then";
    EXPECT_EQ(RenderTarget::ReadPixels(target, 0, 0, 1, 1)[0], 0xFF) << "its one pixel is drawn";
    EXPECT_EQ(RenderTarget::ReadPixels(target, 5, 5, 1, 1)[0], 0x00) << "and no more";

    // The same copy outside a prepared frame. Its zero work shows that the program was ready, and
    // pixel (5, 5) turning red shows that the limit of one pixel is gone.
    start = GraphicsDevice::Work();
    Graphics::Blit(source, target, cover);
    EXPECT_EQ(GraphicsDevice::Work().Since(start), DeviceWork{}) << "drawn for real, it makes nothing";
    EXPECT_EQ(RenderTarget::ReadPixels(target, 5, 5, 1, 1)[0], 0xFF);
}

// Something first shown with no cover over it (the circle at a tap) is warmed up: a hidden copy
// that only prepared frames draw. Switched on, it has the next frame prepared; no drawn frame
// shows it; and the first frame that shows the real thing makes nothing, not even the
// rasteriser's code for its state. Drawn into a kind of target it was not prepared for, the same
// program and state count as new.
TEST(Features, AWarmUpIsDrawnOnlyWhilePreparingAndLeavesTheFirstShowingNothingToMake) {
    OffscreenContext::Require();
    Stage stage;
    auto& drawer = DrawnOnceIntoTheWindow(stage);
    // Blended and without depth writes, like an effect laid over the picture. The state matters as
    // much as the program here, as the test also counts states drawn for the first time.
    RenderState blended;
    blended.blend = BlendMode::Alpha;
    blended.depthWrite = false;
    auto material = New<Material>(New<Shader>("Tests/WarmedUp", std::vector<ShaderPass>{{"",
                                                                                         R"(out vec2 v_UV;
void main() { v_UV = wf_TexCoord0; gl_Position = wf_MatrixVP * WfWorldPosition(); })",
                                                                                         R"(in vec2 v_UV;
void main() { wf_FragColor = vec4(v_UV, 1.0, 0.5); })",
                                                                                         blended}}));
    auto mesh = Testing::MakeSphere(2, 6, 8, Color::White(), Color::White());
    auto made = [](const DeviceWork& from) { return GraphicsDevice::Work().Since(from); };
    const DeviceWork nothing;

    // Uses the very mesh and material of the ball shown later. Warming up a lookalike with its own
    // material would leave the real one unprepared.
    auto warm = Ball(mesh, material, {0, 0, 0});
    // Set before the first frame, so the warm-up never shows. It stays in the scene to the end,
    // and the later count of one draw proves that it is left out even beside the real ball.
    warm->GetComponent<MeshRenderer>()->SetDrawnOnlyWhilePreparing(true);
    DeviceWork start = GraphicsDevice::Work();
    drawer.RenderFrame(64, 64);
    EXPECT_EQ(drawer.LastFrame().drawCalls, 0) << "a drawn frame leaves the warm-up out";
    EXPECT_EQ(made(start), nothing);
    EXPECT_EQ(RenderTarget::ReadPixels(nullptr, 32, 32, 1, 1)[2], 0) << "nothing of it is shown";

    start = GraphicsDevice::Work();
    EXPECT_TRUE(drawer.PrepareFrame(64, 64)) << "switched on, it is prepared";
    auto inPrepared = made(start);
    EXPECT_GE(inPrepared.programsLinked, 1);
    EXPECT_GE(inPrepared.statesFirstDrawn, 1) << "its state is drawn for the first time then";
    EXPECT_FALSE(drawer.PrepareFrame(64, 64)) << "and only once";

    // The same mesh, material and place as the warm-up, without the flag.
    auto shown = Ball(mesh, material, {0, 0, 0});
    start = GraphicsDevice::Work();
    drawer.RenderFrame(64, 64);
    EXPECT_EQ(drawer.LastFrame().drawCalls, 1) << "the real one is drawn";
    EXPECT_EQ(made(start), nothing) << "and its first showing makes nothing";
    // The shader gives a blue of 1 at half opacity, which over black comes out at about 128;
    // before this frame the pixel was 0.
    EXPECT_GT(RenderTarget::ReadPixels(nullptr, 32, 32, 1, 1)[2], 0);

    // The program carries over to the texture, but the state is counted again for the new kind of
    // target. A warm-up therefore helps only targets like the one it was drawn into.
    stage.camera.SetTargetTexture(stage.target);
    start = GraphicsDevice::Work();
    stage.Draw();
    EXPECT_EQ(made(start).programsLinked, 0);
    EXPECT_EQ(made(start).statesFirstDrawn, 1) << "into a texture, its state is new";
}

// Reads one pixel at the ball's middle before, during and after a lamp shines on it. The exact
// comparison at the end catches a light that stays behind in a shader value after being removed.
TEST(Features, PointLightsReachToonSurfacesOnlyWhileTheyShine) {
    OffscreenContext::Require();
    Stage stage;
    auto ball = Ball(Testing::MakeSphere(2, 8, 12, Color::Hex(0x9A9A9A), Color::Hex(0x9A9A9A)),
                     New<Material>("Wrenfold/ToonLit"), {0, 0, 0});
    auto middle = [&] {
        stage.Draw();
        return Picture::Of(stage.target).At(48, 32);
    };
    Color32 unlit = middle();
    LightData lamp;
    lamp.type = LightType::Point;
    lamp.color = Color::Hex(0xFF4020);
    lamp.intensity = 2;
    // Between the camera and the ball, so the lit side is the one seen, and three units from the
    // ball's centre with a range of six.
    lamp.position = {0, 0, -3};
    lamp.range = 6;
    int handle = RenderSettings::AddLight(lamp);
    Color32 lit = middle();
    // Lights are global settings, so the handle from `AddLight` is needed to take the lamp out
    // again, both for the last reading and for later tests.
    RenderSettings::RemoveLight(handle);
    Color32 after = middle();
    EXPECT_GT(int(lit.r), int(unlit.r) + 40) << "the red lamp in front lights the ball";
    EXPECT_EQ(after.r, unlit.r) << "and nothing of it stays once it is gone";
    EXPECT_EQ(after.b, unlit.b);
}

/// A toon pass that culls back faces leaves the back's light out of its programs; the same
/// sources in a pass that culls nothing still light a face seen from behind as if it faced the
/// other way. A quad that turns its front away from the eye and the sun: its back faces both.
TEST(Features, AToonFaceSeenFromBehindIsLitAsItsBackOnlyWhereBackFacesAreDrawn) {
    OffscreenContext::Require();
    LightData sun;
    sun.direction = {0, 0, 1}; // from the eye towards the quad
    sun.intensity = 1.5f;
    int handle = RenderSettings::AddLight(sun);
    const ShaderPass& toon = Shader::Find("Wrenfold/ToonLit")->Pass(0);
    // A copy of the pass, so switching its culling off does not touch the built-in shader that
    // other materials use.
    ShaderPass twoSided = toon;
    twoSided.state.cull = CullMode::Off;
    auto twoSidedToon = New<Shader>("Tests/TwoSidedToon", std::vector<ShaderPass>{twoSided});
    // The toon's own defaults, which the copy of its pass does not carry.
    auto toonLike = [](const Ref<Material>& material) {
        material->SetColor("_Color", Color::White());
        material->SetColor("_ShadowColor", Color::Hex(0xC4B2D4));
        material->SetFloat("_RampThreshold", 0.05f);
        material->SetFloat("_RampSoftness", 0.3f);
        material->SetColor("_RimColor", Color(1.0f, 0.96f, 0.86f, 0.2f));
        material->SetFloat("_RimPower", 4.0f);
        material->SetFloat("_LightProbeInfluence", 1.0f);
        return material;
    };
    // Turns the quad about x and reads the picture's middle. At -90 degrees its front faces the
    // eye and the sun, at +90 its back does.
    auto middle = [&](const Ref<Material>& material, float turn) {
        Stage stage;
        auto quad = Ball(Testing::MakeGround(6, Color::Hex(0x9A9A9A)), material, {0, 0, 0});
        quad->GetTransform().SetRotation(glm::angleAxis(glm::radians(turn), glm::vec3(1, 0, 0)));
        stage.Draw();
        // Taken out of the scene before the next reading, which must see its own quad alone. The
        // picture is already in the target, so reading it afterwards is fine.
        SceneObject::DestroyImmediate(*quad);
        return Picture::Of(stage.target).At(48, 32);
    };
    Color32 front = middle(toonLike(New<Material>("Wrenfold/ToonLit")), -90);
    Color32 culled = middle(toonLike(New<Material>("Wrenfold/ToonLit")), 90);
    Color32 frontTwoSided = middle(toonLike(New<Material>(twoSidedToon)), -90);
    Color32 back = middle(toonLike(New<Material>(twoSidedToon)), 90);
    RenderSettings::RemoveLight(handle);
    EXPECT_GT(int(front.r), 120) << "the front faces the sun";
    EXPECT_EQ(int(culled.r) + culled.g + culled.b, 0) << "the back is culled: the black clear shows";
    // Compared exactly: with the front showing, the handling of back faces must not alter the
    // result at all. The back below may differ by 3, because its normal is turned round before
    // lighting.
    EXPECT_EQ(frontTwoSided.r, front.r) << "a front is lit alike in either pass";
    EXPECT_EQ(frontTwoSided.b, front.b);
    EXPECT_NEAR(int(back.r), int(front.r), 3) << "the back, facing the sun, is lit as the front is";
    EXPECT_NEAR(int(back.b), int(front.b), 3);
}

/// The toon rim at its own fourth power draws with two squarings; any other power still draws
/// as that power, whether the material names it or a global does.
TEST(Features, AToonRimFallsOffAsTheMaterialsPower) {
    OffscreenContext::Require();
    // An empty power leaves the material's value unset, so the shader's default applies; a given
    // one is set on the material.
    auto rimAt = [](std::optional<float> power) {
        Stage stage;
        auto material = New<Material>("Wrenfold/ToonLit");
        if (power)
            material->SetFloat("_RimPower", *power);
        auto ball = Ball(Testing::MakeSphere(3, 16, 24, Color::Hex(0x808080), Color::Hex(0x808080)), material,
                         {0, 0, 0});
        stage.Draw();
        SceneObject::DestroyImmediate(*ball);
        return Picture::Of(stage.target);
    };
    // 4.0001 is as good as the fourth power to the eye but is not equal to 4, so it takes the
    // general route and can be compared with the two squarings. Power 1 is there to show that the
    // value is really used.
    Picture usual = rimAt(std::nullopt), named = rimAt(4.0f), near = rimAt(4.0001f), wide = rimAt(1.0f);
    // Across the ball's middle row, from its centre to its edge.
    int brighter = 0;
    // From the centre at x = 48 outwards. A lower power lets the rim reach further in: a falloff
    // of 0.5 is 0.0625 to the fourth power but stays 0.5 to the first. The margin of 6 over three
    // channels keeps rounding from counting as brighter.
    for (int x = 48; x < 80; ++x) {
        Color32 a = usual.At(x, 32), b = named.At(x, 32), c = near.At(x, 32), d = wide.At(x, 32);
        EXPECT_EQ(a.r, b.r) << x;
        EXPECT_NEAR(int(a.r), int(c.r), 1) << "squared twice or raised to the power, the same rim: " << x;
        EXPECT_NEAR(int(a.b), int(c.b), 1) << x;
        brighter += int(d.r) + d.g + d.b > int(a.r) + a.g + a.b + 6;
    }
    EXPECT_GT(brighter, 8) << "a first-power rim reaches further in from the edge";
}

TEST(Features, AMaterialsProbeInfluenceCountsOnlyWhereTheAreaIsLitByProbes) {
    OffscreenContext::Require();
    Stage stage;
    auto material = New<Material>("Wrenfold/ToonLit");
    auto ball =
        Ball(Testing::MakeSphere(2, 8, 12, Color::Hex(0x9A9A9A), Color::Hex(0x9A9A9A)), material, {0, 0, 0});
    // Kept to be put back at the end, as the ambient colours are shared by the process.
    Color sky = RenderSettings::AmbientSky(), equator = RenderSettings::AmbientEquator(),
          ground = RenderSettings::AmbientGround();
    // One colour for sky, equator and ground, so the ambient light is the same whichever way a
    // surface faces.
    RenderSettings::SetAmbient(Color::Hex(0x4060FF), Color::Hex(0x4060FF), Color::Hex(0x4060FF));
    // The red of the whole picture: the blue ambient takes red from the ball's shaded side.
    auto red = [&](bool probes, float influence) {
        probes ? Shader::EnableGlobalKeyword("LIGHT_PROBES_ON")
               : Shader::DisableGlobalKeyword("LIGHT_PROBES_ON");
        material->SetFloat("_LightProbeInfluence", influence);
        stage.Draw();
        Picture picture = Picture::Of(stage.target);
        // Sums red over the whole picture. The black background adds nothing, so the sum is the
        // ball's alone and a change in its shading shows even where single pixels differ little.
        long sum = 0;
        for (size_t i = 0; i < picture.rgba.size(); i += 4)
            sum += picture.rgba[i];
        return sum;
    };
    // The reference: no probes and full influence. The next two readings must equal it exactly;
    // the last must exceed it by more than a tenth.
    long plain = red(false, 1);
    ASSERT_GT(plain, 0);
    EXPECT_EQ(red(false, 0), plain) << "no probes: the influence changes nothing";
    EXPECT_EQ(red(true, 1), plain) << "probes at full influence light as the area does";
    EXPECT_GT(red(true, 0), plain * 11 / 10) << "none of the blue ambient reaches it at 0";
    // The last reading left the keyword on, which is checked before it is switched off, since a
    // global keyword reaches later materials too.
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("LIGHT_PROBES_ON"));
    Shader::DisableGlobalKeyword("LIGHT_PROBES_ON");
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("LIGHT_PROBES_ON"));
    RenderSettings::SetAmbient(sky, equator, ground);
}

/// Notes the picture it is given.
struct Watcher : Cloneable<Watcher, ImageEffect> {
    int calls = 0;
    Ref<RenderTexture> source;
    // Writes nothing to the destination: it keeps only a count and the source, which the tests
    // look at after the camera has drawn.
    void OnRenderImage(const Ref<RenderTexture>& given, const Ref<RenderTexture>&) override {
        ++calls;
        source = given;
    }
};

// With no clear and an empty culling mask the camera has no picture to make. Its effects still
// run, once, with a null source, so an effect has to be ready for one.
TEST(Features, ACameraThatDrawsNothingGivesItsEffectsNoPicture) {
    OffscreenContext::Require();
    Stage stage;
    auto& watcher = stage.cameraObject->AddComponent<Watcher>();
    stage.camera.SetClearFlags(CameraClearFlags::Nothing);
    stage.camera.SetCullingMask(0);
    // Counted before drawing, so a temporary picture taken from the pool's making and returned
    // unused would show up as a difference.
    int pooled = RenderTexture::PooledCount();
    stage.Draw();
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(watcher.source, nullptr);
    EXPECT_EQ(RenderTexture::PooledCount(), pooled) << "no screen-sized picture was made for nothing";
    stage.camera.SetClearFlags(CameraClearFlags::SolidColor);
    stage.Draw();
    EXPECT_NE(watcher.source, nullptr) << "a camera that clears has a picture to pass on";
}

// A frame's numbers include drawing done since the last frame ended, such as a capture made
// between two frames. Three frames show it: nothing before the capture, the capture's one call in
// the next, and nothing again after that.
TEST(Features, AFrameCountsWhatWasCapturedSinceTheFrameBefore) {
    OffscreenContext::Require();
    Stage stage; // draws into its own texture, as a capture of the screen does
    auto mesh = Testing::MakeSphere(0.3f, 6, 8, Color::Hex(0xFFA07A), Color::Hex(0xF2785C));
    auto ball = Ball(mesh, New<Material>("Wrenfold/ToonLit"), {0, 0, 0});
    auto& drawer = FrameDrawer::Instance();
    stage.camera.SetEnabled(false); // only the capture below draws it
    drawer.RenderFrame(64, 64);
    EXPECT_EQ(drawer.LastFrame().drawCalls, 0);
    stage.camera.Render(); // between frames, as a transition captures the screen
    drawer.RenderFrame(64, 64);
    EXPECT_EQ(drawer.LastFrame().drawCalls, 1);
    EXPECT_EQ(drawer.LastFrame().triangles, mesh->TriangleCount());
    drawer.RenderFrame(64, 64);
    EXPECT_EQ(drawer.LastFrame().drawCalls, 0) << "and is counted once";
}

TEST(Features, EveryBuiltInShaderBuildsInEveryVariant) {
    OffscreenContext::Require();
    for (const char* name :
         {"Wrenfold/ToonLit", "Wrenfold/ToonLitOutline", "Wrenfold/ToonLitTransparent", "Wrenfold/Outline",
          "Wrenfold/Unlit", "Wrenfold/UnlitTransparent", "Wrenfold/Sprite", "Wrenfold/SpriteMask",
          "Wrenfold/UI", "Wrenfold/ScrollingUVs", "Wrenfold/Greyscale", "Wrenfold/Water",
          "Wrenfold/SkyGradient", "Wrenfold/BlobShadow", "Wrenfold/Line", "Wrenfold/Colored", "Wrenfold/Blit",
          "Wrenfold/BlitPremultiplied", "Wrenfold/FXAA"}) {
        auto shader = Shader::Find(name);
        // Nine switches give 2 to the ninth, 512, combinations for each pass. A new switch would
        // need the loop's limit doubled to stay complete.
        for (int pass = 0; pass < shader->PassCount(); ++pass)
            // Instanced, skinned, point lights, lightmap, untextured, the rim's fourth power, the
            // clip, the grey and the clear that changes nothing, in every combination.
            for (uint32_t variant = 0; variant < 512; ++variant)
                EXPECT_NO_THROW(shader->Program(pass, variant, {}))
                    << name << " pass " << pass << " variant " << variant;
    }
    EXPECT_THROW(Shader::Find("Wrenfold/Nothing"), InvalidArgumentError);
    // Making the shader with bad source does not fail; the error comes when a program is first
    // asked for, which is why only that call is inside the `try`.
    auto broken = New<Shader>(
        "Broken", std::vector<ShaderPass>{{"", "void main() { nonsense; }", "void main() {}", {}}});
    try {
        broken->Program(0, VariantNone, {});
        FAIL() << "no error";
    } catch (const Error& e) {
        // The message must say which shader and which stage failed, or a broken variant would be
        // hard to trace.
        EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("vertex"), std::string::npos);
    }
}

// Draws one picture through the UI shader with different settings and reads three columns: 1 and 3
// in the opaque half, 6 in the clear half. The clear half is yellow so that colour leaking from
// fully transparent pixels would show.
TEST(Features, ACanvasPictureClipsGreysAndLeavesItsClearPixelsUnmarkedAsItsMaterialAsks) {
    OffscreenContext::Require();
    // Columns 0 to 3 an opaque blue, 4 to 7 clear but yellow: the clear half may change nothing.
    auto picture = New<Texture2D>(8, 4);
    // Nearest sampling keeps the step between columns 3 and 4 sharp; blending across it would
    // change the column beside it.
    picture->SetFilter(FilterMode::Point);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            picture->SetPixel(x, y, x < 4 ? Color(0.2f, 0.4f, 1, 1) : Color(1, 1, 0, 0));
    picture->Apply();
    auto plain = New<Texture2D>(1, 1);
    plain->SetPixel(0, 0, Color::White());
    plain->Apply();
    // Writes 1 into the stencil wherever a pixel of the picture is drawn. The state below then
    // draws only where that 1 is found.
    StencilState mark{.enabled = true, .reference = 1, .pass = StencilOp::Replace};
    StencilState marked{.enabled = true, .reference = 1, .compare = CompareFunction::Equal};
    struct Case {
        const char* name;
        std::function<void(Material&)> set;
        bool markStencil;
        std::array<uint8_t, 3> columns[3]; ///< columns 1, 3 and 6, red where nothing shows
    };
    // Blue is (0.2, 0.4, 1) times 255. Grey is that colour by the usual brightness weights: 0.299
    // × 51 + 0.587 × 102 + 0.114 × 255 is about 104.
    const std::array<uint8_t, 3> red{255, 0, 0}, blue{51, 102, 255}, grey{104, 104, 104},
        white{255, 255, 255};
    for (const Case& c : {
             Case{"as it is", [](Material&) {}, false, {blue, blue, red}},
             Case{"grey", [](Material& m) { m.SetFloat("_Greyscale", 1); }, false, {grey, grey, red}},
             Case{"clipped to the first quarter",
                  [](Material& m) {
                      m.SetFloat("_UseClipRect", 1);
                      // A quarter of eight columns is columns 0 and 1, so column 1 still shows and
                      // column 3, though opaque, is cut away.
                      m.SetVector("_ClipRect", glm::vec4(0, 0, 0.25f, 1));
                  },
                  false,
                  {blue, red, red}},
             // Drawn again in white where it marked the stencil: its clear pixels marked nothing.
             Case{"marking the stencil",
                  [&](Material& m) { m.SetStencilOverride(mark); },
                  true,
                  {white, white, red}},
         }) {
        auto target = New<RenderTexture>(8, 4, 24);
        int width = 0, height = 0;
        RenderTarget::Bind(target, width, height);
        GraphicsDevice::SetViewport(0, 0, 8, 4);
        // Red marks the places where nothing was drawn, and the stencil starts at 0, so a 1 in it
        // can only come from the picture.
        GraphicsDevice::Clear(true, true, true, Color(1, 0, 0, 1));
        auto material = New<Material>("Wrenfold/UI");
        c.set(*material);
        Graphics::Blit(picture, target, material);
        if (c.markStencil) {
            // White through the same shader but tested against the mark. Columns 1 and 3 turn
            // white; column 6 stays red, because pixels that change nothing must be dropped and
            // not just blended away, or they would have marked the stencil.
            auto over = New<Material>("Wrenfold/UI");
            over->SetStencilOverride(marked);
            Graphics::Blit(plain, target, over);
        }
        auto pixels = RenderTarget::ReadPixels(target, 0, 1, 8, 1);
        for (int i = 0; i < 3; ++i) {
            int column = std::array{1, 3, 6}[size_t(i)];
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(pixels[size_t(column * 4 + k)], c.columns[i][size_t(k)], 1)
                    << c.name << ", column " << column << ", channel " << k;
        }
    }
}

// Checks geometry alone and needs no device. A sliced picture is a grid of up to three by three
// quads whose empty columns and rows are left out.
TEST(Features, SlicedPicturesKeepTheirCorners) {
    struct Case {
        Rect rect;
        glm::vec4 border;
        float firstColumn; ///< expected width of the left column
        size_t quads;
    };
    // Stretched: corners keep 1 unit; too narrow: the borders shrink in proportion; without a
    // border: one quad.
    for (const Case& c :
         {Case{Rect(0, 0, 10, 4), glm::vec4(1), 1.0f, 9}, Case{Rect(0, 0, 1, 4), glm::vec4(1), 0.5f, 6},
          Case{Rect(0, 0, 3, 3), glm::vec4(0), 3.0f, 1}}) {
        // For the second case the borders ask for 1 + 1 units in a width of 1, so both shrink to
        // 0.5 and the middle column vanishes: two columns by three rows are 6 quads, 24 vertices
        // and 36 indices.
        std::vector<DynamicVertex> v;
        std::vector<uint32_t> i;
        QuadBuilder(v, i, glm::mat4(1))
            .Sliced(c.rect, Rect(0, 0, 1, 1), c.border, c.border * 0.25f, Color::White());
        EXPECT_EQ(v.size(), c.quads * 4);
        EXPECT_EQ(i.size(), c.quads * 6);
        // Vertices 0 and 2 are opposite corners of the first quad, so their difference in x is the
        // left column's width.
        EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, c.firstColumn);
    }
    // Tiled: whole tiles, then a cut one whose picture is cut the same way.
    std::vector<DynamicVertex> v;
    std::vector<uint32_t> i;
    QuadBuilder(v, i, glm::mat4(1)).Tiled(Rect(0, 0, 2.5f, 1), Rect(0, 0, 1, 1), {1, 1}, Color::White());
    // A width of 2.5 with tiles of 1 takes two whole tiles and a half one. The third quad starts
    // at vertex 8, and the count is asserted first because vertices 8 and 10 are read next.
    ASSERT_EQ(v.size(), 3u * 4);
    EXPECT_FLOAT_EQ(v[10].position.x - v[8].position.x, 0.5f);
    EXPECT_FLOAT_EQ(v[10].uv.x - v[8].uv.x, 0.5f);
}

// Sending a new texture needs it bound to some unit. If that disturbed the unit of a texture bound
// just before, both samplers would read the same picture.
TEST(Features, TexturesMadeWhileAMaterialBindsKeepTheirUnits) {
    OffscreenContext::Require();
    // Two samplers; both textures are new, so each uploads while the material binds them.
    auto shader = New<Shader>("Tests/TwoTextures", std::vector<ShaderPass>{{"",
                                                                            R"(out vec2 v_UV;
void main() { v_UV = wf_TexCoord0; gl_Position = wf_MatrixVP * WfWorldPosition(); })",
                                                                            R"(in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _Mask;
void main() { wf_FragColor = texture(_MainTex, v_UV) * texture(_Mask, v_UV); })",
                                                                            {}}});
    auto material = New<Material>(shader);
    // Leaves the texture without `Apply`, so its pixel is still waiting to be sent when the
    // material binds it.
    auto one = [](const Color& c) {
        auto t = New<Texture2D>(1, 1);
        t->SetPixel(0, 0, c);
        return t;
    };
    material->SetTexture("_Mask", one(Color(0.5f, 1, 1, 1)));
    auto target = New<RenderTexture>(4, 4, 0);
    Graphics::Blit(one(Color(1, 0.5f, 0, 1)), target, material); // the copy's source is _MainTex
    auto pixel = RenderTarget::ReadPixels(target, 1, 1, 1, 1);
    // The product of source and mask is (1 × 0.5, 0.5 × 1, 0 × 1), or 128, 128, 0. The source read
    // twice would give 255, 64, 0 and the mask twice 64, 255, 255, so a mixed-up unit fails either
    // way.
    EXPECT_NEAR(pixel[0], 128, 2);
    EXPECT_NEAR(pixel[1], 128, 2);
    EXPECT_EQ(pixel[2], 0);
}

// Copies an 8 by 6 picture into a part of a larger target without scaling. An offset of half a
// pixel or an unwanted filter would blend neighbours, and neighbouring pixels here differ clearly.
TEST(Features, CopiesOfAPictureAtItsOwnSizeKeepEveryPixel) {
    OffscreenContext::Require();
    // A picture of distinct pixels, drawn into targets of one and of four samples.
    auto pattern = New<Texture2D>(8, 6);
    // Red grows along x and green along y, so together they identify a pixel's place; a shifted or
    // mirrored copy cannot match.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            pattern->SetPixel(x, y, Color(float(x) / 7, float(y) / 5, float((x * 5 + y * 3) % 8) / 7, 1));
    pattern->Apply();
    auto tinted = New<Material>("Wrenfold/Blit");
    tinted->SetMainColor(Color(1, 0.5f, 1, 1));
    struct Case {
        const char* what;
        int samples;
        Ref<Material> material;
        Rect rect; ///< where the copy goes in the 12 x 10 destination
        bool tint;
    };
    for (const Case& c :
         {Case{"plain", 1, nullptr, Rect(3, 2, 8, 6), false},
          Case{"multisampled", 4, nullptr, Rect(0, 0, 8, 6), false},
          Case{"through the copy shader", 1, New<Material>("Wrenfold/Blit"), Rect(4, 4, 8, 6), false},
          Case{"tinted", 1, tinted, Rect(3, 2, 8, 6), true}}) {
        RenderTextureDescriptor d;
        d.width = 8, d.height = 6, d.antiAliasing = c.samples;
        auto picture = New<RenderTexture>(d);
        Graphics::Blit(pattern, picture);
        // Read from the render texture and not taken from the pattern, so rounding in the first
        // copy is not held against the second.
        auto expected = RenderTarget::ReadPixels(picture, 0, 0, 8, 6);
        auto dest = New<RenderTexture>(12, 10, 0);
        Graphics::ClearRenderTarget(dest, false, true, Color::Black());
        // Taken as a difference, since the statistics are not reset in this test and already hold
        // the first copy.
        auto before = GraphicsDevice::Statistics().drawCalls;
        Graphics::BlitToRect(picture, dest, c.rect, c.material);
        EXPECT_EQ(GraphicsDevice::Statistics().drawCalls, before + 1) << c.what;
        auto copied = RenderTarget::ReadPixels(dest, int(c.rect.x), int(c.rect.y), 8, 6);
        ASSERT_EQ(copied.size(), expected.size());
        int differing = 0;
        for (size_t i = 0; i < copied.size(); ++i) {
            // Index 1 of four is green, which the tint halves, rounding up: 255 becomes 128 and 51
            // becomes 26. Other channels and untinted cases are expected unchanged, to within 1.
            int want = c.tint && i % 4 == 1 ? (expected[i] + 1) / 2 : expected[i];
            differing += std::abs(int(copied[i]) - want) > 1;
        }
        EXPECT_EQ(differing, 0) << c.what;
        // Nothing outside the rectangle is touched.
        auto corner = RenderTarget::ReadPixels(dest, c.rect.x > 0 ? 0 : 11, 9, 1, 1);
        // The point read is in row 9, in column 0 or, for the copy that starts at column 0, in
        // column 11. It lies outside the rectangle in each of the four cases and must still be the
        // black it was cleared to.
        EXPECT_EQ(corner[0] + corner[1] + corner[2], 0) << c.what;
    }
}

/// A final pass of the kind the game's last camera has: it copies a picture to the screen
/// itself, through its own material.
class CopyToScreen : public Cloneable<CopyToScreen, ImageEffect> {
public:
    // Starts as a real texture, so finding null later proves that the camera passed null and not
    // that the effect never ran.
    Ref<RenderTexture> seenDestination = New<RenderTexture>(1, 1, 0);
    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
        seenDestination = destination;
        // Goes to the screen by itself and ignores the destination it was given.
        Graphics::Blit(source, nullptr, New<Material>("Wrenfold/Greyscale"));
    }
};

// For a camera without a target, the last effect's destination is the screen itself, given as
// null. An extra copy after the effect would cover what it drew with the camera's own picture.
TEST(Features, TheLastEffectOfAFullScreenCameraWritesTheScreen) {
    OffscreenContext::Require();
    Stage stage;
    stage.camera.SetTargetTexture(nullptr);
    stage.camera.SetBackgroundColor(Color::Hex(0xFF7B6B));
    auto& effect = stage.cameraObject->AddComponent<CopyToScreen>();
    stage.Draw();
    EXPECT_EQ(effect.seenDestination, nullptr) << "the screen";
    auto pixel = RenderTarget::ReadPixels(nullptr, 10, 10, 1, 1);
    // Coral has a red of 255 against a green of 123, so three nearly equal channels can only be
    // the grey copy.
    EXPECT_NEAR(pixel[0], pixel[1], 2) << "the screen shows the effect's grey copy, not the coral picture";
    EXPECT_NEAR(pixel[1], pixel[2], 2);
}

// The same model is written twice, differing only in its first material's alpha mode, so the
// change of shader and queue can come from nothing else.
TEST(Features, BlendedModelMaterialsGetABlendingShader) {
    OffscreenContext::Require();
    AssetFolder folder;
    std::ifstream file(Testing::FixturePath("mushroom.gltf"));
    auto gltf = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(file), {}));
    folder.Write("Models/Opaque.gltf", gltf.dump());
    // Changed after the opaque file was written; the order of the two writes is what makes them
    // differ.
    gltf["materials"][0]["alphaMode"] = "BLEND";
    folder.Write("Models/Blended.gltf", gltf.dump());
    // The opaque shader would draw the clear pixels of an overlay as a solid quad.
    for (auto [address, shader, queue] :
         {std::tuple{"Models/Opaque.gltf", "Wrenfold/ToonLit", int(RenderQueue::Geometry)},
          std::tuple{"Models/Blended.gltf", "Wrenfold/ToonLitTransparent", int(RenderQueue::Transparent)}}) {
        auto model = AssetStore::Load<Model>(address);
        const auto& material = *model->Materials().at(0).at(0);
        EXPECT_EQ(material.GetShader()->Name(), shader) << address;
        EXPECT_EQ(material.RenderQueue(), queue) << address;
        EXPECT_EQ(material.GetShader()->PassCount(), 1) << address << ": no outline pass";
    }
}

TEST(Features, AModelsCoarseCopyComesWithItsMesh) {
    AssetFolder folder;
    std::ifstream file(Testing::FixturePath("mushroom.gltf"));
    auto gltf = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(file), {}));
    // Taken by value before the array grows, so that appending to it does not read from an element
    // that may be moved.
    auto copy = gltf["meshes"][0];
    gltf["meshes"].push_back(copy);
    // `coarse` holds the index of the mesh that is the simpler copy. The appended mesh is number 1
    // as long as the fixture has exactly one mesh of its own.
    gltf["meshes"][0]["extras"] = {{"coarse", 1}};
    folder.Write("Models/WithCopy.gltf", gltf.dump());
    // A mesh naming itself as its own copy; loading this file must fail.
    gltf["meshes"][0]["extras"] = {{"coarse", 0}};
    folder.Write("Models/OwnCopy.gltf", gltf.dump());

    auto model = AssetStore::Load<Model>("Models/WithCopy.gltf");
    const auto& mesh = model->Meshes().at(0);
    EXPECT_EQ(mesh->CoarseCopy(), model->Meshes().at(1));
    // The copy was taken whole, name included, so two meshes answer to the name and the lookup has
    // to prefer the main one.
    EXPECT_EQ(model->FindMesh(mesh->Name()), mesh) << "a lookup by name finds the mesh, not its copy";
    // An edit of the mesh leaves the copy, which no longer matches it, out.
    mesh->SetVertices(mesh->Vertices());
    EXPECT_FALSE(mesh->CoarseCopy());
    EXPECT_THROW(AssetStore::Load<Model>("Models/OwnCopy.gltf"), std::exception);
}

// Reads a template in the other accepted spelling: capitalised structure names, `colour`, `order`,
// `mask` and a single `material`. It then places a copy in the scene to see what is built only at
// that point.
TEST(Features, ContentBuildDocumentsReadAsWritten) {
    OffscreenContext::Require();
    AssetFolder folder;
    auto png = Testing::MakeDiscTexture(16, Color::White())->EncodeToPng();
    folder.Write("Pictures/Leaf.png", std::string(png.begin(), png.end()));
    std::ifstream model(Testing::FixturePath("mushroom.gltf"));
    folder.Write("Models/Mushroom.gltf", std::string(std::istreambuf_iterator<char>(model), {}));
    folder.Write(
        "Leaf.mat",
        R"({"name": "Leaf", "shader": "Wrenfold/Sprite", "properties": {"_Color": [1, 1, 0.8, 1]}})");
    // Field names as the content build writes them.
    auto document = nlohmann::json::parse(R"({
        "Name": "Prop",
        "Components": [{"Type": "Model", "model": "Models/Mushroom.gltf", "shadow": true,
                        "colours": {"Painted": [0.4, 0.6, 1, 1]}}],
        "Children": [
            {"Name": "Eye", "Components": [{"Type": "Camera", "projection": "orthographic", "size": 2,
                                            "clear": "colour", "mask": ["Default"]}]},
            {"Name": "Leaf", "Components": [{"Type": "SpriteRenderer", "sprite": "Pictures/Leaf.png",
                                             "colour": "#FFE0B0", "order": 4, "flip": [-1, 1],
                                             "material": "Leaf.mat"}]},
            {"Name": "Sun", "Components": [{"Type": "Light", "type": "sun", "colour": [1, 0.9, 0.8]}]},
            {"Name": "Path", "Components": [{"Type": "LineRenderer", "points": [[0, 0, 0], [1, 1, 1]],
                                             "width": 0.2, "colour": "#FF0000"}]},
            {"Name": "Puddle", "Components": [{"Type": "BlobShadow", "size": 2, "opacity": 0.5}]}
        ]})");
    Ref<SceneObject> prop = TemplateReader::ReadTemplate(document, "Tests/Prop.mould");
    auto* camera = prop->Find("Eye")->GetComponent<Camera>();
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_EQ(camera->OrthographicSize(), 2);
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->CullingMask(), 1u);
    auto* leaf = prop->Find("Leaf")->GetComponent<SpriteRenderer>();
    // `flip` gives a sign for each axis, so [-1, 1] mirrors x and leaves y.
    EXPECT_TRUE(leaf->FlipX());
    EXPECT_FALSE(leaf->FlipY());
    EXPECT_EQ(leaf->SortingOrder(), 4);
    EXPECT_EQ(leaf->GetColor(), Color::Hex(0xFFE0B0));
    EXPECT_EQ(leaf->SharedMaterial()->Name(), "Leaf");
    auto* line = prop->Find("Path")->GetComponent<LineRenderer>();
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->Style().endWidth, 0.2f);
    auto* puddle = prop->Find("Puddle")->GetComponent<BlobShadow>();
    // The document gives the shadow's size across, 2, and the component keeps the radius, 1. Its
    // opacity ends up as the alpha of the material's colour.
    EXPECT_EQ(puddle->Radius(), 1);
    EXPECT_EQ(puddle->SharedMaterial()->MainColor().a, 0.5f);

    // The model is built when the copy wakes in a scene, with the slot colour and a shadow.
    Ref<SceneObject> placed = SceneObject::Instantiate(*prop);
    auto* instance = placed->GetComponent<ModelInstance>();
    ASSERT_NE(instance->Built(), nullptr);
    // The model's node is a child of the object itself, after the object's own children.
    SceneObject* node = placed->Find("Mushroom");
    ASSERT_NE(node, nullptr);
    // The five children from the document take places 0 to 4, so the model's node comes in at 5.
    EXPECT_EQ(node->SiblingIndex(), 5);
    auto* renderer = node->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The model belongs to the object that names it and must not end up beneath one of the
    // children.
    EXPECT_EQ(placed->Find("Leaf")->GetComponentInChildren<MeshRenderer>(), nullptr);
    EXPECT_EQ(renderer->SharedMaterial()->MainColor(), Color(0.4f, 0.6f, 1, 1));
    // Comes from `"shadow": true` on the model, which adds a blob shadow to the placed object
    // itself. The template has none, as the last check shows.
    ASSERT_NE(placed->GetComponent<BlobShadow>(), nullptr);
    EXPECT_GT(placed->GetComponent<BlobShadow>()->Radius(), 0.5f);
    EXPECT_EQ(prop->GetComponent<BlobShadow>(), nullptr) << "the template itself stays as read";
}

// Follows the store's use count of one model through a template and two placed copies. A count
// given back twice would free a model still in use, and one never given back would keep it loaded
// for good.
TEST(Features, ModelCopiesGiveTheirModelBackWhenFreed) {
    OffscreenContext::Require();
    AssetFolder folder;
    std::ifstream model(Testing::FixturePath("mushroom.gltf"));
    folder.Write("Models/Mushroom.gltf", std::string(std::istreambuf_iterator<char>(model), {}));
    folder.Write("Prop.mould",
                 R"({"Name": "Prop", "Components": [{"Type": "Model", "model": "Models/Mushroom.gltf"}]})");
    // In lower case, as the store keeps its addresses.
    const std::string address = "models/mushroom.gltf";
    // A count of our own, which nothing else may give back.
    Ref<Model> ours = Model::Load(address);
    {
        Ref<TemplateAsset> prop = AssetStore::Load<TemplateAsset>("prop.mould");
        // Measured and not assumed, since the template may hold counts of its own beside ours.
        int withTemplate = AssetStore::Count(address);
        {
            Ref<SceneObject> first = SceneObject::Instantiate(prop->Root());
            Ref<SceneObject> second = SceneObject::Instantiate(prop->Root());
            ASSERT_NE(first->GetComponent<ModelInstance>()->Built(), nullptr);
            // One more for each of the two copies, and checked only after a model is known to have
            // been built.
            EXPECT_EQ(AssetStore::Count(address), withTemplate + 2);
        }
        // Takes the copies out of the scene and of the components waiting to start.
        SceneManager::Reset();
        // Objects that are let go wait in a list until this call, so without it the copies' counts
        // would still be held when the next line reads them.
        Object::FreePending();
        EXPECT_EQ(AssetStore::Count(address), withTemplate) << "each copy gives its count back";
        // Gives back the count taken by loading the template. Its own reference goes at the end of
        // the block, and the second `FreePending` then frees what the template held.
        AssetStore::Release("prop.mould");
    }
    Object::FreePending();
    // The one left is `ours`. A zero would mean that something gave back a count it had not taken.
    EXPECT_EQ(AssetStore::Count(address), 1) << "the template gives back only what it took";
}

} // namespace
} // namespace Engine
