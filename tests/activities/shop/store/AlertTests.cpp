/*
 * Drives the alerts that stand over things in the store, from their mood colour to their removal,
 * on a stage stepped one frame at a time. The fixture sets up cameras, an AlertCreator and a Spot;
 * the tests make alerts over the spot through the creator and step frames until they change or go.
 * Layouts built on a bubble's scene node read back what the bubble shows. An alert may be freed
 * during a frame, so tests that wait for its end hold it weakly and limit the wait to a number of
 * frames.
 */
#include "ShopStage.h"

#include "activities/shop/ShopAlerts.h"

#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "support/canvas/GameCanvasRig.h"

#include "framework/flow/Coroutine.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

namespace L = Client::Layouts::Activities::OrvaneMart::Physicals;

/// Something in the store an alert can stand over: it stands at the world's zero.
class Spot : public Tech::Vexel::Physical, public IIndicatable {
public:
    Spot(Engine::SceneObject& object, Tech::Vexel::Scope& scope) : Physical(object, scope, false) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
    Tech::Vexel::Physical& IndicatedPhysical() override { return *this; }
    glm::vec3 IndicationGoal() const override { return glm::vec3(0); }
    glm::vec3 ArrowGoal() const override { return glm::vec3(0); }
};

/// Deleted, or already freed.
template <class T>
bool Gone(const Engine::Weak<T>& alert) {
    // The null test has to come first: a freed alert can no longer be asked whether it is deleted.
    return !alert.Get() || alert->IsDeleted();
}

class Alerts : public StageTest {
protected:
    // The creator is made before LoadMasters so that its masters are on the stage when loading
    // runs. The spot is itself a Physical on this stage, so it is made after the count of six and
    // cannot disturb it.
    void SetUp() override {
        StageTest::SetUp();
        _cameras = Tech::Vexel::Testing::PlainGameCanvas();
        _creator = Engine::New<AlertCreator>(*_stage);
        // The creator's masters, one a kind, load with the scope.
        ASSERT_EQ(_stage->Physicals().size(), 6u);
        ASSERT_TRUE(LoadMasters());
        _spotObject = Engine::SceneObject::Create("Spot");
        _spot = Engine::New<Spot>(*_spotObject, *_stage);
    }
    // Takes things down from the inside out: the spot goes while its stage still stands, the
    // creator is let go, the stage is torn down, and the scene objects beneath them are destroyed
    // last. One test has already deleted the spot by now, so Delete must bear being called twice.
    void TearDown() override {
        _spot->Delete();
        _creator = nullptr;
        StageTest::TearDown();
        Engine::SceneObject::DestroyImmediate(*_spotObject);
        for (auto& camera : _cameras)
            Engine::SceneObject::DestroyImmediate(*camera);
        Engine::Testing::Frame();
    }

    // Held here until TearDown destroys them one by one, after the stage.
    std::vector<Engine::Ref<Engine::SceneObject>> _cameras;
    Engine::Ref<AlertCreator> _creator;
    Engine::Ref<Engine::SceneObject> _spotObject;
    Engine::Ref<Spot> _spot;
};

// Both limits belong to the lower colour: exactly 0.5 is already yellow and exactly 0.25 already
// red. Each limit is therefore tried together with a value 0.01 above it.
TEST(AlertMood, GreenAboveAHalfYellowAboveAQuarterRedBelow) {
    struct Case {
        float happiness;
        Engine::Color colour;
    };
    const Engine::Color happy(0, 1, 0, 1), normal(1, 0.92156863f, 0.015686275f, 1), angry(1, 0, 0, 1);
    for (const Case& c : {Case{1.0f, happy}, Case{0.51f, happy}, Case{0.5f, normal}, Case{0.26f, normal},
                          Case{0.25f, angry}, Case{0.0f, angry}})
        EXPECT_EQ(AlertMoodColour(c.happiness), c.colour) << c.happiness;
}

// Alerts of different kinds share one parent and one list, and both keep the order of creation, so
// the TaskAlert made last stands at index 2.
TEST_F(Alerts, AlertsStandBeforeTheCanvasOldestFirstAndLeaveTheListWhenGone) {
    auto* first = _creator->CreateAlertForPhysical<HazardIndicator>(*_spot);
    auto* second = _creator->CreateAlertForPhysical<HazardIndicator>(*_spot);
    auto* third = _creator->CreateAlertForPhysical<TaskAlert>(*_spot);
    ASSERT_TRUE(first && second && third);
    auto* parent = first->SceneNode().Parent();
    ASSERT_NE(parent, nullptr);
    // At least three rather than exactly three, since other children may follow the alerts; what
    // is fixed is that the alerts take places 0, 1 and 2.
    ASSERT_GE(parent->ChildCount(), 3u);
    EXPECT_EQ(parent->Children()[0].Get(), &first->SceneNode());
    EXPECT_EQ(parent->Children()[1].Get(), &second->SceneNode());
    EXPECT_EQ(parent->Children()[2].Get(), &third->SceneNode());
    EXPECT_EQ(_creator->CreatedAlerts().size(), 3u);
    // The list is read after a frame has followed the Delete. The alerts left close the gap in
    // their old order, so the third moves from index 2 to index 1.
    second->Delete();
    Frame();
    ASSERT_EQ(_creator->CreatedAlerts().size(), 2u);
    EXPECT_EQ(_creator->CreatedAlerts()[0].Get(), first);
    EXPECT_EQ(_creator->CreatedAlerts()[1].Get(), third);
    // What an alert stands for takes it along.
    _spot->Delete();
    Frame();
    EXPECT_TRUE(_creator->CreatedAlerts().empty());
}

TEST_F(Alerts, TheThoughtBubbleEmptiesWithTheMoodAndExclaimsFromItsThreshold) {
    auto* bubble = _creator->CreateAlertForPhysical<AskForHelpAlert>(*_spot);
    ASSERT_NE(bubble, nullptr);
    float happiness = 0.8f;
    // The bubble is given a function, not a value, so changing happiness and stepping a frame is
    // enough to change what it shows. The threshold measures mood lost: 0.66 puts the change at a
    // happiness of 1 - 0.66 = 0.34, so 0.35 still shows the question mark. The lambda refers to a
    // local variable, so the bubble must not ask for the mood after this test has returned.
    bubble->Initialize(0.66f, [&] { return happiness; });
    L::ThoughtBubble::ThoughtBubbleLayout layout(bubble->SceneNode());
    ASSERT_TRUE(layout.HappinessCircle.Get() && layout.QuestionMarkObject.Get() &&
                layout.ExclamationMarkObject.Get());
    struct Case {
        float happiness;
        bool exclaims;
    };
    // The third case is written as a subtraction so that it lands on the limit itself, where the
    // bubble already exclaims. A literal 0.34f could round to a neighbouring float and fall on the
    // other side.
    for (const Case& c :
         {Case{0.8f, false}, Case{0.35f, false}, Case{1.0f - 0.66f, true}, Case{0.1f, true}}) {
        happiness = c.happiness;
        Frame();
        EXPECT_EQ(layout.ExclamationMarkObject->ActiveSelf(), c.exclaims) << c.happiness;
        EXPECT_NE(layout.QuestionMarkObject->ActiveSelf(), c.exclaims) << "exactly one mark shows";
        EXPECT_FLOAT_EQ(layout.HappinessCircle->FillAmount(), c.happiness);
        EXPECT_EQ(layout.HappinessCircle->GetColor(), AlertMoodColour(c.happiness));
        EXPECT_EQ(layout.ArrowOutline->GetColor(), AlertMoodColour(c.happiness));
    }
    // Hiding plays its way out and then the bubble is gone.
    Engine::Weak<AskForHelpAlert> weak(bubble);
    bubble->HideAndDelete();
    // Stops as soon as the bubble is gone and gives up after 120 frames, so a bubble that stays
    // fails the check below instead of hanging the run.
    for (int frame = 0; frame < 120 && !Gone(weak); ++frame)
        Frame();
    EXPECT_TRUE(Gone(weak));
}

TEST_F(Alerts, ATaskBubbleCountsItsUnitsAndGoesOnceAsked) {
    auto* bubble = _creator->CreateAlertForPhysical<TaskAlert>(*_spot);
    ASSERT_NE(bubble, nullptr);
    bubble->SetData(nullptr, 3);
    L::TaskBubble::TaskBubbleLayout layout(bubble->SceneNode());
    ASSERT_NE(layout.ItemAmountText.Get(), nullptr);
    EXPECT_EQ(layout.ItemAmountText->GetText(), "0/3");
    // The text is read again without stepping a frame, so each call has to update it at once.
    for (int unit = 0; unit < 3; ++unit)
        bubble->IncrementTask();
    EXPECT_EQ(layout.ItemAmountText->GetText(), "3/3");
    Engine::Weak<TaskAlert> weak(bubble);
    bubble->StartHideAndDelete();
    Frame();
    // This check must end the test when it fails, because the layout read on the next line points
    // into the bubble's own objects.
    ASSERT_FALSE(Gone(weak)) << "it plays its way out first";
    EXPECT_EQ(layout.ItemAmountText->GetText(), "3/3");
    for (int frame = 0; frame < 120 && !Gone(weak); ++frame)
        Frame();
    EXPECT_TRUE(Gone(weak));
}

// Nothing here asks the faces to hide; stepping frames has to be enough. They are held weakly from
// the start because they may be freed in any of those frames.
TEST_F(Alerts, FacesGoByThemselvesOnceTheirAnimationIsOver) {
    Engine::Weak<HappinessAlert> happy(_creator->CreateAlertForPhysical<HappinessAlert>(*_spot));
    Engine::Weak<SadnessAlert> sad(_creator->CreateAlertForPhysical<SadnessAlert>(*_spot));
    ASSERT_TRUE(happy.Get() && sad.Get());
    // Thirty frames make the half second named below, so a frame is a sixtieth of a second. The
    // 240 that may follow give both faces about four seconds more to go.
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_FALSE(Gone(happy)) << "still showing half a second in";
    EXPECT_FALSE(Gone(sad));
    for (int frame = 0; frame < 240 && !(Gone(happy) && Gone(sad)); ++frame)
        Frame();
    EXPECT_TRUE(Gone(happy));
    EXPECT_TRUE(Gone(sad));
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
