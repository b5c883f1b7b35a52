/*
 * Checks the extension helpers for vectors, colours, rectangles, hierarchies, sprites, futures and
 * particle waits. Most tests build a tiny scene or canvas with round sizes, call one helper and
 * compare with values that can be worked out by hand. The asynchronous ones create a Transient as
 * the owning scope and then either set futures or call StepAll to move time on. The fixture clears
 * the scene after each test, so object names and layers do not carry over.
 */
#include "framework/engine/Extensions.h"
#include "framework/engine/SceneNodeExtensions.h"
#include "framework/engine/TransformUtility.h"
#include "framework/engine/VectorTools.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Tech::Vexel::Extensions;
using Tech::Vexel::SceneNodeExtensions;
using Tech::Vexel::TransformUtility;

namespace {

class ExtensionsTest : public testing::Test {
protected:
    void TearDown() override {
        Engine::SceneManager::Reset();
        Engine::Object::FreePending();
    }
};

TEST_F(ExtensionsTest, VectorsAndRays) {
    // Height is ignored: the x and z differences are 3 and 4, which gives 5, while the y values 5
    // and -7 do not count.
    EXPECT_FLOAT_EQ(Extensions::Distance2D({0, 5, 0}, {3, -7, 4}), 5);
    struct Clamp {
        glm::vec3 In, Out;
    } clamps[] = {{{0, 0, 0}, {0, 0, 0}},
                  {{3, 0, 4}, {1.2f, 0, 1.6f}},
                  {{0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}},
                  {{0.3f, 0, 0.4f}, {0.6f, 0, 0.8f}}};
    // The length is held between 1 and 2. (3, 0, 4) has length 5 and is scaled by 2/5 to (1.2, 0,
    // 1.6); (0.3, 0, 0.4) has length 0.5 and is doubled. The zero vector has no direction to
    // stretch, so it stays zero instead of turning into NaN.
    for (const auto& c : clamps) {
        glm::vec3 got = Extensions::GetClamped(c.In, 1, 2);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], c.Out[i], 1e-5) << Extensions::FullString(c.In);
    }
    Engine::Ray ray{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(Extensions::ClosestToPoint(ray, {-3, 2, 0}), glm::vec3(-3, 0, 0))
        << "not clamped at the origin";
    Engine::Rect rect(0, 0, 10, 5);
    // Both edges belong to the rectangle: the far corner (10, 5) and the origin count as inside,
    // and 10.01 is already outside.
    EXPECT_TRUE(Extensions::Intersects({10, 5}, rect));
    EXPECT_TRUE(Extensions::Intersects({0, 0}, rect));
    EXPECT_FALSE(Extensions::Intersects({10.01f, 2}, rect));
    float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Extensions::IsValidPosition({0, inf, 0}));
    EXPECT_FALSE(Extensions::IsValidPosition({nan, 0, 0}));
    EXPECT_TRUE(Extensions::IsValidPosition({1, -2, 3}));
    EXPECT_EQ(Extensions::SetY({1, 2, 3}, 9), glm::vec3(1, 9, 3));
}

TEST_F(ExtensionsTest, TextFormsAndColours) {
    EXPECT_EQ(Extensions::FullString(Engine::BoundingBox{{1, 2, 3}, {0.5f, 0.5f, 0.5f}}),
              "Center: (1, 2, 3), Extents: (0.5, 0.5, 0.5)");
    // A rectangle prints as its two corners and not as position and size: 1 + 3 = 4 and 2 + 4 = 6.
    EXPECT_EQ(Extensions::FullString(Engine::Rect(1, 2, 3, 4)), "(1, 2, 4, 6)");
    // Channels are cut off, not rounded: 0.5 * 255 = 127.5 becomes 127, which is 7F. Alpha does
    // not appear in the text.
    EXPECT_EQ(Extensions::ToHexString({1, 0.5f, 0, 0.2f}), "#FF7F00");
    EXPECT_EQ(Extensions::ToHexString({2, -1, 0.5f, 1}), "#FF007F") << "channels are clamped first";
    float nan = std::numeric_limits<float>::quiet_NaN();
    // The values are clamped and then cut off, so 0.25 * 255 = 63.75 gives 63. NaN must come out
    // as 0, since converting it straight to an integer is undefined.
    EXPECT_EQ(Extensions::ToColor32({-0.1f, 1.5f, 0.25f, nan}), (Engine::Color32{0, 255, 63, 0}));
    Engine::Color colour{0.3f, 0.61f, 0.99f, 0.5f};
    Engine::Color back = Extensions::ToColor(Extensions::ToColor32(colour));
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR((&back.r)[i], (&colour.r)[i], 1.0f / 255);
    // Each channel moves on its own by at most 0.1: red rises from 0 to 0.1 and green falls from 1
    // to 0.9. Blue is only 0.05 away, so it lands on its target without overshooting.
    Engine::Color moved = Extensions::MoveTowards({0, 1, 0.5f, 0.5f}, {1, 0, 0.55f, 0.5f}, 0.1f);
    EXPECT_FLOAT_EQ(moved.r, 0.1f);
    EXPECT_FLOAT_EQ(moved.g, 0.9f);
    EXPECT_FLOAT_EQ(moved.b, 0.55f);
    auto [r, g, b, a] = Tech::Vexel::DeconstructionExtensions::Deconstruct(colour);
    EXPECT_EQ(r + g + b + a, colour.r + colour.g + colour.b + colour.a);
}

TEST_F(ExtensionsTest, RectTransforms) {
    auto canvas = Engine::UI::CreateUIObject("Parent");
    auto& parent = Engine::UI::RectOf(*canvas);
    // With both anchors on one point the size delta is the size itself, so the parent measures
    // exactly 1000 by 500 and the fractions below are easy to derive.
    parent.SetAnchors({0, 0}, {0, 0});
    parent.SetSizeDelta({1000, 500});
    auto child = Engine::UI::CreateUIObject("Child", canvas.Get());
    auto& rect = Engine::UI::RectOf(*child);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({100, 100});
    rect.SetAnchoredPosition({100, 50});
    // The centre lies at 0.5 * 1000 + 100 = 600 and 0.5 * 500 + 50 = 300, so both anchors move to
    // (0.6, 0.6). The offset from the anchor then has to be zero for the rectangle to stay in
    // place.
    Extensions::CenterAnchor(rect);
    EXPECT_NEAR(rect.AnchorMin().x, 0.6f, 1e-5);
    EXPECT_NEAR(rect.AnchorMin().y, 0.6f, 1e-5);
    EXPECT_NEAR(rect.AnchorMax().x, 0.6f, 1e-5);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0, 0));

    // Anchors onto the corners: the rectangle keeps its place and stretches afterwards.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    Engine::Rect before = rect.GetRect();
    glm::vec3 cornerBefore = rect.GetWorldCorners()[0];
    // The 100 by 100 rectangle is centred at (500, 250). It spans 450 to 550 of 1000 and 200 to
    // 300 of 500, so the anchors become 0.45 to 0.55 and 0.4 to 0.6.
    Extensions::AnchorsToCorners(rect);
    EXPECT_NEAR(rect.AnchorMin().x, 0.45f, 1e-5);
    EXPECT_NEAR(rect.AnchorMax().y, 0.6f, 1e-5);
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(0));
    EXPECT_NEAR(rect.GetRect().width, before.width, 1e-3);
    EXPECT_NEAR(rect.GetWorldCorners()[0].x, cornerBefore.x, 1e-3);

    // A snapshot puts a point-anchored rectangle back where it was.
    rect.SetAnchors({0.2f, 0.2f}, {0.2f, 0.2f});
    rect.SetSizeDelta({40, 30});
    rect.SetAnchoredPosition({5, 6});
    auto cache = Extensions::CreateCache(rect);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    // Changed after the snapshot was taken, to show that Apply restores the object's layer as well
    // as the rectangle's values.
    child->SetLayer(3);
    cache.Apply(rect);
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.2f));
    EXPECT_NEAR(rect.SizeDelta().x, 40, 1e-4);
    EXPECT_NEAR(rect.AnchoredPosition().y, 6, 1e-4);
    EXPECT_EQ(child->Layer(), 0);

    Extensions::FitToParent(rect);
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(1, 1));
    auto inactive = Engine::UI::CreateUIObject("Off", canvas.Get());
    inactive->SetActive(false);
    EXPECT_EQ(Extensions::GetActiveChildCount(parent), 1);
}

TEST_F(ExtensionsTest, HierarchyLayersAndTransforms) {
    auto a = Engine::SceneObject::Create("A");
    auto b = Engine::SceneObject::Create("B", a.Get());
    auto c = Engine::SceneObject::Create("C", b.Get());
    EXPECT_EQ(SceneNodeExtensions::GetHierarchyPath(c.Get()), "A/B/C");
    EXPECT_EQ(SceneNodeExtensions::GetHierarchyPath(a.Get()), "A");
    EXPECT_EQ(SceneNodeExtensions::GetHierarchyPath(nullptr), "");
    EXPECT_EQ(TransformUtility::GetFullTransformPath(c->GetTransform()), "A/B/C");

    // The three objects start on layers 0, 4 and 0, so a restore that wrote one common layer back
    // to the whole tree would fail.
    b->SetLayer(4);
    c->SetActive(false);
    auto restore = SceneNodeExtensions::SetLayerRecursivelyWithCache(*a, 8);
    ASSERT_TRUE(restore);
    EXPECT_EQ(c->Layer(), 8) << "inactive children too";
    // Deleting the returned object is what puts the layers back; until then the whole tree stays
    // on layer 8.
    restore->Delete();
    EXPECT_EQ(a->Layer(), 0);
    EXPECT_EQ(b->Layer(), 4);
    EXPECT_EQ(c->Layer(), 0);

    a->GetTransform().SetPosition({1, 2, 3});
    a->GetTransform().SetLocalScale(glm::vec3(2));
    // The parent is scaled by 2, so reaching a global scale of 3 takes a local scale of 1.5.
    Extensions::SetGlobalScale(b->GetTransform(), glm::vec3(3));
    EXPECT_NEAR(b->GetTransform().LossyScale().x, 3, 1e-5);
    TransformUtility::ResetTransform(b->GetTransform());
    // The parent still stands at (1, 2, 3), so a world position of zero shows that the reset is
    // not merely a zero local position.
    EXPECT_EQ(b->GetTransform().Position(), glm::vec3(0));
    TransformUtility::CopyTransform(a->GetTransform(), c->GetTransform());
    EXPECT_NEAR(c->GetTransform().Position().z, 3, 1e-5);
    // The glm quaternion constructor takes w first, so (1, 0, 0, 0) is the identity rotation.
    Tech::Vexel::GeTransform placement(glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0), glm::vec3(4));
    SceneNodeExtensions::SetPosition(*c, placement, true);
    EXPECT_NEAR(c->GetTransform().Position().x, 5, 1e-5);
    EXPECT_EQ(c->GetTransform().LocalScale(), glm::vec3(4));
}

TEST_F(ExtensionsTest, SpritesAndFutures) {
    auto texture = Engine::New<Engine::Texture2D>(8, 4);
    auto sprite = Extensions::CreateSprite(texture);
    EXPECT_EQ(sprite->Name(), "Extension-CreateSprite");
    EXPECT_EQ(sprite->TextureRect().width, 8);

    auto owner = Engine::New<Tech::Flow::Transient>("owner");
    // Calling an empty std::function throws, so passing one proves that an empty list is answered
    // without using the loader.
    std::function<Engine::Ref<Tech::Flow::Future<int>>(const int&)> none;
    auto empty = Extensions::ToFuture<int, int>({}, none, *owner);
    EXPECT_TRUE(empty->IsDeleted()) << "an empty list arrives at once";
    EXPECT_TRUE(empty->Value().empty());

    std::vector<Engine::Ref<Tech::Flow::Future<int>>> pending;
    std::function<Engine::Ref<Tech::Flow::Future<int>>(const int&)> load = [&](const int&) {
        // Futures are kept in the order in which they are requested, so pending[i] belongs to the
        // input at index i.
        pending.push_back(owner->NewFuture<int>());
        return pending.back();
    };
    auto all = Extensions::ToFuture<int, int>({1, 2, 3}, load, *owner);
    // The values arrive third, first, second, yet the result follows the order of the inputs and
    // is complete only with the last of them.
    pending[2]->SetValue(30);
    pending[0]->SetValue(10);
    EXPECT_FALSE(all->IsDeleted());
    pending[1]->SetValue(20);
    ASSERT_TRUE(all->IsDeleted());
    EXPECT_EQ(all->Value(), (std::vector<int>{10, 20, 30}));
    owner->Delete();
}

} // namespace

namespace {

TEST_F(ExtensionsTest, TheParticleWaitEndsOnceEverySystemHasDiedOut) {
    auto fireworks = Engine::SceneObject::Create("Fireworks");
    auto& rocket = fireworks->AddComponent<Engine::ParticleSystem>();
    auto spark = Engine::SceneObject::Create("Spark", fireworks.Get());
    auto& sparks = spark->AddComponent<Engine::ParticleSystem>();
    // The system handed to the wait is already stopped and only its child plays, so a wait that
    // looked at the root alone would end at the first step.
    rocket.Stop(false, Engine::ParticleStopBehavior::StopEmittingAndClear);
    sparks.Play(false);
    auto scope = Engine::New<Tech::Flow::Transient>("scope");
    auto wait = Extensions::WaitWhileParticlesArePlaying(rocket, *scope);
    Tech::Flow::Transient::StepAll();
    EXPECT_FALSE(wait->IsDeleted()) << "a child still plays";
    sparks.Stop(false, Engine::ParticleStopBehavior::StopEmittingAndClear);
    Tech::Flow::Transient::StepAll();
    EXPECT_TRUE(wait->IsDeleted());

    auto again = Extensions::WaitWhileParticlesArePlaying(rocket, *scope);
    // No step runs between starting this wait and deleting its scope, so its end does not depend
    // on a later poll.
    scope->Delete();
    EXPECT_TRUE(again->IsDeleted()) << "the scope's deletion ends the wait too";
}

} // namespace

namespace {

TEST_F(ExtensionsTest, VectorAndRectangleTools) {
    using Tech::Vexel::VectorTools;
    // The tolerance grows with the values: a difference of 0.0005 passes at 1000, while 0.001
    // fails at 1. Next to zero hardly anything is left of it, and even 1e-30 counts as different.
    EXPECT_TRUE(VectorTools::IsAproximately(glm::vec2(1000, 0), glm::vec2(1000.0005f, 0)));
    EXPECT_FALSE(VectorTools::IsAproximately(glm::vec2(1, 0), glm::vec2(1.001f, 0)));
    EXPECT_FALSE(VectorTools::IsAproximately(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1e-30f)));
    EXPECT_TRUE(VectorTools::IsAproximately(glm::vec3(0.5f), glm::vec3(0.5f)));

    auto canvas = Engine::UI::CreateUIObject("Canvas");
    Engine::UI::RectOf(*canvas).SetSizeDelta({800, 600});
    auto panel = Engine::UI::CreateUIObject("Panel", canvas.Get());
    auto& rect = Engine::UI::RectOf(*panel);
    rect.SetAnchors({0, 0}, {0.5f, 1});
    rect.SetSizeDelta({-20, 10});
    using Tech::Vexel::CoordinateSystem;
    using Tech::Vexel::RteExtensionMethods;
    // The anchors span half of 800 and all of 600, that is 400 by 600. Adding the size delta (-20,
    // 10) gives 380 by 610.
    EXPECT_EQ(RteExtensionMethods::GetSize(rect, CoordinateSystem::IgnoreAnchorsAndPivot),
              glm::vec2(380, 610));
    EXPECT_EQ(RteExtensionMethods::GetSize(rect, CoordinateSystem::RelativeToAnchors), glm::vec2(-20, 10));
    // A value the helper does not handle gives a zero size instead of throwing.
    EXPECT_EQ(RteExtensionMethods::GetSize(rect, CoordinateSystem(7)), glm::vec2(0));
    // A stretched rectangle set to a covered size keeps its anchors and takes that size.
    RteExtensionMethods::SetWidth(rect, 200, CoordinateSystem::IgnoreAnchorsAndPivot);
    // Normalized sizes are fractions of the parent, so 0.5 of 600 is the 300 expected below. With
    // the anchors kept, the size delta has to absorb the change: 200 - 400 = -200 and 300 - 600 =
    // -300.
    RteExtensionMethods::SetHeight(rect, 0.5f, CoordinateSystem::IgnoreAnchorsAndPivotNormalized);
    EXPECT_EQ(RteExtensionMethods::GetSize(rect, CoordinateSystem::IgnoreAnchorsAndPivot),
              glm::vec2(200, 300));
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(0.5f, 1));
    EXPECT_EQ(Tech::Vexel::RteAnchorTools::GetCanvas(&rect), &Engine::UI::RectOf(*canvas));
    EXPECT_EQ(Tech::Vexel::RteAnchorTools::GetCanvas(nullptr), nullptr);
}

} // namespace
