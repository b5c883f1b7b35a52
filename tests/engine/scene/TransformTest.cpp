/*
 * Verifies the transform arithmetic and its bookkeeping: world poses composed through parents,
 * inverses, reparenting, Euler angles, path lookup and change versions. Poses are set locally and
 * read back in world space, or the other way round, and compared within a small tolerance. A world
 * point results from scaling, then rotating, then translating by each parent, and the expected
 * numbers follow from that order. The last part replaces an object's plain transform with a
 * derived kind and checks that pose and hierarchy survive.
 */
#include "engine/scene/Transform.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Engine;

namespace {

// The tolerance is absolute and applies to each axis, so it suits the small coordinates used here.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// A turn about the vertical axis, given in degrees because glm itself works in radians.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

TEST(Transform, ChildPoseComposesWithParents) {
    Ref<SceneObject> root = SceneObject::Create("Root");
    Ref<SceneObject> child = SceneObject::Create("Child", root.Get());
    auto& r = root->GetTransform();
    auto& c = child->GetTransform();
    // With this parent the child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved
    // by 10 to (12, 0, 0).
    r.SetLocalPose({10, 0, 0}, Yaw(90), {2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    // Left-handed, y up: turning +z by 90 degrees about y gives +x.
    ExpectNear(c.Position(), {12, 0, 0});
    ExpectNear(c.Forward(), {1, 0, 0});
    ExpectNear(c.LossyScale(), {2, 2, 2});
    ExpectNear(c.InverseTransformPoint(c.Position()), {0, 0, 0});
    // The same steps backwards: subtracting the position gives (2, 0, 0), turning back gives (0,
    // 0, 2), and dividing by the scale gives (0, 0, 1).
    ExpectNear(r.InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // Moving the parent moves the child; a cached world pose must not go stale.
    r.SetLocalPosition({0, 5, 0});
    // Only the parent's position changed, so its turn and scale still contribute (2, 0, 0) to the
    // new origin (0, 5, 0).
    ExpectNear(c.Position(), {2, 5, 0});
    c.SetPosition({0, 0, 0});
    // The world origin lies 5 below the parent. The turn about y leaves that offset alone and the
    // scale of 2 halves it to -2.5.
    ExpectNear(c.LocalPosition(), {0, -2.5f, 0});
}

TEST(Transform, NegativeAndZeroScale) {
    Ref<SceneObject> root = SceneObject::Create("Root");
    Ref<SceneObject> child = SceneObject::Create("Child", root.Get());
    auto& r = root->GetTransform();
    auto& c = child->GetTransform();
    c.SetLocalPosition({1, 2, 3});

    r.SetLocalScale({-1, 1, 1});
    ExpectNear(c.Position(), {-1, 2, 3});
    ExpectNear(r.InverseTransformPoint({-1, 2, 3}), {1, 2, 3});
    ExpectNear(c.LossyScale(), {-1, 1, 1});

    // A zero scale has no inverse, and a plain division by it would give infinity or NaN, which
    // would spread to everything computed from it.
    r.SetLocalScale({0, 1, 1});
    ExpectNear(c.Position(), {0, 2, 3});
    glm::vec3 back = r.InverseTransformPoint({5, 2, 3});
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(std::isfinite(back[i]));
    ExpectNear(back, {0, 2, 3}); // a collapsed axis maps to zero
    // The child inherits the collapsed axis, so its full inverse matrix must stay finite too.
    glm::mat4 inverse = c.WorldToLocalMatrix();
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            EXPECT_TRUE(std::isfinite(inverse[col][row]));
}

TEST(Transform, ReparentingKeepsWorldPoseOrLocalPose) {
    Ref<SceneObject> a = SceneObject::Create("A");
    Ref<SceneObject> b = SceneObject::Create("B");
    Ref<SceneObject> item = SceneObject::Create("Item");
    a->GetTransform().SetLocalPose({5, 0, 0}, Yaw(180), {2, 2, 2});
    item->GetTransform().SetLocalPosition({1, 1, 1});

    // True keeps the world pose: under a parent scaled by 2, the local scale has to become 0.5 for
    // the item to keep its size.
    item->SetParent(a.Get(), true);
    ExpectNear(item->GetTransform().Position(), {1, 1, 1});
    ExpectNear(item->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    // False keeps the local values, so the scale of 0.5 is carried over unchanged and the item may
    // move in the world.
    item->SetParent(b.Get(), false);
    ExpectNear(item->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(&item->GetTransform().Parent()->Owner(), b.Get());
    EXPECT_EQ(a->ChildCount(), 0u);
    // The item is a child of B by now, so putting B under it would close a loop.
    EXPECT_THROW(b->SetParent(item.Get()), InvalidOperationError) << "a cycle is refused";
}

TEST(Transform, EulerAnglesRoundTrip) {
    struct Case {
        glm::vec3 In;
    } cases[] = {{{0, 0, 0}}, {{30, 0, 0}}, {{0, 45, 0}}, {{0, 0, 60}}, {{10, 20, 30}}, {{350, 200, 5}}};
    Ref<SceneObject> object = SceneObject::Create("A");
    auto& t = object->GetTransform();
    for (const auto& c : cases) {
        t.SetLocalEulerAngles(c.In);
        glm::quat first = t.LocalRotation();
        // Feeds the angles read back into the setter. The rotations are compared and not the
        // angles, since different angle triples can describe one rotation.
        t.SetLocalEulerAngles(t.LocalEulerAngles());
        // A quaternion and its negative are the same rotation, so a dot product of -1 counts as
        // equal as well.
        EXPECT_NEAR(std::abs(glm::dot(first, t.LocalRotation())), 1.0f, 1e-5f);
    }
    t.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(t.LocalEulerAngles(), {0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
}

TEST(Transform, LookAtAndFindByPath) {
    Ref<SceneObject> root = SceneObject::Create("Root");
    Ref<SceneObject> a = SceneObject::Create("Block (4)", root.Get());
    SceneObject::Create("Block (4)", root.Get())->SetTag("second");
    Ref<SceneObject> deep = SceneObject::Create("3To4Button", a.Get());
    deep->SetActive(false);
    EXPECT_EQ(root->Find("Block (4)/3To4Button"), deep.Get()) << "inactive children are found";
    EXPECT_EQ(root->Find("Block (4)"), a.Get()) << "the first of two namesakes";
    EXPECT_EQ(root->Find("block (4)"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(root->Find(""), root.Get());
    EXPECT_EQ(deep->HierarchyPath(), "Root/Block (4)/3To4Button");

    auto& t = root->GetTransform();
    // The root sits at the origin, so the direction is simply the normalized target. This one lies
    // straight behind the default forward direction, a half turn.
    t.LookAt({0, 0, -5});
    ExpectNear(t.Forward(), {0, 0, -1});
    t.LookAt({3, 0, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
}

TEST(Transform, VersionRisesOnlyWhenSomethingMoves) {
    Ref<SceneObject> root = SceneObject::Create("Root");
    Ref<SceneObject> child = SceneObject::Create("Child", root.Get());
    uint64_t before = child->GetTransform().Version();
    (void)child->GetTransform().Position();
    // Neither reading the world pose nor running a frame may count as a change.
    Engine::Testing::Frame();
    EXPECT_EQ(child->GetTransform().Version(), before);
    root->GetTransform().SetLocalPosition({1, 0, 0});
    // The child's own local pose was not touched; moving its parent is enough to raise its
    // version.
    EXPECT_GT(child->GetTransform().Version(), before);

    // Each way of setting the pose: writing what it holds leaves the versions where they
    // were, below as well; writing something else moves both on.
    auto& t = root->GetTransform();
    t.SetLocalPose({1, 2, 3}, glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3))), {2, 2, 2});
    // Read back from the transform, so that the cases write exactly what it holds and not the
    // values before any rounding.
    const glm::vec3 position = t.LocalPosition(), scale = t.LocalScale(), world = t.Position();
    const glm::quat rotation = t.LocalRotation(), worldRotation = t.Rotation();
    struct Case {
        const char* Name;
        std::function<void()> Same, Other;
    } cases[] = {
        {"position", [&] { t.SetLocalPosition(position); }, [&] { t.SetLocalPosition(position + 1.0f); }},
        {"rotation", [&] { t.SetLocalRotation(rotation); },
         [&] { t.SetLocalRotation(glm::quat(1, 0, 0, 0)); }},
        {"scale", [&] { t.SetLocalScale(scale); }, [&] { t.SetLocalScale({1, 1, 1}); }},
        {"pose", [&] { t.SetLocalPose(position, rotation, scale); },
         [&] { t.SetLocalPose(position, rotation, scale * 2.0f); }},
        {"world pose", [&] { t.SetPositionAndRotation(world, worldRotation); },
         [&] { t.SetPositionAndRotation(world + 1.0f, worldRotation); }},
    };
    for (const auto& c : cases) {
        // The previous case left a different pose behind, so the starting pose is restored before
        // the versions are read.
        t.SetLocalPose(position, rotation, scale);
        const uint64_t own = t.Version(), below = child->GetTransform().Version();
        c.Same();
        // Equality is required here, since code that compares versions would otherwise redo its
        // work for a write that changed nothing.
        EXPECT_EQ(t.Version(), own) << c.Name;
        EXPECT_EQ(child->GetTransform().Version(), below) << c.Name;
        c.Other();
        EXPECT_GT(t.Version(), own) << c.Name;
        EXPECT_GT(child->GetTransform().Version(), below) << c.Name;
    }
}

} // namespace

namespace {

/// A transform kind of another library, as the canvas's rectangles are.
class Panel : public Cloneable<Panel, Transform> {
public:
    int Moves = 0;
    int Updates = 0;

protected:
    void OnPoseChanged() override { ++Moves; }
    void Update() override { ++Updates; }
};

TEST(Transform, ATransformKindReplacesTheTransformKeepingPoseAndHierarchy) {
    Ref<SceneObject> root = SceneObject::Create("Root");
    Ref<SceneObject> child = SceneObject::Create("Child", root.Get());
    root->GetTransform().SetLocalPosition({1, 2, 3});
    auto& panel = root->AddComponent<Panel>();
    // Adding a transform kind swaps out the existing transform, so a reference taken from
    // GetTransform earlier no longer names the object's transform.
    EXPECT_EQ(&root->GetTransform(), &panel);
    ExpectNear(panel.LocalPosition(), {1, 2, 3});
    EXPECT_EQ(&child->GetTransform().Parent()->Owner(), root.Get());
    EXPECT_EQ(root->GetComponents<Transform>().size(), 1u);

    // Read as a baseline because the replacement itself may already have reported a pose change.
    int before = panel.Moves;
    panel.SetLocalPosition({0, 0, 0});
    EXPECT_GT(panel.Moves, before);
    ExpectNear(child->GetTransform().Position(), {0, 0, 0});
    Engine::Testing::Frame();
    Engine::Testing::Frame();
    EXPECT_EQ(panel.Updates, 2) << "a transform kind with an Update is visited too";

    Ref<SceneObject> copy = SceneObject::Instantiate(*root);
    // The copy keeps the derived kind and does not fall back to a plain transform.
    EXPECT_NE(dynamic_cast<Panel*>(&copy->GetTransform()), nullptr);
    // The copied child must hang under the copied panel and not under the original one.
    EXPECT_EQ(&copy->Find("Child")->GetTransform().Parent()->Owner(), copy.Get());
}

} // namespace
