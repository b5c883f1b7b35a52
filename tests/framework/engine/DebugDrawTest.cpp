/*
 * Checks the recording of debug shapes and the scoped colours. The static facade passes calls on
 * to whichever behaviour was given to Use, and drops them when there is none. The behaviour keeps
 * a list for each kind of shape and removes expired entries as frames pass. Colour scopes are
 * tested apart from this, through their own current colour for each kind.
 */
#include "framework/engine/DebugDraw.h"

#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Tech::Vexel;
using namespace Tech::Vexel::DebugDrawing;

namespace {

class DebugDrawTest : public testing::Test {
protected:
    void SetUp() override {
        object = Engine::SceneObject::Create("_DebugObject");
        behaviour = &object->AddComponent<DebugDrawBehaviour>();
    }
    void TearDown() override {
        // The facade is detached before the scene is reset, so that it is not left pointing at a
        // destroyed behaviour.
        DebugDraw::Use(nullptr);
        Engine::SceneManager::Reset();
        Engine::Object::FreePending();
    }
    Engine::Ref<Engine::SceneObject> object;
    // Not owned here: the component belongs to the object above and goes with it.
    DebugDrawBehaviour* behaviour = nullptr;
};

TEST_F(DebugDrawTest, TheFacadeDropsEverythingWhileOffAndKeepsItsColourWhenOn) {
    Engine::Color before = DebugDraw::CurrentColour();
    DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Engine::Color(1, 0, 0, 1), false);
    EXPECT_EQ(DebugDraw::CurrentColour(), before) << "the flag is tested first";
    EXPECT_TRUE(behaviour->Lines().empty());

    DebugDraw::Use(behaviour);
    DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Engine::Color(0, 1, 0, 1), true);
    // No colour is given, so the sphere takes the green left by the line before it.
    DebugDraw::DrawSphere({0, 1, 0}, 0.5f, true);
    DebugDraw::DrawCube({0, 0, 0}, glm::vec3(1), glm::quat(1, 0, 0, 0), 2.0f, false);
    DebugDraw::DrawRay(Engine::Ray{{0, 0, 0}, {0, 1, 0}});
    ASSERT_EQ(behaviour->Spheres().size(), 1u);
    EXPECT_EQ(behaviour->Spheres()[0].Colour(), Engine::Color(0, 1, 0, 1));
    // The last argument of the line call was true, which marks it for a single frame; the cube
    // passed false and lives for its 2 seconds.
    EXPECT_TRUE(behaviour->Lines()[0].SingleFrameOnly());
    EXPECT_FALSE(behaviour->Cubes()[0].SingleFrameOnly());
    EXPECT_EQ(behaviour->Cubes()[0].LifeTimeSeconds(), 2.0f);
    // Flush empties all four lists, including the cube whose time is not up.
    DebugDraw::Flush();
    EXPECT_TRUE(behaviour->Lines().empty() && behaviour->Rays().empty() && behaviour->Cubes().empty() &&
                behaviour->Spheres().empty());
}

TEST_F(DebugDrawTest, EveryRecordIsShownOnceBeforeItExpires) {
    Engine::Color white = Engine::Color::White();
    behaviour->AddLine({0, 0, 0}, {1, 0, 0}, white, false);        // single frame
    behaviour->AddLine({0, 0, 0}, {1, 0, 0}, white, false, 0.0f);  // no time at all
    behaviour->AddLine({0, 0, 0}, {1, 0, 0}, white, false, -1.0f); // for ever
    Engine::Testing::Frame();
    EXPECT_EQ(behaviour->Lines().size(), 3u) << "the first clean-up keeps them all";
    // The second clean-up removes the single-frame line and the one with no time, as both have now
    // been shown once. A negative life time is never counted down.
    Engine::Testing::Frame();
    ASSERT_EQ(behaviour->Lines().size(), 1u);
    EXPECT_EQ(behaviour->Lines()[0].LifeTimeSeconds(), -1.0f);
    for (int i = 0; i < 3; ++i)
        Engine::Testing::Frame();
    EXPECT_EQ(behaviour->Lines().size(), 1u) << "only a flush removes it";
}

TEST_F(DebugDrawTest, ColourScopesRestoreInReverseOrder) {
    using Type = GUIColour::GUIColourType;
    Engine::Color original = GUIColour::Current(Type::Gizmos);
    {
        // Each scope sets its colour on construction and puts back the previous one on
        // destruction, so scopes must be nested. Leaving the inner block brings back red, not the
        // original.
        GUIColour red(Engine::Color(1, 0, 0, 1), Type::Gizmos);
        {
            GUIColour blue(Engine::Color(0, 0, 1, 1), Type::Gizmos);
            EXPECT_EQ(GUIColour::Current(Type::Gizmos), Engine::Color(0, 0, 1, 1));
        }
        EXPECT_EQ(GUIColour::Current(Type::Gizmos), Engine::Color(1, 0, 0, 1));
        EXPECT_EQ(GUIColour::Current(Type::ContentColor), Engine::Color::White()) << "kinds are apart";
    }
    EXPECT_EQ(GUIColour::Current(Type::Gizmos), original);
    // A value outside the named kinds reads as white instead of failing.
    EXPECT_EQ(GUIColour::Current(Type(9)), Engine::Color::White());
}

} // namespace
