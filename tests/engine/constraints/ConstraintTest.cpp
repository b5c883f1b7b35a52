/*
 * Checks that constrained objects follow their sources, in world space, under a canvas and when
 * read from a document. Each test changes a source or a setting, runs a frame and then compares
 * transforms, since a constraint's effect is read only after a frame has passed. Canvas tests also
 * update the layout before that frame. The fixture holds the objects the tests register with it
 * and destroys them after each test.
 */
#include "engine/constraints/ParentConstraint.h"
#include "engine/constraints/PositionConstraint.h"

#include "engine/core/Errors.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
namespace {

class ConstraintTest : public ::testing::Test {
protected:
    // Every object listed is destroyed while its reference is still held, then the references are
    // dropped and a last frame runs. The list may contain an object that the test has already
    // destroyed.
    void TearDown() override {
        for (auto& object : _objects)
            SceneObject::DestroyImmediate(*object);
        _objects.clear();
        Testing::Frame();
    }
    // The fixture keeps a reference of its own, so the object lives until TearDown even if the
    // test drops the returned one.
    Ref<SceneObject> Make(const char* name, glm::vec3 position) {
        auto object = SceneObject::Create(name);
        object->GetTransform().SetPosition(position);
        _objects.push_back(object);
        return object;
    }
    std::vector<Ref<SceneObject>> _objects;
};

TEST_F(ConstraintTest, APositionConstraintFollowsTheWeightedSourcesByItsWeight) {
    auto a = Make("A", {0, 0, 0});
    auto b = Make("B", {4, 0, 0});
    auto text = Make("Counter", {0, 10, 0});
    auto& constraint = text->AddComponent<PositionConstraint>();
    constraint.AddSource({Weak<SceneObject>(a.Get()), 1});
    constraint.AddSource({Weak<SceneObject>(b.Get()), 3});
    constraint.TranslationOffset = {0, 1, 0};
    Testing::Frame();
    // The weighted mean of the sources is (0 * 1 + 4 * 3) / 4 = 3 on x, and the offset adds 1 on
    // y. The object's own height of 10 has no part in it at full weight.
    EXPECT_EQ(text->GetTransform().Position(), glm::vec3(3, 1, 0));

    b->GetTransform().SetPosition({8, 0, 0});
    Testing::Frame();
    EXPECT_EQ(text->GetTransform().Position(), glm::vec3(6, 1, 0)) << "it keeps following";

    constraint.Weight = 0.5f;
    Testing::Frame();
    // The blend runs from the rest position (0, 10, 0) to the target (6, 1, 0), giving (3, 5.5,
    // 0). Blending from the current position instead would leave the object at (6, 1, 0), because
    // it already stands on the target.
    EXPECT_EQ(text->GetTransform().Position(), glm::vec3(3, 5.5f, 0)) << "half way from its rest";

    constraint.Weight = 1;
    constraint.Axes.Y = false;
    text->GetTransform().SetPosition({0, 7, 0});
    Testing::Frame();
    // x is pulled from 0 back to 6, while y keeps the 7 just set by hand.
    EXPECT_EQ(text->GetTransform().Position(), glm::vec3(6, 7, 0)) << "an axis left free stays";

    // Both sources now name b, so destroying b below leaves none alive. Index 2 is one past the
    // end of the two sources and has to throw.
    constraint.SetSource(0, {Weak<SceneObject>(b.Get()), 1});
    EXPECT_EQ(constraint.GetSource(0).SourceTransform.Get(), b.Get());
    EXPECT_THROW(constraint.SetSource(2, {}), InvalidArgumentError);
    SceneObject::DestroyImmediate(*b);
    Testing::Frame();
    EXPECT_EQ(text->GetTransform().Position(), glm::vec3(6, 7, 0)) << "no live source: no move, no crash";
}

TEST_F(ConstraintTest, AParentConstraintCarriesItsObjectLikeAChild) {
    auto thumb = Make("Thumbnail", {2, 0, 0});
    auto outline = Make("Outline", {0, 0, 0});
    auto& constraint = outline->AddComponent<ParentConstraint>();
    constraint.AddSource({Weak<SceneObject>(thumb.Get()), 1});
    Testing::Frame();
    EXPECT_EQ(outline->GetTransform().Position(), glm::vec3(2, 0, 0)) << "zero offsets sit on the source";

    constraint.SetTranslationOffset(0, {0, 0, 1});
    thumb->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Testing::Frame();
    glm::vec3 at = outline->GetTransform().Position();
    // A quarter turn about y carries the offset (0, 0, 1) to (1, 0, 0); added to the source at (2,
    // 0, 0), that gives (3, 0, 0).
    EXPECT_NEAR(glm::length(at - glm::vec3(3, 0, 0)), 0, 1e-5) << "the offset turns with the source";
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(outline->GetTransform().Rotation(), thumb->GetTransform().Rotation())), 1,
                1e-5);

    auto other = Make("Other", {10, 0, 0});
    constraint.AddSource({Weak<SceneObject>(other.Get()), 1});
    constraint.SetTranslationOffset(0, {0, 0, 0});
    thumb->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    Testing::Frame();
    // Two sources of equal weight with zero offsets put the object midway: (2 + 10) / 2 = 6.
    EXPECT_NEAR(glm::length(outline->GetTransform().Position() - glm::vec3(6, 0, 0)), 0, 1e-5);

    // Preserving the offset keeps the object where it stands.
    outline->GetTransform().SetPosition({1, 2, 3});
    constraint.ActivateAndPreserveOffset();
    Testing::Frame();
    EXPECT_NEAR(glm::length(outline->GetTransform().Position() - glm::vec3(1, 2, 3)), 0, 1e-4);
    thumb->GetTransform().Translate({1, 0, 0}, true);
    other->GetTransform().Translate({1, 0, 0}, true);
    Testing::Frame();
    // Both sources moved by 1 on x, so their mean did too, and the object goes from x 1 to 2 with
    // its kept offset.
    EXPECT_NEAR(glm::length(outline->GetTransform().Position() - glm::vec3(2, 2, 3)), 0, 1e-4);
}

TEST_F(ConstraintTest, CanvasObjectsFollowTheirSourceThroughLayout) {
    auto canvas = UI::CreateScreenCanvas("Canvas", {1152, 784});
    // This canvas is not created through Make, so it is listed by hand for TearDown; the objects
    // on it are its children.
    _objects.push_back(canvas);
    auto thumb = UI::CreateUIObject("Thumbnail", canvas.Get());
    UI::RectOf(*thumb).SetAnchoredPosition({200, -100});
    auto outline = UI::CreateUIObject("Outline", canvas.Get());
    auto& constraint = outline->AddComponent<ParentConstraint>();
    constraint.AddSource({Weak<SceneObject>(thumb.Get()), 1});
    auto counter = UI::CreateUIObject("Counter", canvas.Get());
    auto& follow = counter->AddComponent<PositionConstraint>();
    follow.AddSource({Weak<SceneObject>(thumb.Get()), 1});
    follow.TranslationOffset = {0, 60, 0};
    // Layout runs first so that the source's transform reflects its anchored position when the
    // frame applies the constraints.
    UI::CanvasSystem::Update(1152, 784);
    Testing::Frame();
    glm::vec3 at = thumb->GetTransform().Position();
    EXPECT_NEAR(glm::length(outline->GetTransform().Position() - at), 0, 1e-3);
    EXPECT_NEAR(glm::length(counter->GetTransform().Position() - (at + glm::vec3(0, 60, 0))), 0, 1e-3);
    UI::RectOf(*thumb).SetAnchoredPosition({-300, 40});
    UI::CanvasSystem::Update(1152, 784);
    Testing::Frame();
    EXPECT_NEAR(glm::length(outline->GetTransform().Position() - thumb->GetTransform().Position()), 0, 1e-3);
    // Source and follower share a parent and are created alike, so when they coincide their
    // anchored x must agree as well.
    EXPECT_NEAR(UI::RectOf(*outline).AnchoredPosition().x, -300, 1e-3)
        << "the rectangle moved, not only the matrix";
}

TEST_F(ConstraintTest, DocumentsNameTheSourceAndCopiesFollowTheirOwn) {
    // The kinds are registered before the read, because the document refers to the components by
    // their type names.
    RegisterConstraintKinds();
    // Sources are written as object names: Child(0) is the target, and Child(1) carries both
    // constraints that name it.
    nlohmann::json document = {
        {"Name", "Sheet"},
        {"Children",
         {{{"Name", "Target"}, {"Position", {1, 2, 3}}},
          {{"Name", "Follower"},
           {"Components",
            {{{"Type", "PositionConstraint"}, {"source", "Target"}, {"weight", 1}, {"offset", {0, 1, 0}}},
             {{"Type", "ParentConstraint"}, {"source", "Target"}, {"weight", 0.5}}}}}}}};
    auto root = TemplateReader::ReadTemplate(document, "Sheet.mould");
    auto* position = root->Child(1).GetComponent<PositionConstraint>();
    ASSERT_NE(position, nullptr);
    ASSERT_EQ(position->SourceCount(), 1);
    EXPECT_EQ(position->GetSource(0).SourceTransform.Get(), &root->Child(0));
    EXPECT_EQ(position->TranslationOffset, glm::vec3(0, 1, 0));
    auto* parent = root->Child(1).GetComponent<ParentConstraint>();
    EXPECT_FLOAT_EQ(parent->Weight, 0.5f);
    auto copy = SceneObject::Instantiate(*root);
    // The copied constraint must point at the target inside the copy. If it kept the original
    // reference, the copy would follow the first tree.
    EXPECT_EQ(copy->Child(1).GetComponent<PositionConstraint>()->GetSource(0).SourceTransform.Get(),
              &copy->Child(0));
    SceneObject::DestroyImmediate(*copy);
    // This is the position constraint of "Follower". A source name that matches no object must
    // fail the read instead of leaving an empty source.
    document["Children"][1]["Components"][0]["source"] = "Nowhere";
    EXPECT_ANY_THROW(TemplateReader::ReadTemplate(document, "Sheet.mould"));
}

} // namespace
} // namespace Engine
