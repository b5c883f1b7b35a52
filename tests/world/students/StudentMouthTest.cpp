/*
 * Checks how a mouth is shown by swapping the material on a renderer. Set-up waits for the shapes
 * and curves to load before it makes a mouth, and each test then feeds the mouth either plain
 * frame numbers or an animation clip with a time. The mouth keeps its current number between
 * calls, so the order of the calls within a test matters.
 */
#include "ActorFixture.h"
#include "support/content/TestMappings.h"

#include "world/students/StudentMouth.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"

#include "engine/animation/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Client::Physicals::Testing {
namespace {

/// A mouth over a plain quad renderer, with the baked shapes and curves in the stage.
class StudentMouthTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        Client::Testing::InstallAssetMappings();
        auto loading = StudentMouth::Load(*stage);
        ASSERT_TRUE(loading);
        ASSERT_TRUE(FramesUntil([&] { return loading->IsDeleted(); }));
        face = Engine::SceneObject::Create("Face");
        renderer = &face->AddComponent<Engine::MeshRenderer>();
        mouth.emplace(*stage);
    }
    void TearDown() override {
        // The face goes first and the base fixture last, the reverse of set-up.
        Engine::SceneObject::DestroyImmediate(*face);
        ActorFixture::TearDown();
    }

    std::string Shown() const { return renderer->SharedMaterial() ? renderer->SharedMaterial()->Name() : ""; }

    Engine::Ref<Engine::SceneObject> face;
    Engine::MeshRenderer* renderer = nullptr;
    std::optional<StudentMouth> mouth;
};

TEST_F(StudentMouthTest, ShapesAreNumberedByTheThreeDigitsOfTheirNames) {
    // The digits count only straight after "Mouth" and are read as a decimal number, so 012 gives
    // 12. A name without them, or with another beginning, gives -1.
    EXPECT_EQ(StudentMouth::ShapeNumber("Mouth000Smile"), 0);
    EXPECT_EQ(StudentMouth::ShapeNumber("Mouth012Angry"), 12);
    EXPECT_EQ(StudentMouth::ShapeNumber("Mouth106VisemeS"), 106);
    EXPECT_EQ(StudentMouth::ShapeNumber("MouthSad"), -1);
    EXPECT_EQ(StudentMouth::ShapeNumber("Eye004"), -1);
    EXPECT_GE(mouth->ShapeCount(), 40u) << "every baked shape is known";
    // No shape is chosen until the first update, which -1 stands for.
    EXPECT_EQ(mouth->MouthFrame(), -1);
}

TEST_F(StudentMouthTest, TheShapeChangesOnlyWhenItsNumberDoes) {
    // The sign is dropped and the fraction cut off, not rounded: -3.7 gives 3, where rounding
    // would give 4.
    mouth->UpdateMouthFrame(-3.7f, *renderer);
    EXPECT_EQ(mouth->MouthFrame(), 3);
    auto three = renderer->SharedMaterial();
    ASSERT_TRUE(three);
    // Another material put on meanwhile shows that 3.0 and 3.9 change nothing.
    renderer->SetSharedMaterial(Engine::New<Engine::Material>("Wrenfold/Sprite"));
    mouth->UpdateMouthFrame(3.0f, *renderer);
    mouth->UpdateMouthFrame(3.9f, *renderer);
    EXPECT_NE(renderer->SharedMaterial(), three);

    // A number without a shape is reported once and leaves the mouth as it was.
    mouth->UpdateMouthFrame(12, *renderer);
    auto twelve = renderer->SharedMaterial();
    mouth->UpdateMouthFrame(8, *renderer);
    // 8.5 is cut to 8 as well, so it counts as no change. The failed number is remembered, and two
    // calls give one message.
    mouth->UpdateMouthFrame(8.5f, *renderer);
    EXPECT_EQ(renderer->SharedMaterial(), twelve);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors.front(), "couldn't find mouth texture: 8");
    Errors.clear();

    // Without a clip the mouth goes back to its first shape once.
    mouth->Update(nullptr, 0.0f, *renderer);
    EXPECT_EQ(mouth->MouthFrame(), 0);
    auto rest = renderer->SharedMaterial();
    // The other material is put on by hand: the next update would replace it if shape 0 were
    // applied on every call without a clip.
    renderer->SetSharedMaterial(twelve);
    mouth->Update(nullptr, 0.5f, *renderer);
    EXPECT_EQ(renderer->SharedMaterial(), twelve);
    EXPECT_NE(rest, twelve);
}

TEST_F(StudentMouthTest, ATalkingClipMovesTheMouthThroughItsCurve) {
    // The clip has a name and a length but no tracks, so the movement comes from the curves loaded
    // in set-up.
    Engine::AnimationClip talk("Talk");
    talk.SetLength(1.6f);
    std::set<int> shapes;
    // About 32 samples over 1.6 s; the set keeps each shape number once, so its size is the number
    // of different shapes seen.
    for (float t = 0; t < 1.6f; t += 0.05f) {
        mouth->Update(&talk, t, *renderer);
        shapes.insert(mouth->MouthFrame());
    }
    EXPECT_GE(shapes.size(), 4u) << "the mouth opens and closes as the child talks";
    EXPECT_TRUE(Errors.empty()) << Errors.front();
    // A clip without a curve closes it again.
    Engine::AnimationClip walk("Walk");
    mouth->Update(&walk, 0.3f, *renderer);
    EXPECT_EQ(mouth->MouthFrame(), 0);
}

} // namespace
} // namespace Client::Physicals::Testing
